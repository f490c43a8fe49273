// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A seedable uniform generator for the hosts to share.

#include <bit>
#include <cstdint>
#include <random>

namespace virelda {

class RandomSource {
public:
    void seed(double seed) { m_engine.seed(std::uint64_t(std::bit_cast<std::uint64_t>(seed))); }
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine); }

private:
    std::mt19937_64 m_engine{0};
};

} // namespace virelda
