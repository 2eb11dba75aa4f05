#pragma once

#include <array>
#include <juce_core/juce_core.h>

// Seeded gradient noise. The same seed always gives the same field, so the artwork is
// reproducible byte for byte.
class Noise
{
public:
    explicit Noise (juce::int64 seed);

    // Smooth noise of roughly unit feature size, about -1 .. 1.
    float smooth (float x, float y) const noexcept;

    // Sum of octaves of smooth noise, each at twice the frequency and half the amplitude,
    // normalised to about -1 .. 1.
    float fractal (float x, float y, int octaves) const noexcept;

    // Independent value per integer pixel, -1 .. 1.
    float grain (int x, int y) const noexcept;

private:
    std::array<int, 512> perm {};
    std::array<float, 256> gradX {}, gradY {};
};
