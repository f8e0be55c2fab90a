#pragma once

// A property a fuzz target checks: when it fails, the input is reported as a mismatch (the
// line "MISMATCH: ..." tells scripts/fuzz.sh a wrong answer from a crash) and the run aborts,
// so libFuzzer keeps the input as an artifact.

#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(condition, ...)                                                               \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "MISMATCH: %s (%s:%d)\n", #condition, __FILE__, __LINE__);        \
            std::fprintf(stderr, "  " __VA_ARGS__);                                                \
            std::fputc('\n', stderr);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
