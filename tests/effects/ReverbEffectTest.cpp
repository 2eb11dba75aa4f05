/*
 * Tests an effect that drives the JUCE reverb engine from size, decay, mode, colour and mix
 * controls. The mapping checks set the fields before and after prepare and read the engine
 * parameters back; the processing checks run sines and impulses through it. Mode 0 is Plate, 1
 * Room and 2 Hall, and other modes fall back to Hall. The results show that mixing happens outside
 * the engine: the engine's dry level is 0, and the dry signal is scaled by the cosine of mix times
 * a quarter turn. Other checks cover non-finite input, mono and extra channels, oversized blocks,
 * decay length, reset and allocation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "AllocationCounter.h"
#include "DspTestHelpers.h"
#include "effects/ReverbEffect.h"

namespace
{
constexpr double sampleRate = 48000.0;

// The defaults are size 0.5, 3.2 s, mode 2 (Hall) and colour 1 (Vintage), matching the first
// mapping case.
struct Settings
{
    float size = 0.5f;
    float decaySeconds = 3.2f;
    int mode = 2;
    int colour = 1;
    float mix = 1.0f;
};

Settings atMix (float mix)
{
    Settings s;
    s.mix = mix;
    return s;
}

void apply (ReverbEffect& reverb, const Settings& s)
{
    reverb.size = s.size;
    reverb.decaySeconds = s.decaySeconds;
    reverb.mode = s.mode;
    reverb.colour = s.colour;
    reverb.mix = s.mix;
}

// Always 48 kHz; defaults to 512-sample blocks and stereo.
void prepare (ReverbEffect& reverb, int maximumBlockSize = 512, juce::uint32 numChannels = 2)
{
    reverb.prepare ({ sampleRate, (juce::uint32) maximumBlockSize, numChannels });
}

// Level in dB of a channel's RMS over [start, start + length), against a full-scale sine's.
double rmsDb (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    // A full-scale sine has an RMS of 1 over the square root of 2, so multiplying by that root
    // makes it read 0 dB; the -300 dB floor gives silence a finite value.
    return juce::Decibels::gainToDecibels (buffer.getRMSLevel (channel, start, length) * std::sqrt (2.0f), -300.0f);
}
} // namespace

TEST (ReverbMapping, ControlsReachTheEngine)
{
    struct Case
    {
        const char* what;
        Settings settings;
        float roomSize, damping, width;
    };
    // Width follows the mode (Plate 0.9, Room 0.72, Hall 1.0) and damping follows the colour (0
    // gives 0.20, 1 gives 0.48, 2 and unknown colours give 0.72). Room size depends on mode, size
    // and decay: with size 0, Plate goes from 0.42 at 0.4 s to 0.64 at 20 s.
    const Case cases[] {
        { "defaults: size 0.5, 3.2 s, Hall, Vintage", {}, 0.8369413f, 0.48f, 1.0f },
        { "Plate, smallest", { 0.0f, 0.4f, 0, 0 }, 0.42f, 0.20f, 0.9f },
        { "Plate, largest", { 1.0f, 20.0f, 0, 0 }, 0.92f, 0.20f, 0.9f },
        { "Room, smallest", { 0.0f, 0.4f, 1, 1 }, 0.30f, 0.48f, 0.72f },
        { "Room, largest", { 1.0f, 20.0f, 1, 1 }, 0.86f, 0.48f, 0.72f },
        { "Hall, smallest", { 0.0f, 0.4f, 2, 2 }, 0.58f, 0.72f, 1.0f },
        { "Hall, largest clamps to 0.98", { 1.0f, 20.0f, 2, 2 }, 0.98f, 0.72f, 1.0f },
        { "decay below 0.4 s counts as 0.4 s", { 0.0f, 0.05f, 0, 0 }, 0.42f, 0.20f, 0.9f },
        { "decay above 20 s counts as 20 s", { 0.0f, 90.0f, 0, 0 }, 0.64f, 0.20f, 0.9f },
        { "size below 0 clamps", { -3.0f, 0.4f, 1, 0 }, 0.30f, 0.20f, 0.72f },
        { "size above 1 clamps", { 7.0f, 0.4f, 1, 0 }, 0.64f, 0.20f, 0.72f },
        { "unknown modes are Hall, unknown colours Dark", { 0.0f, 0.4f, 3, -1 }, 0.58f, 0.72f, 1.0f },
        { "negative mode is Hall, colour past the list Dark", { 0.0f, 0.4f, -1, 9 }, 0.58f, 0.72f, 1.0f },
        { "NaN controls fall to their lower ends",
          { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 0, 0 },
          0.42f,
          0.20f,
          0.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // Once when preparing, and again per block from the fields as the chain stores them.
        ReverbEffect prepared;
        apply (prepared, c.settings);
        prepare (prepared);

        ReverbEffect processed;
        prepare (processed);
        apply (processed, c.settings);
        juce::AudioBuffer<float> block (2, 16);
        block.clear();
        processed.process (block);

        for (const auto* reverb : { &prepared, &processed })
        {
            const auto& p = reverb->getEngineParameters();
            EXPECT_NEAR (p.roomSize, c.roomSize, 2e-6f);
            EXPECT_FLOAT_EQ (p.damping, c.damping);
            EXPECT_FLOAT_EQ (p.width, c.width);
            // Every case is at mix 1, yet the engine's wet level stays at a third and its dry
            // level at 0.
            EXPECT_FLOAT_EQ (p.wetLevel, 1.0f / 3.0f);
            EXPECT_EQ (p.dryLevel, 0.0f);
            EXPECT_EQ (p.freezeMode, 0.0f);
        }
    }
}

TEST (ReverbMapping, DecayIsLogarithmicFromPointFourToTwentySeconds)
{
    // The mapping is logarithmic: 3.2 s gives ln 8 / ln 50, about 0.5316. Times below 0.4 s clamp
    // to 0, and an infinite time clamps to the 20 s value.
    EXPECT_EQ (normalisedReverbDecay (0.4f), 0.0f);
    EXPECT_NEAR (normalisedReverbDecay (20.0f), 1.0f, 1e-6f);
    EXPECT_NEAR (normalisedReverbDecay (3.2f), 0.5315515f, 1e-6f);
    EXPECT_NEAR (normalisedReverbDecay (std::sqrt (0.4f * 20.0f)), 0.5f, 1e-6f); // geometric midpoint
    EXPECT_EQ (normalisedReverbDecay (-1.0f), 0.0f);
    EXPECT_EQ (normalisedReverbDecay (std::numeric_limits<float>::infinity()), normalisedReverbDecay (20.0f));
}

TEST (ReverbEffect, DoesNothingBeforePrepare)
{
    ReverbEffect reverb;
    // Even with extreme settings, process before prepare leaves audio untouched and the engine at
    // JUCE's default parameters.
    apply (reverb, { 1.0f, 20.0f, 0, 0, 1.0f });
    const auto input = test::makeSine (2, 512, 440.0, sampleRate);
    auto buffer = input;
    reverb.process (buffer);

    EXPECT_TRUE (test::bitIdentical (buffer, input));
    const juce::Reverb::Parameters engineDefaults;
    EXPECT_EQ (reverb.getEngineParameters().roomSize, engineDefaults.roomSize);
    EXPECT_EQ (reverb.getEngineParameters().dryLevel, engineDefaults.dryLevel);
}

TEST (ReverbEffect, ZeroMixIsBitIdenticalWhileTheTailBuilds)
{
    ReverbEffect reverb;
    apply (reverb, atMix (0.0f));
    prepare (reverb);

    const auto input = test::makeSine (2, 9600, 330.0, sampleRate);
    auto buffer = input;
    // Uneven block sizes at mix 0 still give bit-identical output, while the engine keeps taking
    // the input, as the tail below shows.
    test::runInBlocks (buffer, { 512, 17, 300 }, test::processorFor (reverb));
    EXPECT_TRUE (test::bitIdentical (buffer, input));

    // Raising the mix brings in the tail of what was played at mix 0.
    reverb.mix = 1.0f;
    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    test::runInBlocks (silence, { 512 }, test::processorFor (reverb));
    EXPECT_GT (test::peakAbs (silence), 0.01f);
    EXPECT_TRUE (test::allFinite (silence));
}

TEST (ReverbEffect, FullMixHoldsNoDryInputRightAfterPrepare)
{
    // The shortest path through the engine is over a thousand samples long at 48 kHz, so at mix 1
    // an impulse must not show up at once.
    ReverbEffect reverb;
    apply (reverb, atMix (1.0f));
    prepare (reverb);

    auto buffer = test::impulseResponse (2, 4800, 512, test::processorFor (reverb));
    for (int ch = 0; ch < 2; ++ch)
    {
        // Sample 0 and samples 1 to 999 stay at essentially zero, and the tail appears from sample
        // 1000 on.
        EXPECT_LT (std::abs (buffer.getSample (ch, 0)), 1e-7f);
        EXPECT_LT (buffer.getMagnitude (ch, 1, 1000), 1e-7f);
        EXPECT_GT (buffer.getMagnitude (ch, 1000, 3800), 0.01f);
    }
}

TEST (ReverbEffect, BlockLongerThanPreparedEqualsPreparedSizeChunks)
{
    // Plate at mix 0.6: one 1000-sample block on a reverb prepared for 256 must match chunks of
    // 256, 256, 256 and 232.
    const Settings settings { 0.7f, 2.0f, 0, 0, 0.6f };
    const auto input = test::makeSine (2, 1000, 1234.0, sampleRate);

    ReverbEffect whole;
    apply (whole, settings);
    prepare (whole, 256);
    auto wholeOutput = input;
    whole.process (wholeOutput);

    ReverbEffect chunked;
    apply (chunked, settings);
    prepare (chunked, 256);
    auto chunkedOutput = input;
    test::runInBlocks (chunkedOutput, { 256 }, test::processorFor (chunked));

    EXPECT_TRUE (test::bitIdentical (wholeOutput, chunkedOutput));
    // Shows the reverb actually changed the signal, so the match above is not a trivial pass.
    EXPECT_FALSE (test::bitIdentical (wholeOutput, input));
}

TEST (ReverbEffect, NonFiniteInputNeverReachesOtherSamplesAndTheReverbRecovers)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        SCOPED_TRACE (bad);
        ReverbEffect reverb;
        apply (reverb, atMix (0.8f));
        prepare (reverb, 256);

        // The engine is blown up from sample 100 on; its wet output counts as silence.
        auto buffer = test::makeSine (2, 2048, 500.0, sampleRate);
        buffer.setSample (0, 100, bad);
        reverb.process (buffer);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            if (i == 100)
                continue;
            ASSERT_TRUE (std::isfinite (buffer.getSample (0, i))) << i;
            ASSERT_TRUE (std::isfinite (buffer.getSample (1, i))) << i;
        }
        // The bad sample itself passes through as NaN or infinity.
        EXPECT_TRUE (std::isnan (buffer.getSample (0, 100)) || std::isinf (buffer.getSample (0, 100)));

        // After the block the reverb works again: an impulse gets its tail.
        auto response = test::impulseResponse (2, 9600, 256, test::processorFor (reverb));
        EXPECT_TRUE (test::allFinite (response));
        EXPECT_GT (response.getMagnitude (0, 2000, 7600), 0.01f);
    }
}

TEST (ReverbEffect, NonFiniteWetSampleLeavesTheScaledDrySample)
{
    // A right channel of NaN feeds the engine NaN throughout, so its left output is NaN as soon
    // as the tank has filled once (and silence before): the left channel is its dry part alone.
    ReverbEffect reverb;
    apply (reverb, atMix (0.5f));
    prepare (reverb, 1024);

    auto buffer = test::makeSine (2, 4096, 700.0, sampleRate);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), std::numeric_limits<float>::quiet_NaN(), 4096);
    const auto input = buffer;
    reverb.process (buffer);

    // Equal-power dry gain: at mix 0.5 this is cos(pi/4), about 0.7071, computed in float because
    // the comparison below is exact.
    const float dry = std::cos (0.5f * 1.5707964f);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i) * dry) << i;
        // The right channel keeps its NaN input.
        ASSERT_TRUE (std::isnan (buffer.getSample (1, i))) << i;
    }
}

TEST (ReverbEffect, MonoBufferRunsTheLeftEngineChannelAlone)
{
    // With (x, x) in stereo the engine's left input is twice the mono input, and at width 1 the
    // left output is the left tank alone: a mono buffer gets exactly half the stereo left channel.
    ReverbEffect mono, stereo;
    for (auto* reverb : { &mono, &stereo })
    {
        apply (*reverb, atMix (1.0f));
        prepare (*reverb);
    }
    const auto monoResponse = test::impulseResponse (1, 9600, 512, test::processorFor (mono));
    const auto stereoResponse = test::impulseResponse (2, 9600, 512, test::processorFor (stereo));

    // The engine's denormal guard rounds its state to about 1e-8, so the halves agree to that.
    const float peak = stereoResponse.getMagnitude (0, 0, 9600);
    ASSERT_GT (peak, 0.01f);
    // The tolerance scales with the stereo peak, so it is relative to the response level.
    for (int i = 1; i < 9600; ++i)
        ASSERT_NEAR (2.0f * monoResponse.getSample (0, i), stereoResponse.getSample (0, i), 1e-4f * peak) << i;
}

TEST (ReverbEffect, ChannelsAboveTheSecondAreUntouchedWhateverThePreparedChannelCount)
{
    // Even with one prepared channel, channels 0 and 1 both get reverb, and channels 2 and 3 must
    // match the input byte for byte.
    for (const juce::uint32 preparedChannels : { 1u, 2u, 4u })
    {
        SCOPED_TRACE (preparedChannels);
        ReverbEffect reverb;
        apply (reverb, atMix (1.0f));
        prepare (reverb, 512, preparedChannels);

        const auto input = test::makeSine (4, 4800, 220.0, sampleRate);
        auto buffer = input;
        test::runInBlocks (buffer, { 512 }, test::processorFor (reverb));

        EXPECT_TRUE (test::allFinite (buffer));
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_GT (buffer.getMagnitude (ch, 2000, 2800), 0.01f);
        for (int ch = 2; ch < 4; ++ch)
            EXPECT_EQ (std::memcmp (buffer.getReadPointer (ch), input.getReadPointer (ch), sizeof (float) * 4800), 0);
    }
}

TEST (ReverbEffect, LongerDecayGivesLongerTail)
{
    // Level of the impulse tail 1.5 s after the impulse, against its first half second.
    const auto tailLevel = [] (float decaySeconds) {
        ReverbEffect reverb;
        apply (reverb, { 0.5f, decaySeconds, 2, 1, 1.0f });
        prepare (reverb);
        const auto response = test::impulseResponse (2, (int) (2.0 * sampleRate), 512, test::processorFor (reverb));
        // The result is the difference in dB between late and early windows, so it does not depend
        // on the overall level of the response.
        return rmsDb (response, 0, (int) (1.5 * sampleRate), (int) (0.5 * sampleRate))
            - rmsDb (response, 0, 0, (int) (0.5 * sampleRate));
    };

    const auto shortTail = tailLevel (0.4f);
    const auto mediumTail = tailLevel (3.2f);
    const auto longTail = tailLevel (20.0f);
    // Each longer decay must keep at least 10 dB more late energy, and the 20 s tail must stay
    // above -30 dB.
    EXPECT_LT (shortTail, mediumTail - 10.0);
    EXPECT_LT (mediumTail, longTail - 10.0);
    EXPECT_GT (longTail, -30.0);
}

TEST (ReverbEffect, ResetClearsTheTail)
{
    ReverbEffect reverb;
    apply (reverb, atMix (1.0f));
    prepare (reverb);
    auto response = test::impulseResponse (2, 4800, 512, test::processorFor (reverb));
    ASSERT_GT (test::peakAbs (response), 0.01f);

    reverb.reset();
    juce::AudioBuffer<float> silence (2, 4800);
    silence.clear();
    test::runInBlocks (silence, { 512 }, test::processorFor (reverb));
    // After reset, silent input gives exactly zero, so none of the impulse's tail is left.
    EXPECT_EQ (test::peakAbs (silence), 0.0f);
}

TEST (ReverbEffect, ProcessAllocatesNothing)
{
    ReverbEffect reverb;
    apply (reverb, atMix (0.5f));
    prepare (reverb, 256);
    // Three channels and block sizes up to 1000 against a 256-sample preparation, plus a mono
    // buffer and the mix-0 path, all inside the counted span.
    auto buffer = test::makeSine (3, 3000, 440.0, sampleRate);
    juce::AudioBuffer<float> mono (1, 700);
    mono.clear();

    const std::vector<int> blockSizes { 256, 1, 1000, 77 };
    const auto process = test::processorFor (reverb);

    test::ScopedAllocationCounter allocations;
    test::runInBlocks (buffer, blockSizes, process);
    reverb.process (mono);
    reverb.mix = 0.0f;
    reverb.process (buffer);
    EXPECT_EQ (allocations.count(), 0u);
}
