#pragma once

#include "velmoradll/WideMath.h"

#include <cstdint>

namespace velmoradll {

// Seeded pseudo-random numbers (xoshiro256**, state filled by splitmix64): the same sequence
// from the same seed on every platform and compiler.
class TRandom {
public:
    explicit TRandom(uint64_t seed) {
        for (uint64_t& word : state) {
            seed += 0x9E3779B97F4A7C15u;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            word = z ^ (z >> 31);
        }
    }

    uint64_t Next() {
        uint64_t result = Rotate(state[1] * 5, 7) * 9;
        uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotate(state[3], 45);
        return result;
    }

    // A number in [0, bound); 0 when bound is 0.
    uint64_t Below(uint64_t bound) { return Multiply(Next(), bound).high; }

private:
    static uint64_t Rotate(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state[4];
};

} // namespace velmoradll
