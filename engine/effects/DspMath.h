#pragma once

#include <cmath>

#include <juce_core/juce_core.h>

// Small numeric helpers the effect modules share. Parameters arrive from hosts and from other
// threads, so every clamp here has a defined answer for NaN as well as for the infinities.

// Which end of the range a NaN is held to.
enum class NanTo
{
    low,
    high
};

// Holds value inside [low, high]; +infinity gives high, -infinity low, NaN the end named.
constexpr float clampNanSafe (float value, float low, float high, NanTo nanTo = NanTo::low) noexcept
{
    if (value != value)
        return nanTo == NanTo::low ? low : high;
    return value < low ? low : (value > high ? high : value);
}

// clampNanSafe into [0, 1], NaN to 0.
constexpr float clampUnit (float value) noexcept
{
    return clampNanSafe (value, 0.0f, 1.0f);
}

// Gains of an equal-power dry/wet crossfade: dry² + wet² = 1 at every mix, so the level of
// uncorrelated dry and wet signals stays steady as the mix moves.
struct DryWetGains
{
    float dry;
    float wet;
};

// The gains at mix in [0, 1] (0 all dry, 1 all wet; held to the range, NaN all dry).
inline DryWetGains equalPowerDryWet (float mix) noexcept
{
    const auto angle = clampUnit (mix) * juce::MathConstants<float>::halfPi;
    return { std::cos (angle), std::sin (angle) };
}
