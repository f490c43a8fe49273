// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The generator's own source of chance: the same seed gives the same numbers on every
// machine and with every standard library (the standard distributions do not promise that).

#include <cstdint>
#include <utility>
#include <vector>

namespace virelda::levelgen {

class GeneratorRandom {
public:
    explicit GeneratorRandom(std::uint64_t seed)
        : m_state(seed)
    { }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n-1; 0 when n is not positive.
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    // lo .. hi, both included
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return double(next() >> 11) * 0x1.0p-53 < p; }

    template <class T> void shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[std::size_t(below(int(i)))]);
    }
    template <class T> const T& pick(const std::vector<T>& items)
    {
        return items[std::size_t(below(int(items.size())))];
    }

private:
    std::uint64_t m_state;
};

} // namespace virelda::levelgen
