/*
 * Pins down the three helpers at their edges: clampNanSafe and clampUnit against NaN, both
 * infinities, the bounds and the floats just past them, and equalPowerDryWet against its ends, its
 * constant power and mixes outside the range.
 */
#include "effects/DspMath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST (DspMath, ClampHoldsEveryValueInsideTheRange)
{
    struct Case
    {
        float value;
        NanTo nanTo;
        float expected;
    };
    // NaN lands on the end that nanTo names, whatever its sign bit; infinities and the nearest
    // floats beyond each bound are held to that bound, and values inside pass unchanged.
    const Case cases[] {
        { notANumber, NanTo::low, 20.0f },
        { notANumber, NanTo::high, 400.0f },
        { -notANumber, NanTo::high, 400.0f },
        { infinity, NanTo::low, 400.0f },
        { -infinity, NanTo::high, 20.0f },
        { 20.0f, NanTo::high, 20.0f },
        { 400.0f, NanTo::low, 400.0f },
        { std::nextafter (20.0f, 0.0f), NanTo::high, 20.0f },
        { std::nextafter (400.0f, infinity), NanTo::low, 400.0f },
        { -3.0e38f, NanTo::low, 20.0f },
        { 123.25f, NanTo::low, 123.25f },
        { 123.25f, NanTo::high, 123.25f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (clampNanSafe (c.value, 20.0f, 400.0f, c.nanTo), c.expected)
            << c.value << " with NaN to the " << (c.nanTo == NanTo::low ? "low" : "high") << " end";

    EXPECT_EQ (clampNanSafe (notANumber, -1.0f, 1.0f), -1.0f) << "NaN goes to the low end unless told";
    // Evaluated by the compiler, so clampNanSafe must stay constexpr.
    static_assert (clampNanSafe (7.0f, 0.0f, 5.0f) == 5.0f, "usable in constant expressions");
}

TEST (DspMath, ClampUnitHoldsToZeroAndOne)
{
    const std::pair<float, float> cases[] {
        { notANumber, 0.0f }, { -infinity, 0.0f }, { infinity, 1.0f }, { -0.5f, 0.0f },
        { 0.0f, 0.0f },       { 0.25f, 0.25f },    { 1.0f, 1.0f },     { 1.5f, 1.0f },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ (clampUnit (value), expected) << value;
}

TEST (DspMath, EqualPowerDryWetKeepsThePowerAndItsEnds)
{
    const auto dryOnly = equalPowerDryWet (0.0f);
    EXPECT_EQ (dryOnly.dry, 1.0f);
    EXPECT_EQ (dryOnly.wet, 0.0f);

    const auto wetOnly = equalPowerDryWet (1.0f);
    EXPECT_EQ (wetOnly.wet, 1.0f);
    // At full mix the dry share only has to be near 0, not exactly 0.
    EXPECT_NEAR (wetOnly.dry, 0.0f, 1e-7f);

    const auto half = equalPowerDryWet (0.5f);
    EXPECT_NEAR (half.dry, std::sqrt (0.5f), 1e-7f);
    EXPECT_NEAR (half.wet, std::sqrt (0.5f), 1e-7f);

    // 0.0625 is exact in binary, so the loop reaches 1.0 without drift: 17 mixes from 0 to 1 in
    // sixteenths.
    for (float mix = 0.0f; mix <= 1.0f; mix += 0.0625f)
    {
        const auto g = equalPowerDryWet (mix);
        EXPECT_NEAR (g.dry * g.dry + g.wet * g.wet, 1.0f, 1e-6f) << mix;
        // Dry may dip a hair below zero near full mix, hence the -1e-7 bound.
        EXPECT_GE (g.dry, -1e-7f) << mix;
        EXPECT_GE (g.wet, 0.0f) << mix;
    }

    // Outside the range and NaN: held to the nearer end, NaN all dry.
    const std::pair<float, float> outside[] {
        { notANumber, 0.0f }, { -infinity, 0.0f }, { -2.0f, 0.0f }, { 3.0f, 1.0f }, { infinity, 1.0f }
    };
    for (const auto& [mix, expectedWet] : outside)
    {
        const auto g = equalPowerDryWet (mix);
        EXPECT_EQ (g.wet, expectedWet) << mix;
        EXPECT_TRUE (std::isfinite (g.dry)) << mix;
    }
}
