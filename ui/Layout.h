#pragma once

#include <initializer_list>
#include <map>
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

// One line of a layout: "form NAME key=value..." or "control NAME KIND key=value...".
struct TLayoutEntry {
    std::string Name;
    std::string Kind; // "form" for the form line
    std::map<std::string, std::string, std::less<>> Properties;
    int Line = 0;
};

// Parses a layout text; throws std::runtime_error naming the line on a malformed one.
std::vector<TLayoutEntry> ParseLayout(std::string_view text);

// A layout that does not fit its form: "Layout NAME, line N: what" (no line for the whole file).
class TLayoutError : public std::runtime_error {
public:
    TLayoutError(std::string_view layout, int line, const std::string& what);
};

// A layout being applied to a form: its name, its lines, the form, and which of the two passes
// over it runs. The first only reads every value, so that an error throws before anything has
// changed; the second reads them again and applies them.
struct TLayoutDocument {
    std::string_view Name;
    const std::vector<TLayoutEntry>& Entries;
    const TForm& Form;
    bool Applying = false;
};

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
    // An integer: 0 is false, any other true.
    bool Bool() const;
    // UTF-8 text (captions, font names).
    std::wstring Text() const;
    // The choice the value names; another value is an "unknown WHAT".
    template <class T>
    T OneOf(const char* what, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        for (const auto& [name, choice] : choices)
            if (text_ == name)
                return choice;
        Fail(std::string("unknown ") + what + " " + text_);
    }
    // The control of the form the value names.
    TControl* Control() const;
    // The parent a control of the form has once the whole layout is applied.
    const TControl* ParentAfterLayout(const TControl& control) const;
    // Rejects the value: throws TLayoutError naming the line.
    [[noreturn]] void Fail(const std::string& what) const;
    // Runs change in the pass that applies the layout; read the value before, in both passes.
    template <class F> void Apply(F&& change) const {
        if (layout_.Applying)
            change();
    }

private:
    const TLayoutDocument& layout_;
    const TLayoutEntry& entry_;
    std::string_view key_;
    const std::string& text_;
};

} // namespace ui
