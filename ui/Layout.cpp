#include "ui/Layout.h"

#include "platform/Utf8.h"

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

TLayoutChange::TLayoutChange(TApply apply, std::wstring text, std::wstring shown) : apply_(apply) {
    value_.Text = std::move(text);
    value_.Shown = std::move(shown);
}

TLayoutChange::TLayoutChange(TApply apply, std::string name) : apply_(apply) {
    value_.Name = std::move(name);
}

std::wstring TLayoutValue::Text() const {
    return platform::FromUtf8(property_.Value);
}

void TLayoutValue::Fail(std::initializer_list<std::string_view> what) const {
    throw TLayoutError(layout_, entry_.Line, what);
}

} // namespace ui
