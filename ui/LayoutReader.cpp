// The reading of a layout's text into its lines and the rules its text decides, on their own: the
// build reads and checks every layout through this same code (resources/tools/LayoutTexts.cpp),
// so that the program and the build never disagree about what a layout says or whether it is
// right.
#include "ui/Layout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace ui {

namespace {

[[noreturn]] void Malformed(std::string_view layout, int line,
                            std::initializer_list<std::string_view> what) {
    throw TLayoutError(layout, line, what);
}

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence (overlong
// forms, surrogates and code points past U+10FFFF included), or npos.
size_t InvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = uint8_t(text[i]);
        size_t length = 0;
        uint32_t lowest = 0, code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF)
            length = 2, lowest = 0x80, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF)
            length = 3, lowest = 0x800, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4)
            length = 4, lowest = 0x10000, code = lead & 0x07;
        else
            return i;
        if (text.size() - i < length)
            return i;
        for (size_t k = 1; k < length; ++k) {
            const auto next = uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// One word of a line, unquoted, and whether its value (after the first '=') is one quoted text
// and nothing else.
struct TWord {
    std::string Text;
    bool QuotedValue = false;
};

// Splits a line into words; a double-quoted part may hold spaces ("\"" and "\\" escape),
// and '#' outside quotes starts a comment, which runs to the end of the line.
std::vector<TWord> Words(std::string_view layout, std::string_view text, int line,
                         std::string_view& comment) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::vector<TWord> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            ++i;
        if (i < text.size() && text[i] == '#')
            comment = text.substr(i + 1);
        if (i >= text.size() || text[i] == '#')
            break;
        TWord word;
        while (i < text.size() && !blank(text[i])) {
            if (text[i] == '"') {
                const bool opensValue =
                    !word.Text.empty() && word.Text.find('=') == word.Text.size() - 1;
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    char c = text[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\' && i < text.size())
                        c = text[i++];
                    word.Text += c;
                }
                if (!closed)
                    Malformed(layout, line, {"unterminated quote"});
                word.QuotedValue = opensValue;
            } else {
                word.Text += text[i++];
                word.QuotedValue = false;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

// How a key's value reads.
enum class TValueType : uint8_t {
    Integer,
    NotNegative, // a size, a tab order
    AtLeastOne,  // a spin field's step
    Text,        // in quotes: a text is always one, so that no reader takes it for anything else
    Align,
    Position,
    Anchors,
    Control, // the name of another control of the layout (CheckLayout)
};

struct TKeyType {
    std::string_view Key;
    TValueType Type;
};

// Every key of every kind and of the form line. Which kinds take a key is the kind's own
// (its ReadLayoutKey); a flag is an integer, 0 for false.
constexpr TKeyType cKeyTypes[] = {
    {"left", TValueType::Integer},
    {"top", TValueType::Integer},
    {"width", TValueType::NotNegative},
    {"height", TValueType::NotNegative},
    {"clientwidth", TValueType::NotNegative},
    {"clientheight", TValueType::NotNegative},
    {"tab", TValueType::NotNegative},
    {"fontheight", TValueType::Integer},
    {"step", TValueType::AtLeastOne},
    {"autosize", TValueType::Integer},
    {"checked", TValueType::Integer},
    {"default", TValueType::Integer},
    {"caption", TValueType::Text},
    {"font", TValueType::Text},
    {"align", TValueType::Align},
    {"position", TValueType::Position},
    {"anchors", TValueType::Anchors},
    {"parent", TValueType::Control},
    {"focuscontrol", TValueType::Control},
};

// The names of a choice, in the order of the values they read as (TAlign, TPosition; an anchor's
// bit is 1 << its index).
constexpr std::string_view cAligns[] = {"none", "client", "bottom"};
constexpr int cAlignNone = 0, cAlignClient = 1;
constexpr std::string_view cPositions[] = {"designed", "screencenter", "mainformcenter"};
constexpr std::string_view cAnchors[] = {"left", "top", "right", "bottom"};

// The index of `name` among the choice's names, or -1.
template <size_t N> int ChoiceIndex(const std::string_view (&names)[N], std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return int(i);
    return -1;
}

// Reads the value of a line's key as its key takes it into the property's number.
void ReadValue(std::string_view layout, const TLayoutEntry& entry, TLayoutProperty& property) {
    const std::string& key = property.Key;
    const std::string& text = property.Value;
    auto fail = [&](std::initializer_list<std::string_view> what) {
        Malformed(layout, entry.Line, what);
    };
    const TKeyType* type = nullptr;
    for (const TKeyType& known : cKeyTypes)
        if (known.Key == key)
            type = &known;
    if (!type) {
        if (entry.Kind == "form")
            fail({"unknown form key ", key});
        fail({"key ", key, " does not apply to a ", entry.Kind});
    }
    int& number = property.Number;
    switch (type->Type) {
    case TValueType::Integer:
    case TValueType::NotNegative:
    case TValueType::AtLeastOne: {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size())
            fail({key, "=", text, " is not an integer"});
        if (type->Type == TValueType::NotNegative && number < 0)
            fail({key, "=", text, " is negative"});
        if (type->Type == TValueType::AtLeastOne && number < 1)
            fail({key, "=", text, " is less than 1"});
        break;
    }
    case TValueType::Text:
        if (!property.Quoted)
            fail({key, "=", text, " is a text: write it in quotes, ", key, "=\"", text, "\""});
        break;
    case TValueType::Align:
        if ((number = ChoiceIndex(cAligns, text)) < 0)
            fail({"unknown align ", text});
        break;
    case TValueType::Position:
        if ((number = ChoiceIndex(cPositions, text)) < 0)
            fail({"unknown position ", text});
        break;
    case TValueType::Anchors:
        for (size_t start = 0;;) {
            const size_t comma = std::min(text.find(',', start), text.size());
            const std::string_view part = std::string_view(text).substr(start, comma - start);
            const int bit = ChoiceIndex(cAnchors, part);
            if (bit < 0)
                fail({"unknown anchor \"", part, "\""});
            number |= 1 << bit;
            if (comma == text.size())
                break;
            start = comma + 1;
        }
        break;
    case TValueType::Control:
        break;
    }
}

} // namespace

std::vector<TLayoutEntry> ParseLayout(std::string_view layout, std::string_view text,
                                      TLayoutCommentSink onComment, void* context) {
    // Editors on Windows may save UTF-8 with a byte order mark; it says nothing, so it is skipped
    // rather than read as part of the first word.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (const size_t bad = InvalidUtf8(text); bad != std::string_view::npos)
        Malformed(layout, 1 + int(std::count(text.begin(), text.begin() + bad, '\n')),
                  {"not UTF-8"});
    std::vector<TLayoutEntry> entries;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view content = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++line;
        std::string_view comment;
        std::vector<TWord> words = Words(layout, content, line, comment);
        if (words.empty()) {
            if (onComment && comment.data())
                onComment(context, line, comment);
            continue;
        }
        TLayoutEntry entry;
        entry.Line = line;
        size_t first = 0;
        if (words[0].Text == "form" && words.size() >= 2) {
            entry.Kind = "form";
            entry.Name = words[1].Text;
            first = 2;
        } else if (words[0].Text == "control" && words.size() >= 3) {
            entry.Name = words[1].Text;
            entry.Kind = words[2].Text;
            first = 3;
        } else {
            Malformed(layout, line, {"expected \"form NAME ...\" or \"control NAME KIND ...\""});
        }
        for (size_t i = first; i < words.size(); ++i) {
            const std::string& word = words[i].Text;
            size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0)
                Malformed(layout, line, {"expected key=value, found ", word});
            std::string key = word.substr(0, eq);
            if (entry.Find(key))
                Malformed(layout, line, {"key ", key, " given twice"});
            entry.Properties.push_back({key, word.substr(eq + 1), words[i].QuotedValue});
            ReadValue(layout, entry, entry.Properties.back());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

const std::string* TLayoutEntry::Find(std::string_view key) const {
    const TLayoutProperty* property = FindProperty(key);
    return property ? &property->Value : nullptr;
}

const TLayoutProperty* TLayoutEntry::FindProperty(std::string_view key) const {
    for (const TLayoutProperty& property : Properties)
        if (property.Key == key)
            return &property;
    return nullptr;
}

const TLayoutEntry* LineOf(const std::vector<TLayoutEntry>& entries, std::string_view control) {
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].Name == control)
            return &entries[i];
    return nullptr;
}

namespace {

// The name of the parent a control has once the layout is applied (empty for the form): the one
// its line names, else the one it has.
std::string_view ParentAfter(const std::vector<TLayoutEntry>& entries, const TLayoutBefore& before,
                             std::string_view name) {
    const TLayoutEntry* line = LineOf(entries, name);
    const std::string* parent = line ? line->Find("parent") : nullptr;
    return parent ? std::string_view(*parent) : before.Parent(name);
}

// A number key of a line, else what the control is before the layout.
bool Flag(const TLayoutEntry& e, std::string_view key, int set, bool before) {
    const TLayoutProperty* property = e.FindProperty(key);
    return property ? (set ? property->Number == set : property->Number != 0) : before;
}

} // namespace

void CheckLayout(std::string_view layout, const std::vector<TLayoutEntry>& entries,
                 const TLayoutBefore& before) {
    if (entries.empty() || entries.front().Kind != "form")
        Malformed(layout, 0, {"the first line must describe the form"});
    const TLayoutEntry* defaultButton = nullptr;
    std::vector<const TLayoutEntry*> filling;
    for (size_t i = 1; i < entries.size(); ++i) {
        const TLayoutEntry& e = entries[i];
        auto refuse = [&](std::initializer_list<std::string_view> what) {
            Malformed(layout, e.Line, what);
        };
        if (e.Kind == "form")
            refuse({"a second form line"});
        if (LineOf(entries, e.Name) != &e)
            refuse({e.Name, " is described twice"});
        if (const std::string* parent = e.Find("parent")) {
            if (!LineOf(entries, *parent))
                refuse({"the form has no control ", *parent});
            if (*parent == e.Name)
                refuse({e.Name, " cannot be placed inside itself"});
            // Up from the parent, as the layout leaves the parents: reaching the control is a
            // circle. A circle that does not pass through this control is found on its own lines.
            std::string_view above = *parent;
            for (size_t steps = 0; !above.empty() && steps < entries.size(); ++steps) {
                if (above == e.Name)
                    refuse({e.Name, " would be inside ", *parent, ", which is inside it"});
                above = ParentAfter(entries, before, above);
            }
        }
        // Screen readers take a label as the name of a control beside it: the same parent once
        // the layout's parents are set, and not another label.
        if (const std::string* named = e.Find("focuscontrol")) {
            const TLayoutEntry* line = LineOf(entries, *named);
            if (!line)
                refuse({"focuscontrol: the form has no control ", *named});
            if (line->Kind == "label")
                refuse(
                    {"focuscontrol: ", *named, " is a label, not a control ", e.Name, " can name"});
            if (ParentAfter(entries, before, *named) != ParentAfter(entries, before, e.Name))
                refuse({"focuscontrol: ", *named, " has another parent than ", e.Name});
        }
        const bool placed = e.Find("left") || e.Find("top") || e.Find("width") || e.Find("height");
        const TLayoutProperty* align = e.FindProperty("align");
        if (!placed && (!align || align->Number == cAlignNone))
            refuse({e.Name, " has no place: give it left, top, width and height, or align it"});
        // What holds for the form as a whole once the layout is applied.
        if (Flag(e, "default", 0, before.Default(e.Name))) {
            if (defaultButton)
                refuse({"a second default button: ", defaultButton->Name, " and ", e.Name});
            defaultButton = &e;
        }
        if (Flag(e, "align", cAlignClient, before.FillsParent(e.Name))) {
            const std::string_view parent = ParentAfter(entries, before, e.Name);
            for (const TLayoutEntry* other : filling)
                if (ParentAfter(entries, before, other->Name) == parent)
                    refuse(
                        {other->Name, " and ", e.Name, " both fill their parent (align=client)"});
            filling.push_back(&e);
        }
    }
}

namespace {

std::string LayoutMessage(std::string_view layout, int line,
                          std::initializer_list<std::string_view> what) {
    std::string message = "Layout ";
    message += layout;
    if (line > 0)
        message += ", line " + std::to_string(line);
    message += ": ";
    for (std::string_view part : what)
        message += part;
    return message;
}

} // namespace

TLayoutError::TLayoutError(std::string_view layout, int line,
                           std::initializer_list<std::string_view> what)
    : std::runtime_error(LayoutMessage(layout, line, what)) {}

} // namespace ui
