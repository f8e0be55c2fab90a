#pragma once

#include <utility>

namespace ui {

// Runs body, then cleanup, also when body throws. As with a finally block, an exception thrown
// by cleanup replaces the one in flight; unlike a destructor, a throwing cleanup is safe.
template <class Body, class Cleanup> void TryFinally(Body&& body, Cleanup&& cleanup) {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        std::forward<Cleanup>(cleanup)();
        throw;
    }
    std::forward<Cleanup>(cleanup)();
}

} // namespace ui
