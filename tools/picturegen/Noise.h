// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Randomness for the pictures that always comes out the same: every generator
// takes a fixed seed, so the written files never change between runs.
namespace picturegen {

// A small seeded generator (splitmix64).
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : m_state(seed)
    { }
    std::uint64_t next();
    double real();        // uniform in [0, 1)
    int below(int bound); // uniform in 0 .. bound - 1

private:
    std::uint64_t m_state;
};

// Smooth value noise on an integer lattice, summed over octaves for marble,
// parchment and fire.
class ValueNoise {
public:
    explicit ValueNoise(std::uint32_t seed)
        : m_seed(seed)
    { }
    double at(double x, double y) const;                   // in [0, 1)
    double fractal(double x, double y, int octaves) const; // in [0, 1)

private:
    double lattice(int x, int y) const;
    std::uint32_t m_seed;
};

} // namespace picturegen
