#pragma once

// Memory that runs out, for the tests of what the program does then.

#include <cstddef>

// For its lifetime every allocation through the global operator new of at least `bytes` (0: no
// limit) fails with std::bad_alloc, as in a process whose address space is used up; smaller ones
// succeed, so the test itself goes on. For this the program that uses it (forms_tests) replaces
// the global operator new (AllocationLimit.cpp, compiled into that program alone).
class TScopedAllocationLimit {
public:
    explicit TScopedAllocationLimit(std::size_t bytes);
    ~TScopedAllocationLimit();
    TScopedAllocationLimit(const TScopedAllocationLimit&) = delete;
    TScopedAllocationLimit& operator=(const TScopedAllocationLimit&) = delete;

private:
    std::size_t saved;
};
