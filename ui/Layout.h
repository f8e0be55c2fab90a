#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class TControl;
class TForm;

// Makes a layout text findable by TForm::ApplyLayout under that name. The build embeds
// resources/<Name>.layout this way (velmora_embed_layouts); tests register their own.
void RegisterLayout(std::string name, std::string text);
// The registered text, or null.
const std::string* FindLayout(std::string_view name);

// One key=value of a layout's line.
struct TLayoutProperty {
    std::string Key;
    std::string Value;
    // Whether the value was written as one quoted text, as a text value must be.
    bool Quoted = false;
};

// One line of a layout: "form NAME key=value..." or "control NAME KIND key=value...".
struct TLayoutEntry {
    std::string Name;
    std::string Kind; // "form" for the form line
    // Its keys and values, in the order written; no key twice. (A few per line: a list, not a
    // map, whose code the 32-bit program would carry.)
    std::vector<TLayoutProperty> Properties;
    int Line = 0;
    // The value of a key, or null when the line does not have it.
    const std::string* Find(std::string_view key) const;
    bool QuotedValue(std::string_view key) const;
};

// Told of each line of a layout that is a comment only: its number and what follows the '#'. The
// catalogue's generator takes the notes for translators there; the program passes none, and
// carries no code to keep them.
using TLayoutCommentSink = void (*)(void* context, int line, std::string_view comment);

// Parses the text of the layout of that name (UTF-8, a leading byte order mark skipped); throws
// TLayoutError naming the layout and the line on a malformed one.
std::vector<TLayoutEntry> ParseLayout(std::string_view layout, std::string_view text,
                                      TLayoutCommentSink onComment = nullptr,
                                      void* context = nullptr);

// A layout that does not fit its form: "Layout NAME, line N: what" (no line for the whole file).
// What is given in parts, joined by the one out-of-line constructor: a message built with
// std::string's + at every place that refuses a layout costs the 32-bit program kilobytes.
class TLayoutError : public std::runtime_error {
public:
    TLayoutError(std::string_view layout, int line, std::initializer_list<std::string_view> what);
};

// A change one layout key makes to its control: a function and the value it sets. Reading a key
// only returns its change; the form runs the changes once every line of the layout has been read
// without an error. A function and a value, not a closure: each closure type behind a
// std::function costs the 32-bit program's size.
class TLayoutChange {
public:
    // What a change sets: a number (an integer, a flag, a choice), a text (a caption, a font
    // face) or the name of a control of the form.
    struct TValue {
        int Number = 0;
        std::wstring Text;
        std::string Name;
    };
    // Applies the value to the control of the line (of the kind whose reader made the change).
    // It cannot fail: whatever could be wrong with the value was refused while it was read, so
    // a layout never stops halfway through changing its form.
    using TApply = void (*)(TControl& control, const TValue& value) noexcept;

    TLayoutChange() = default; // no change: the kind has no such key
    // A change that sets a number, a text or a control's name (out of line: one copy of the
    // code that builds a value, not one per key).
    TLayoutChange(TApply apply, int number);
    TLayoutChange(TApply apply, std::wstring text);
    TLayoutChange(TApply apply, std::string name);
    explicit operator bool() const { return apply_ != nullptr; }
    void operator()(TControl& control) const noexcept { apply_(control, value_); }

private:
    TApply apply_ = nullptr;
    TValue value_;
};

// A layout being read for a form: its name, its lines and the form, which reading cannot change.
struct TLayoutDocument {
    std::string_view Name;
    const std::vector<TLayoutEntry>& Entries;
    const TForm& Form;
};

// The parent a control of the form has once the layout is applied: the one its line names, else
// its present one.
const TControl* ParentAfterLayout(const TLayoutDocument& layout, const TControl& control);

// The value of one key on one line of a layout, read as the type its key takes. A value that does
// not read throws TLayoutError naming the layout and the line.
class TLayoutValue {
public:
    TLayoutValue(const TLayoutDocument& layout, const TLayoutEntry& entry, std::string_view key,
                 const std::string& text)
        : layout_(layout), entry_(entry), key_(key), text_(text) {}

    // As written.
    const std::string& Raw() const { return text_; }
    // A decimal integer.
    int Int() const;
    // A decimal integer, 0 or more (a size, a tab order).
    int NotNegative() const;
    // A decimal integer, 1 or more (a spin field's step).
    int AtLeastOne() const;
    // An integer: 0 is false, any other true.
    bool Bool() const;
    // UTF-8 text (captions, font names), written in quotes: a text is always one, so that no
    // reader of layouts can take a caption for something else.
    std::wstring Text() const;
    // The choice the value names; another value is an "unknown WHAT".
    template <class T>
    T OneOf(const char* what, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        for (const auto& [name, choice] : choices)
            if (text_ == name)
                return choice;
        Fail({"unknown ", what, " ", text_});
    }
    // The control of the form the value names (a change finds it again by Raw()).
    const TControl& Control() const;
    // The parent a control of the form has once the layout is applied: the one its line names,
    // else its present one.
    const TControl* ParentAfterLayout(const TControl& control) const;
    // Rejects the value: throws TLayoutError naming the line, with the parts of what is wrong.
    [[noreturn]] void Fail(std::initializer_list<std::string_view> what) const;

private:
    const TLayoutDocument& layout_;
    const TLayoutEntry& entry_;
    std::string_view key_;
    const std::string& text_;
};

} // namespace ui
