#pragma once

#include "translation/Translation.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace ui {

// Silent abort: ends the current event handler and shows nothing.
class EAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A text that does not read as an integer.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A size or index out of range.
class ERangeError : public std::runtime_error {
public:
    // Translators: Message: a count is out of range (e.g. a negative number of trees).
    ERangeError() : std::runtime_error(translation::Text("Range check error")) {}
    using std::runtime_error::runtime_error;
};

// What the error box says about the exception being handled: its message (what() is UTF-8 in
// every exception the program throws), "Unknown error" for
// one that is not a std::exception, nothing for a silent abort. Only inside a catch block.
std::optional<std::wstring> CurrentErrorMessage();

} // namespace ui
