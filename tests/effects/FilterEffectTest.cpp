/*
 * Checks FilterEffect, a low cut and a high cut whose 24 dB/oct slope adds a second stage, in two
 * ways. It compares bit for bit against ReferenceFilter, which drives JUCE state-variable stages
 * directly with the cut-offs and Qs the effect is expected to choose, and it measures sine gain
 * through gainDb. setUp prepares before writing the public fields, and processed runs a copy of
 * its input in 512-sample blocks, so one input buffer can feed every case. The cases cover
 * clamping, which sections run, how Q is split, state kept by idle stages, extra channels, reset,
 * re-preparing and allocation.
 */
#include "effects/FilterEffect.h"
#include "AllocationCounter.h"
#include "DspTestHelpers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace
{
constexpr int blockSize = 512;
// 1/sqrt (2), the Q of a second-order Butterworth stage.
constexpr float butterworthQ = 0.70710678f;

struct Settings
{
    double sampleRate;
    float lowCutHz, highCutHz;
    float resonance = 0.7f;
    int slope = 0;
};

void setUp (FilterEffect& filter, const Settings& settings, int numChannels = 2)
{
    filter.prepare ({ settings.sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
    filter.lowCutHz = settings.lowCutHz;
    filter.highCutHz = settings.highCutHz;
    filter.resonance = settings.resonance;
    filter.slope = settings.slope;
}

// Takes the buffer by value, so the caller's input stays untouched for the next case or for the
// reference run.
juce::AudioBuffer<float> processed (FilterEffect& filter, juce::AudioBuffer<float> buffer)
{
    test::runInBlocks (buffer, { blockSize }, test::processorFor (filter));
    return buffer;
}

// Builds a fresh filter for each measurement, so no state carries over between frequencies.
double gainDb (const Settings& settings, double frequency)
{
    FilterEffect filter;
    setUp (filter, settings);
    return test::sineGainDb (test::processorFor (filter), frequency, settings.sampleRate);
}

// The expected low cut and high cut, built straight from state-variable stages: each section
// given a cut-off runs, the others are left alone with their state.
struct ReferenceFilter
{
    using Stage = juce::dsp::StateVariableTPTFilter<float>;
    // These run in this order, in place on the same audio: both high-pass stages, then both
    // low-pass stages.
    Stage highPass1, highPass2, lowPass1, lowPass2;

    explicit ReferenceFilter (double sampleRate)
    {
        for (auto* stage : { &highPass1, &highPass2, &lowPass1, &lowPass2 })
            stage->prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    }

    // An empty lowCut or highCut skips those stages for the block, and an empty q2 skips each
    // second stage, which is how 12 dB/oct is modelled.
    juce::AudioBuffer<float> run (juce::AudioBuffer<float> buffer, std::optional<float> lowCut,
                                  std::optional<float> highCut, float q1, std::optional<float> q2 = std::nullopt)
    {
        test::runInBlocks (buffer, { blockSize }, [&] (juce::AudioBuffer<float>& block) {
            juce::dsp::AudioBlock<float> audio (block);
            const juce::dsp::ProcessContextReplacing<float> context (audio);
            // Type, cut-off and Q are set again before every block, just ahead of processing it.
            const auto stage = [&] (Stage& s, Stage::Type type, float cutoff, float q) {
                s.setType (type);
                s.setCutoffFrequency (cutoff);
                s.setResonance (q);
                s.process (context);
            };
            if (lowCut)
            {
                stage (highPass1, Stage::Type::highpass, *lowCut, q1);
                if (q2)
                    stage (highPass2, Stage::Type::highpass, *lowCut, *q2);
            }
            if (highCut)
            {
                stage (lowPass1, Stage::Type::lowpass, *highCut, q1);
                if (q2)
                    stage (lowPass2, Stage::Type::lowpass, *highCut, *q2);
            }
        });
        return buffer;
    }
};
} // namespace

TEST (FilterEffect, ClampsTheCutsAndRunsOnlySectionsAwayFromTheirEndStops)
{
    const auto nan = std::nanf ("");
    const std::optional<float> off;
    struct Case
    {
        double sampleRate;
        float lowCutHz, highCutHz;
        std::optional<float> expectedLowCut, expectedHighCut;
    };
    const Case cases[] {
        // The defaults leave the audio untouched at every sample rate.
        { 44100.0, 20.0f, 20000.0f, off, off },
        { 48000.0, 20.0f, 20000.0f, off, off },
        { 96000.0, 20.0f, 20000.0f, off, off },
        // At 44.1 kHz the guard frequency is 19845 Hz and the high cut runs from 19843 Hz down.
        { 44100.0, 20.0f, 19845.0f, off, off },
        { 44100.0, 20.0f, 19844.0f, off, off },
        { 44100.0, 20.0f, 19843.0f, off, 19843.0f },
        // From 48 kHz up the high cut runs below 19999 Hz.
        { 48000.0, 20.0f, 19999.0f, off, off },
        { 48000.0, 20.0f, 19998.0f, off, 19998.0f },
        { 96000.0, 20.0f, 19999.0f, off, off },
        { 96000.0, 20.0f, 19998.0f, off, 19998.0f },
        { 22050.0, 20.0f, 20000.0f, off, off },
        { 22050.0, 20.0f, 9921.0f, off, 9921.0f },
        // The low cut runs above 20.01 Hz.
        { 44100.0, 20.01f, 20000.0f, off, off },
        { 44100.0, 20.02f, 20000.0f, 20.02f, off },
        { 48000.0, 21.0f, 20000.0f, 21.0f, off },
        // Out-of-range cuts are clamped: below 20 Hz to 20 Hz, above the guard frequency to it.
        { 48000.0, 5.0f, 30000.0f, off, off },
        { 44100.0, 30000.0f, 20000.0f, 19845.0f, off },
        { 48000.0, 20.0f, 5.0f, off, 20.0f },
        // A high cut below the low cut runs in series with it.
        { 48000.0, 2000.0f, 500.0f, 2000.0f, 500.0f },
        // Cuts that are not numbers switch their sections off.
        { 48000.0, nan, nan, off, off },
    };

    // One noise buffer serves every case; processed and run each work on their own copy.
    const auto input = test::makeNoise (2, 2048, 1);
    for (const auto& c : cases)
    {
        FilterEffect filter;
        setUp (filter, { c.sampleRate, c.lowCutHz, c.highCutHz });
        // Each case expects either no section or the clamped cut-off it should run at, with the
        // default resonance of 0.7 as Q; only an exact match of bits passes.
        const auto expected = ReferenceFilter (c.sampleRate).run (input, c.expectedLowCut, c.expectedHighCut, 0.7f);
        EXPECT_TRUE (test::sameBits (processed (filter, input), expected))
            << c.sampleRate << " Hz, low cut " << c.lowCutHz << ", high cut " << c.highCutHz;
    }
}

TEST (FilterEffect, ButterworthSlopesAt12And24DbPerOctave)
{
    struct Case
    {
        const char* name;
        Settings settings;
        double cutoffHz, octavePastHz, expectedOctaveDb;
    };
    // Analogue Butterworth attenuation an octave out: 10 log10 (1 + 2^(2 x order)).
    const auto octaveDb = [] (int order) { return -10.0 * std::log10 (1.0 + std::pow (2.0, 2 * order)); };
    const Case cases[] {
        { "low cut 12", { 48000.0, 200.0f, 20000.0f, butterworthQ, 0 }, 200.0, 100.0, octaveDb (2) },
        { "low cut 24", { 48000.0, 200.0f, 20000.0f, butterworthQ, 1 }, 200.0, 100.0, octaveDb (4) },
        { "high cut 12", { 48000.0, 20.0f, 1000.0f, butterworthQ, 0 }, 1000.0, 2000.0, octaveDb (2) },
        { "high cut 24", { 48000.0, 20.0f, 1000.0f, butterworthQ, 1 }, 1000.0, 2000.0, octaveDb (4) },
    };

    for (const auto& c : cases)
    {
        // Every case must sit at the half-power point of -3.01 dB on its cut-off.
        EXPECT_NEAR (gainDb (c.settings, c.cutoffHz), -3.01, 0.05) << c.name;
        EXPECT_NEAR (gainDb (c.settings, c.octavePastHz), c.expectedOctaveDb, 0.5) << c.name;
    }
}

TEST (FilterEffect, ResonanceIsClampedAndSplitAcrossTheTwoStages)
{
    // A state-variable stage has a gain of exactly its Q at its cut-off.
    struct Case
    {
        float resonance;
        int slope;
        double expectedGain;
    };
    // At 12 dB/oct the resonance is the Q, held to 0.1..4: 10 gives a gain of 4, 0.05 gives 0.1.
    // At 24 dB/oct the clamped resonance is scaled by 0.765367 and 1.847759 for the two stages, so
    // 10 is held to 4 and gives 3.061468 and 7.391036, whose product is the gain at the cut-off.
    const Case cases[] {
        { 10.0f, 0, 4.0 },
        { 4.0f, 0, 4.0 },
        { 0.05f, 0, 0.1 },
        { 10.0f, 1, 3.061468 * 7.391036 },
        // Stage one is raised from 0.0765367 to the lowest Q.
        { 0.1f, 1, 0.1 * 0.1847759 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (gainDb ({ 48000.0, 20.0f, 1000.0f, c.resonance, c.slope }, 1000.0),
                     20.0 * std::log10 (c.expectedGain), 0.05)
            << "resonance " << c.resonance << ", slope " << c.slope;
}

TEST (FilterEffect, ResonanceThatIsNotANumberGivesTheLowestQ)
{
    // Q 0.1 gives 20 log10 (0.1) = -20 dB at the cut-off.
    EXPECT_NEAR (gainDb ({ 48000.0, 20.0f, 1000.0f, std::nanf (""), 0 }, 1000.0), -20.0, 0.05);
}

TEST (FilterEffect, StagesThatSitOutABlockCarryOnFromTheirOldState)
{
    const auto first = test::makeNoise (2, 1024, 2);
    const auto second = test::makeNoise (2, 1024, 3);
    const auto third = test::makeNoise (2, 1024, 4);
    // The Butterworth Q scaled by the two stage factors: the Qs that a 24 dB/oct run at resonance
    // 1/sqrt (2) is expected to use.
    const auto q1 = butterworthQ * 0.765367f;
    const auto q2 = butterworthQ * 1.847759f;

    // 24 dB/oct, then 12 dB/oct with the low cut off, then both again at 24 dB/oct.
    FilterEffect filter;
    setUp (filter, { 48000.0, 300.0f, 4000.0f, butterworthQ, 1 });
    ReferenceFilter reference (48000.0);
    EXPECT_TRUE (test::sameBits (processed (filter, first), reference.run (first, 300.0f, 4000.0f, q1, q2)));

    // The middle block runs at slope 0 with the low cut on its 20 Hz end stop, so both high-pass
    // stages and the second low-pass stage sit out; the reference skips them as well.
    filter.slope = 0;
    filter.lowCutHz = 20.0f;
    EXPECT_TRUE (
        test::sameBits (processed (filter, second), reference.run (second, std::nullopt, 4000.0f, butterworthQ)));

    filter.slope = 1;
    filter.lowCutHz = 300.0f;
    // Matching bits here means the stages that sat out resumed from the state they had after the
    // first block instead of being cleared.
    EXPECT_TRUE (test::sameBits (processed (filter, third), reference.run (third, 300.0f, 4000.0f, q1, q2)));
}

TEST (FilterEffect, ChannelsBeyondThePreparedCountPassThrough)
{
    const auto input = test::makeNoise (2, 1024, 5);
    FilterEffect mono;
    // Prepared for one channel but fed two: channel 0 must match the reference's filtered channel
    // 0, and channel 1 must come back as the input.
    setUp (mono, { 48000.0, 500.0f, 2000.0f }, 1);
    const auto output = processed (mono, input);

    const auto expected = ReferenceFilter (48000.0).run (input, 500.0f, 2000.0f, 0.7f);
    EXPECT_TRUE (test::channelBitIdentical (output, 0, expected, 0));
    EXPECT_TRUE (test::channelBitIdentical (output, 1, input, 1));
}

TEST (FilterEffect, ResetAndPrepareAgainStartFromSilence)
{
    const auto history = test::makeNoise (2, 2048, 6);
    const auto input = test::makeNoise (2, 2048, 7);
    FilterEffect used, fresh, freshAt96k;
    setUp (used, { 48000.0, 300.0f, 4000.0f, 2.0f, 1 });
    setUp (fresh, { 48000.0, 300.0f, 4000.0f, 2.0f, 1 });
    setUp (freshAt96k, { 96000.0, 300.0f, 4000.0f, 2.0f, 1 });

    // Compares the used filter, after reset and then after re-preparing at 96 kHz, with filters
    // set up the same way that were never run.
    EXPECT_TRUE (test::restartMatchesFresh (
        test::processorFor (used), [&] { used.reset(); }, test::processorFor (fresh), history, input));
    EXPECT_TRUE (test::restartMatchesFresh (
        test::processorFor (used),
        [&] {
            used.prepare ({ 96000.0, blockSize, 2 });
        },
        test::processorFor (freshAt96k), history, input));
}

TEST (FilterEffect, ProcessAllocatesNothing)
{
    FilterEffect filter;
    setUp (filter, { 48000.0, 300.0f, 4000.0f, 2.0f, 1 });
    auto block = test::makeNoise (2, blockSize, 8);
    // Four times the prepared 512-sample block; together with the slope change, which makes stages
    // switch between running and sitting out, none of this may allocate.
    auto oversized = test::makeNoise (2, 4 * blockSize, 9);

    test::ScopedAllocationCounter allocations;
    filter.process (block);
    filter.process (oversized);
    filter.slope = 0;
    filter.process (block);
    EXPECT_EQ (allocations.count(), 0u);
}
