/*
 * Builds a seeded permutation table and 256 random unit gradients once, then answers three kinds
 * of query from them without further state changes. smooth interpolates gradient dot products at
 * the four lattice corners around a point, and fractal sums several octaves of it. grain ignores
 * the gradients and hashes integer coordinates together with perm[0], so it too changes with the
 * seed.
 */
#include "Noise.h"

#include <cmath>
#include <numeric>

Noise::Noise (juce::int64 seed)
{
    juce::Random random (seed);

    std::array<int, 256> order {};
    std::iota (order.begin(), order.end(), 0);
    // Fisher–Yates shuffle of 0 .. 255, drawn from the seeded generator so the order depends only
    // on the seed.
    for (int i = 255; i > 0; --i)
        std::swap (order[(size_t) i], order[(size_t) random.nextInt (i + 1)]);

    // The 256 entries are stored twice, so perm[a + b] with a and b each at most 255 stays inside
    // the 512-entry table.
    for (size_t i = 0; i < perm.size(); ++i)
        perm[i] = order[i & 255];

    // Drawn after the shuffle from the same generator, so the gradients also depend only on the
    // seed.
    for (size_t i = 0; i < gradX.size(); ++i)
    {
        const auto angle = random.nextFloat() * juce::MathConstants<float>::twoPi;
        gradX[i] = std::cos (angle);
        gradY[i] = std::sin (angle);
    }
}

float Noise::smooth (float x, float y) const noexcept
{
    const auto fx = std::floor (x), fy = std::floor (y);
    // Masking to 255 wraps the lattice, so the field repeats every 256 units along each axis.
    const auto ix = (int) fx & 255, iy = (int) fy & 255;
    const auto dx = x - fx, dy = y - fy;

    const auto corner = [&] (int cx, int cy, float ox, float oy) {
        const auto g = (size_t) perm[(size_t) (perm[(size_t) ((ix + cx) & 255)] + ((iy + cy) & 255))];
        return gradX[g] * ox + gradY[g] * oy;
    };
    // Quintic fade: zero first and second derivatives at 0 and 1, so cell borders show no creases.
    const auto fade = [] (float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); };

    const auto u = fade (dx), v = fade (dy);
    const auto top = juce::jmap (u, corner (0, 0, dx, dy), corner (1, 0, dx - 1.0f, dy));
    const auto bottom = juce::jmap (u, corner (0, 1, dx, dy - 1.0f), corner (1, 1, dx - 1.0f, dy - 1.0f));
    return juce::jmap (v, top, bottom) * 1.41f;
}

float Noise::fractal (float x, float y, int octaves) const noexcept
{
    // norm is the sum of the amplitudes used, for example 1 + 0.5 + 0.25 = 1.75 for three octaves.
    auto sum = 0.0f, amplitude = 1.0f, norm = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        // Each octave is offset so their lattices do not line up.
        sum += amplitude * smooth (x + 17.3f * (float) i, y - 9.1f * (float) i);
        norm += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum / norm;
}

float Noise::grain (int x, int y) const noexcept
{
    // The finaliser of MurmurHash3 over the seed and both coordinates.
    auto h = (juce::uint32) perm[0] * 0x9E3779B9u + (juce::uint32) x * 0x85EBCA6Bu + (juce::uint32) y * 0xC2B2AE35u;
    h ^= (juce::uint32) y * 0x27D4EB2Fu >> 7;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    // The top 24 bits, 0 .. 16777215, divided by 8388607.5 give 0 .. 2, so the result spans -1 ..
    // 1 exactly.
    return (float) (h >> 8) / 8388607.5f - 1.0f;
}
