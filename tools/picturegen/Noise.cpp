// SPDX-License-Identifier: GPL-3.0-or-later
#include "Noise.h"

#include <cmath>

namespace picturegen {

std::uint64_t Dice::next()
{
    // Each call advances the state by a fixed step and then mixes it with the splitmix64 shifts
    // and multiplies, so two Dice with the same seed give the same sequence.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Dice::real()
{
    // The top 53 bits, scaled by 1 / 2^53, give a value from 0 up to just below 1.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Dice::below(int bound)
{
    // Truncation keeps the result below bound; with bound 6, real() = 0.999 gives 5.
    return int(real() * bound);
}

double ValueNoise::lattice(int x, int y) const
{
    std::uint32_t h = m_seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Dividing the 32-bit hash by 2^32 puts each corner value in [0, 1).
    return double(h) / 4294967296.0;
}

double ValueNoise::at(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = int(fx);
    const int iy = int(fy);
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    // The smoothstep curve flattens the blend near each corner; x = 2.25 gives t = 0.25 and tx =
    // 0.15625.
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
    const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double ValueNoise::fractal(double x, double y, int octaves) const
{
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        // Each octave is shifted so that the lattice corners do not line up.
        sum += weight * at(x + octave * 17.3, y + octave * 31.7);
        total += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    // The weights 0.5, 0.25, ... are divided by their total, which keeps the result in [0, 1);
    // with zero octaves both are 0.
    return sum / total;
}

} // namespace picturegen
