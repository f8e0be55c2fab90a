#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TControl;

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
    // The value read as its key's number (an integer, a flag, the index of a choice, anchors as
    // bits: left 1, top 2, right 4, bottom 8); 0 for a text or a control's name.
    int Number = 0;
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
    const TLayoutProperty* FindProperty(std::string_view key) const;
};

// The line of a parsed layout that describes the control of that name, or null.
const TLayoutEntry* LineOf(const std::vector<TLayoutEntry>& entries, std::string_view control);

// Told of each line of a layout that is a comment only: its number and what follows the '#'. The
// catalogue's generator takes the notes for translators there; the program passes none, and
// carries no code to keep them.
using TLayoutCommentSink = void (*)(void* context, int line, std::string_view comment);

// Parses the text of the layout of that name (UTF-8, a leading byte order mark skipped) and reads
// each value as its key takes it (a size or tab order 0 or more, a step 1 or more, a text in
// quotes, one of a choice's names); throws TLayoutError naming the layout and the line on a
// malformed line, an unknown key or a value its key does not take.
std::vector<TLayoutEntry> ParseLayout(std::string_view layout, std::string_view text,
                                      TLayoutCommentSink onComment = nullptr,
                                      void* context = nullptr);

// What a control is before a layout applies, for the keys its line leaves out: the program asks
// its form; the build, which has no form, takes every control as the forms build their members,
// in the form, not aligned and not the button Enter presses (resources/tools/LayoutTexts.cpp).
class TLayoutBefore {
public:
    virtual ~TLayoutBefore() = default;
    // The name of the control's parent; empty for the form.
    virtual std::string_view Parent(std::string_view control) const = 0;
    virtual bool FillsParent(std::string_view control) const = 0;
    virtual bool Default(std::string_view control) const = 0;
};

// The rules of a layout as a whole, which its text decides (with `before` for what a line leaves
// out): the form's line first and only there, each control described once, with a place or an
// alignment; a parent that is another control of the layout and not inside the control; a label
// naming a control beside it that is not a label; one default button; one control filling each
// parent. The program checks them before it applies a layout, and the build checks every layout
// with them (resources/tools/LayoutTexts.cpp), so a layout that breaks one never ships. Throws
// TLayoutError naming the layout and the line.
void CheckLayout(std::string_view layout, const std::vector<TLayoutEntry>& entries,
                 const TLayoutBefore& before);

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
    // face; a caption with its translation, made while reading) or the name of a control of the
    // form.
    struct TValue {
        int Number = 0;
        std::wstring Text;
        std::wstring Shown;
        std::string Name;
    };
    // Applies the value to the control of the line (of the kind whose reader made the change),
    // moving its texts into the control. It cannot fail: whatever could be wrong with the value
    // was refused while it was read, and everything it needs was allocated then, so a layout
    // never stops halfway through changing its form.
    using TApply = void (*)(TControl& control, TValue& value) noexcept;

    TLayoutChange() = default; // no change: the kind has no such key
    // A change that sets a number, a text (and its translation) or a control's name (out of
    // line: one copy of the code that builds a value, not one per key).
    TLayoutChange(TApply apply, int number);
    TLayoutChange(TApply apply, std::wstring text, std::wstring shown = {});
    TLayoutChange(TApply apply, std::string name);
    explicit operator bool() const { return apply_ != nullptr; }
    // Once: it moves the value's texts away.
    void operator()(TControl& control) noexcept { apply_(control, value_); }

private:
    TApply apply_ = nullptr;
    TValue value_;
};

// The value of one key on one line of a layout, already read and checked (ParseLayout,
// CheckLayout): a kind's reader takes it as its key's type.
class TLayoutValue {
public:
    TLayoutValue(std::string_view layout, const TLayoutEntry& entry,
                 const TLayoutProperty& property)
        : layout_(layout), entry_(entry), property_(property) {}

    // As written (a control's name, for parent and focuscontrol).
    const std::string& Raw() const { return property_.Value; }
    // As its key's number (TLayoutProperty::Number).
    int Number() const { return property_.Number; }
    // A text (a caption, a font name), from its UTF-8.
    std::wstring Text() const;
    // Rejects the key: throws TLayoutError naming the line, with the parts of what is wrong.
    [[noreturn]] void Fail(std::initializer_list<std::string_view> what) const;

private:
    std::string_view layout_;
    const TLayoutEntry& entry_;
    const TLayoutProperty& property_;
};

} // namespace ui
