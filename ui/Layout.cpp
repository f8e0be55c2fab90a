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
        Fail({key_, "=", text_, " is not an integer"});
    return value;
}

int TLayoutValue::NotNegative() const {
    const int value = Int();
    if (value < 0)
        Fail({key_, "=", text_, " is negative"});
    return value;
}

int TLayoutValue::AtLeastOne() const {
    const int value = Int();
    if (value < 1)
        Fail({key_, "=", text_, " is less than 1"});
    return value;
}

bool TLayoutValue::Bool() const {
    return Int() != 0;
}

std::wstring TLayoutValue::Text() const {
    if (!entry_.QuotedValue(key_))
        Fail({key_, "=", text_, " is a text: write it in quotes, ", key_, "=\"", text_, "\""});
    return platform::FromUtf8(text_);
}

const TControl& TLayoutValue::Control() const {
    const TControl* control = layout_.Form.FindControl(text_);
    if (!control)
        Fail({key_, ": the form has no control ", text_});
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

void TLayoutValue::Fail(std::initializer_list<std::string_view> what) const {
    throw TLayoutError(layout_.Name, entry_.Line, what);
}

} // namespace ui
