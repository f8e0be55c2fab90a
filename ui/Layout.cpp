#include "ui/Layout.h"

#include "platform/Utf8.h"
#include "ui/Form.h"

#include <charconv>
#include <stdexcept>

namespace ui {

namespace {

// The registered layouts by name: two in the program.
std::vector<std::pair<std::string, std::string>>& Registry() {
    static std::vector<std::pair<std::string, std::string>> layouts;
    return layouts;
}

[[noreturn]] void Malformed(std::string_view layout, int line, const std::string& what) {
    throw TLayoutError(layout, line, what);
}

// Splits a line into words; a double-quoted part may hold spaces ("\"" and "\\" escape),
// and '#' outside quotes starts a comment.
std::vector<std::string> Words(std::string_view layout, std::string_view text, int line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r'))
            ++i;
        if (i >= text.size() || text[i] == '#')
            break;
        std::string word;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            if (text[i] == '"') {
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
                    word += c;
                }
                if (!closed)
                    Malformed(layout, line, "unterminated quote");
            } else {
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace

void RegisterLayout(std::string name, std::string text) {
    for (auto& [known, layout] : Registry())
        if (known == name) {
            layout = std::move(text);
            return;
        }
    Registry().emplace_back(std::move(name), std::move(text));
}

const std::string* FindLayout(std::string_view name) {
    for (const auto& [known, layout] : Registry())
        if (known == name)
            return &layout;
    return nullptr;
}

std::vector<TLayoutEntry> ParseLayout(std::string_view layout, std::string_view text) {
    std::vector<TLayoutEntry> entries;
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view content = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++line;
        std::vector<std::string> words = Words(layout, content, line);
        if (words.empty())
            continue;
        TLayoutEntry entry;
        entry.Line = line;
        size_t first = 0;
        if (words[0] == "form" && words.size() >= 2) {
            entry.Kind = "form";
            entry.Name = words[1];
            first = 2;
        } else if (words[0] == "control" && words.size() >= 3) {
            entry.Name = words[1];
            entry.Kind = words[2];
            first = 3;
        } else {
            Malformed(layout, line, "expected \"form NAME ...\" or \"control NAME KIND ...\"");
        }
        for (size_t i = first; i < words.size(); ++i) {
            size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0)
                Malformed(layout, line, "expected key=value, found " + words[i]);
            std::string key = words[i].substr(0, eq);
            if (entry.Find(key))
                Malformed(layout, line, "key " + key + " given twice");
            entry.Properties.emplace_back(key, words[i].substr(eq + 1));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

const std::string* TLayoutEntry::Find(std::string_view key) const {
    for (const auto& [name, value] : Properties)
        if (name == key)
            return &value;
    return nullptr;
}

TLayoutError::TLayoutError(std::string_view layout, int line, const std::string& what)
    : std::runtime_error("Layout " + std::string(layout) +
                         (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " +
                         what) {}

TLayoutChange::TLayoutChange(TApply apply, int number) : apply_(apply) {
    value_.Number = number;
}

TLayoutChange::TLayoutChange(TApply apply, std::wstring text) : apply_(apply) {
    value_.Text = std::move(text);
}

TLayoutChange::TLayoutChange(TApply apply, std::string name) : apply_(apply) {
    value_.Name = std::move(name);
}

int TLayoutValue::Int() const {
    int value = 0;
    auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
    if (error != std::errc() || end != text_.data() + text_.size())
        Fail(std::string(key_) + "=" + text_ + " is not an integer");
    return value;
}

bool TLayoutValue::Bool() const {
    return Int() != 0;
}

std::wstring TLayoutValue::Text() const {
    return platform::FromUtf8(text_);
}

const TControl& TLayoutValue::Control() const {
    const TControl* control = layout_.Form.FindControl(text_);
    if (!control)
        Fail(std::string(key_) + ": the form has no control " + text_);
    return *control;
}

const TControl* ParentAfterLayout(const TLayoutDocument& layout, const TControl& control) {
    for (size_t i = 1; i < layout.Entries.size(); ++i)
        if (layout.Entries[i].Name == control.Name())
            if (const std::string* parent = layout.Entries[i].Find("parent"))
                return layout.Form.FindControl(*parent);
    return control.Parent();
}

const TControl* TLayoutValue::ParentAfterLayout(const TControl& control) const {
    return ui::ParentAfterLayout(layout_, control);
}

void TLayoutValue::Fail(const std::string& what) const {
    throw TLayoutError(layout_.Name, entry_.Line, what);
}

} // namespace ui
