#include "tests/support/AllocationLimit.h"

#include <cstdlib>
#include <new>

// The single-object forms of operator new and delete are replaced as one group (a block from any
// of these news may go to any of these deletes); the array and aligned forms stay the runtime's
// own, whole. Plain malloc and free behind them, as behind the C++ runtime's own; the sanitizers
// still watch every block through them.

namespace {

std::size_t gLimit = 0; // none

void* Allocate(std::size_t size) noexcept {
    if (gLimit != 0 && size >= gLimit)
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

TScopedAllocationLimit::TScopedAllocationLimit(std::size_t bytes) : saved(gLimit) {
    gLimit = bytes;
}

TScopedAllocationLimit::~TScopedAllocationLimit() {
    gLimit = saved;
}
