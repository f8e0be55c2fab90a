// The reading of a layout's text into its lines, on its own: the translation catalogue's
// generator reads the layouts through this same code (resources/tools/LayoutTexts.cpp), so that
// the program and the catalogue never disagree about what a layout says.
#include "ui/Layout.h"

#include <algorithm>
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
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

const std::string* TLayoutEntry::Find(std::string_view key) const {
    for (const TLayoutProperty& property : Properties)
        if (property.Key == key)
            return &property.Value;
    return nullptr;
}

bool TLayoutEntry::QuotedValue(std::string_view key) const {
    for (const TLayoutProperty& property : Properties)
        if (property.Key == key)
            return property.Quoted;
    return false;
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
