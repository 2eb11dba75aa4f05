#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AllocationCounter.h"
#include "DspTestHelpers.h"
#include "effects/GateEffect.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int sine = 0, triangle = 1, square = 2;

struct Settings
{
    float rateHz = 4.0f;
    float depth = 1.0f;
    float mix = 1.0f;
    int waveform = square;
    bool stereo = false;
};

void apply (GateEffect& gate, const Settings& s)
{
    gate.rateHz = s.rateHz;
    gate.depth = s.depth;
    gate.mix = s.mix;
    gate.waveform = s.waveform;
    gate.stereo = s.stereo;
}

// The gain over time: a constant 1 run through a freshly prepared gate.
juce::AudioBuffer<float> gainCurve (const Settings& settings, int numChannels, int numSamples, double rate = sampleRate,
                                    const std::vector<int>& blockSizes = { 512 })
{
    GateEffect gate;
    gate.prepare (rate);
    apply (gate, settings);
    auto buffer = test::makeConstant (numChannels, numSamples);
    test::runInBlocks (buffer, blockSizes, test::processorFor (gate));
    return buffer;
}

// Per-sample factor of the 2 ms one-pole smoother at 48 kHz: what is left of a step after one sample.
const float smoothingPole = std::exp (-1.0f / 96.0f);

// First index from `start` at which the channel crosses 0.5 in the given direction.
int crossing (const juce::AudioBuffer<float>& buffer, int channel, int start, bool falling)
{
    for (int i = std::max (start, 1); i < buffer.getNumSamples(); ++i)
    {
        const bool before = buffer.getSample (channel, i - 1) >= 0.5f;
        const bool after = buffer.getSample (channel, i) >= 0.5f;
        if (before == falling && after != falling)
            return i;
    }
    return -1;
}
} // namespace

TEST (GateShape, EveryShapeStartsOpenAndTheKnownOnesCloseAtMidCycle)
{
    struct Case
    {
        double position;
        float sine, triangle, square;
    };
    const Case cases[] {
        { 0.0, 1.0f, 1.0f, 1.0f }, { 0.25, 0.5f, 0.5f, 1.0f }, { 0.4999, 0.0f, 0.0002f, 1.0f },
        { 0.5, 0.0f, 0.0f, 0.0f }, { 0.75, 0.5f, 0.5f, 0.0f }, { 0.9999, 1.0f, 0.9998f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.position);
        EXPECT_NEAR (gateShape (sine, c.position), c.sine, 1e-6f);
        EXPECT_NEAR (gateShape (triangle, c.position), c.triangle, 1e-6f);
        EXPECT_EQ (gateShape (square, c.position), c.square);
        for (const int unknown : { -1, 3, 100 })
            EXPECT_EQ (gateShape (unknown, c.position), 1.0f);
    }
}

TEST (GateEffect, SquareOpensForHalfOfEachCycleWithTwoMillisecondEdges)
{
    // 4 Hz at 48 kHz: 12000 samples a cycle, open for the first 6000.
    const auto gain = gainCurve ({}, 1, 36000, sampleRate, { 512, 1, 333, 4096 });

    // The phase is a sum of increments, so the edge may land one sample late.
    int fall = 0;
    while (gain.getSample (0, fall) == 1.0f)
        ++fall;
    EXPECT_GE (fall, 6000);
    EXPECT_LE (fall, 6001);
    const int rise = fall + 6000;

    // Each edge is an exponential approach: 1/e of the step is left after 2 ms (96 samples).
    for (int k = 0; k < 1000; ++k)
    {
        const auto left = std::pow (smoothingPole, (float) (k + 1));
        ASSERT_NEAR (gain.getSample (0, fall + k), left, 1e-5f) << k;
        ASSERT_NEAR (gain.getSample (0, rise + k), 1.0f - left, 1e-5f) << k;
    }
    EXPECT_NEAR (gain.getSample (0, fall + 95), std::exp (-1.0f), 1e-3f);

    // Half-way points 96 x ln 2 samples after each edge, one cycle apart.
    const int firstFall = crossing (gain, 0, 0, true);
    const int firstRise = crossing (gain, 0, firstFall, false);
    EXPECT_EQ (firstFall, fall + 66);
    EXPECT_EQ (firstRise, rise + 66);
    EXPECT_EQ (crossing (gain, 0, firstRise, true) - firstFall, 12000);
    EXPECT_EQ (crossing (gain, 0, firstRise + 1, false) - firstRise, 12000);

    // The block sizes make no difference.
    EXPECT_TRUE (test::bitIdentical (gain, gainCurve ({}, 1, 36000, sampleRate, { 36000 })));
}

TEST (GateEffect, DepthAndMixSetHowFarTheGainFalls)
{
    struct Case
    {
        float depth, mix, closedGain;
    };
    const Case cases[] {
        { 1.0f, 1.0f, 0.0f },  { 0.5f, 1.0f, 0.5f }, { 1.0f, 0.5f, 0.5f },
        { 0.5f, 0.5f, 0.75f }, { 3.0f, 7.0f, 0.0f }, // clamped to 1
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "depth " << c.depth << " mix " << c.mix);
        Settings settings;
        settings.depth = c.depth;
        settings.mix = c.mix;
        const auto gain = gainCurve (settings, 1, 24000);

        // A one-pole glide ends a few float steps short of its target.
        EXPECT_EQ (gain.getSample (0, 3000), 1.0f);
        EXPECT_NEAR (gain.getSample (0, 11999), c.closedGain, 1e-5f);
        const auto range = gain.findMinMax (0, 0, 24000);
        EXPECT_NEAR (range.getStart(), c.closedGain, 1e-5f);
        EXPECT_LE (range.getEnd(), 1.0f);
    }
}

TEST (GateEffect, StereoPutsTheRightChannelsHalfACycleBehind)
{
    Settings settings;
    settings.stereo = true;
    const auto gain = gainCurve (settings, 3, 24000);

    // Left open while the right is closed, and the other way round.
    for (const int i : { 3000, 5999, 15000, 17999 })
    {
        EXPECT_NEAR (gain.getSample (0, i), 1.0f, 1e-5f) << i;
        EXPECT_NEAR (gain.getSample (1, i), 0.0f, 1e-6f) << i;
    }
    for (const int i : { 9000, 11999, 21000, 23999 })
    {
        EXPECT_NEAR (gain.getSample (0, i), 0.0f, 1e-6f) << i;
        EXPECT_NEAR (gain.getSample (1, i), 1.0f, 1e-5f) << i;
    }
    for (int i = 0; i < 24000; ++i)
        ASSERT_EQ (gain.getSample (2, i), gain.getSample (1, i)) << i;

    // A single channel has no partner to offset.
    EXPECT_TRUE (test::bitIdentical (gainCurve (settings, 1, 24000), gainCurve ({}, 1, 24000)));
}

TEST (GateEffect, RestingPassesTheBufferAndRestartsTheCycleOpen)
{
    struct Case
    {
        const char* what;
        float depth, mix;
        int restingSamples;
    };
    const Case cases[] {
        { "depth 0", 0.0f, 1.0f, 256 },           { "mix 0", 1.0f, 0.0f, 256 },
        { "negative depth", -0.5f, 1.0f, 256 },   { "NaN mix", 1.0f, std::numeric_limits<float>::quiet_NaN(), 256 },
        { "empty resting block", 0.0f, 1.0f, 0 },
    };
    const auto fresh = gainCurve ({}, 2, 12000);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GateEffect gate;
        gate.prepare (sampleRate);
        apply (gate, {});

        // Stop in the closed half of the cycle.
        auto closing = test::makeConstant (2, 9000);
        gate.process (closing);
        ASSERT_LT (closing.getSample (0, 8999), 1e-6f);

        Settings resting;
        resting.depth = c.depth;
        resting.mix = c.mix;
        apply (gate, resting);
        const auto input = test::makeSine (2, c.restingSamples, 300.0, sampleRate);
        auto passed = input;
        gate.process (passed);
        EXPECT_TRUE (test::bitIdentical (passed, input));

        apply (gate, {});
        auto again = test::makeConstant (2, 12000);
        test::runInBlocks (again, { 512 }, test::processorFor (gate));
        EXPECT_TRUE (test::bitIdentical (again, fresh));
    }
}

TEST (GateEffect, UnknownWaveformSettlesToUnity)
{
    for (const int unknown : { -1, 3, 42 })
    {
        SCOPED_TRACE (unknown);

        // From rest the gains stay exactly 1.
        Settings settings;
        settings.waveform = unknown;
        settings.stereo = true;
        GateEffect gate;
        gate.prepare (sampleRate);
        apply (gate, settings);
        const auto input = test::makeSine (2, 24000, 440.0, sampleRate);
        auto output = input;
        test::runInBlocks (output, { 512 }, test::processorFor (gate));
        EXPECT_TRUE (test::bitIdentical (output, input));

        // From a closed gate they glide up and stay within a few steps of the last float below 1.
        GateEffect closed;
        closed.prepare (sampleRate);
        apply (closed, {});
        auto closing = test::makeConstant (2, 9000);
        closed.process (closing);
        apply (closed, settings);
        auto opening = test::makeConstant (2, 24000);
        closed.process (opening);
        EXPECT_LT (opening.getSample (0, 0), 0.02f);
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR (opening.findMinMax (ch, 2000, 22000).getStart(), 1.0f, 1e-5f);
    }
}

TEST (GateEffect, RateAtOrBelowZeroRunsAtOneThousandthOfAHertz)
{
    // At a 100 Hz sample rate one thousandth of a hertz closes the square gate after 50000 samples.
    constexpr double slowRate = 100.0;
    Settings slowest;
    slowest.rateHz = 0.001f;
    const auto reference = gainCurve (slowest, 1, 60000, slowRate);
    EXPECT_EQ (reference.getSample (0, 49999), 1.0f);
    EXPECT_LT (reference.getSample (0, 50001), 1e-3f);

    // Non-finite rates cannot come from the parameters; they get the slowest rate too.
    for (const float rate :
         { 0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (rate);
        Settings settings;
        settings.rateHz = rate;
        EXPECT_TRUE (test::bitIdentical (gainCurve (settings, 1, 60000, slowRate), reference));
    }
}

TEST (GateEffect, EmptyBlocksHoldThePhaseAndChannelFreeBlocksAdvanceIt)
{
    const auto reference = gainCurve ({}, 1, 20000);

    GateEffect gate;
    gate.prepare (sampleRate);
    apply (gate, {});
    auto first = test::makeConstant (1, 7000);
    gate.process (first);
    juce::AudioBuffer<float> empty (1, 0);
    gate.process (empty);
    juce::AudioBuffer<float> noChannels (0, 5000);
    gate.process (noChannels);
    auto rest = test::makeConstant (1, 8000);
    gate.process (rest);

    for (int i = 0; i < 7000; ++i)
        ASSERT_EQ (first.getSample (0, i), reference.getSample (0, i)) << i;
    for (int i = 0; i < 8000; ++i)
        ASSERT_EQ (rest.getSample (0, i), reference.getSample (0, 12000 + i)) << i;
}

TEST (GateEffect, ResetReturnsToTheTopOfTheCycle)
{
    GateEffect gate;
    gate.prepare (sampleRate);
    apply (gate, {});
    auto closing = test::makeConstant (2, 9000);
    gate.process (closing);

    gate.reset();
    auto again = test::makeConstant (2, 12000);
    gate.process (again);
    EXPECT_TRUE (test::bitIdentical (again, gainCurve ({}, 2, 12000, sampleRate, { 12000 })));
}

TEST (GateEffect, ProcessAllocatesNothing)
{
    GateEffect gate;
    gate.prepare (sampleRate);
    Settings settings;
    settings.waveform = sine;
    settings.stereo = true;
    apply (gate, settings);
    auto buffer = test::makeSine (3, 4000, 440.0, sampleRate);
    const std::vector<int> blockSizes { 512, 1, 1000 };
    const auto process = test::processorFor (gate);

    test::ScopedAllocationCounter allocations;
    test::runInBlocks (buffer, blockSizes, process);
    gate.depth = 0.0f;
    gate.process (buffer);
    EXPECT_EQ (allocations.count(), 0u);
}
