#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AllocationCounter.h"
#include "DspTestHelpers.h"
#include "effects/RollEffect.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int capLen = 192001;  // 4 s + 1 at 48 kHz
constexpr int rampLength = 144; // 3 ms
constexpr int fadeLength = 96;  // 2 ms
constexpr float eighthAt120Bpm = 0.25f;
constexpr int eighthAt120BpmSamples = 12000;

using Expected = std::function<float (int channel, int index)>;

// Checks out[from, to) on every channel against `expected`, bit for bit.
::testing::AssertionResult matchesExactly (const juce::AudioBuffer<float>& out, int from, int to,
                                           const Expected& expected)
{
    for (int c = 0; c < out.getNumChannels(); ++c)
        for (int k = from; k < to; ++k)
            if (out.getSample (c, k) != expected (c, k))
                return ::testing::AssertionFailure() << "channel " << c << ", sample " << k << ": "
                                                     << out.getSample (c, k) << " instead of " << expected (c, k);
    return ::testing::AssertionSuccess();
}

// A prepared roll fed from one long stretch of noise, so that every sample it ever recorded can
// be named by its index in `input`.
class RollTest : public ::testing::Test
{
protected:
    void SetUp() override { roll.prepare (sampleRate, 2); }

    // Processes the next `numSamples` of `input` in blocks of varying size.
    juce::AudioBuffer<float> run (int numSamples)
    {
        juce::AudioBuffer<float> out (2, numSamples);
        for (int c = 0; c < 2; ++c)
            out.copyFrom (c, 0, input, c, cursor, numSamples);
        test::runInBlocks (out, { 512, 1, 77, 1031 }, test::processorFor (roll));
        cursor += numSamples;
        return out;
    }

    void engage (float seconds)
    {
        roll.lengthSeconds = seconds;
        roll.active = true;
    }

    // Back to idle with an empty capture, fed from the start of `input` again.
    void restart()
    {
        roll.active = false;
        roll.reset();
        cursor = 0;
    }

    float in (int c, int index) const { return input.getSample (c, index); }

    // The loop of `length` recorded samples ending at input index `end`, played at speed 1.
    Expected loopOf (int end, int length) const
    {
        return [this, end, length] (int c, int k) { return in (c, end - length + k % length); };
    }

    RollEffect roll;
    juce::AudioBuffer<float> input = test::makeNoise (2, 480000, 7);
    int cursor = 0;
};
} // namespace

TEST (RollLoopLength, RoundsToTheNearestSampleWithinOneSampleAndTheCapture)
{
    struct Case
    {
        float seconds;
        double rate;
        int expected;
    };
    const Case cases[] {
        { 0.25f, sampleRate, 12000 },
        { 6.0f, sampleRate, capLen },
        { 2.5f, 1.0, 2 },
        { 3.5f, 1.0, 4 },
        { 0.5f, 1.0, 1 },
        { 0.0f, sampleRate, 1 },
        { -1.0f, sampleRate, 1 },
        { std::nanf (""), sampleRate, 1 },
        { INFINITY, sampleRate, capLen },
    };
    for (const auto& c : cases)
        EXPECT_EQ (rollLoopLength (c.seconds, c.rate, capLen), c.expected) << c.seconds << " s at " << c.rate << " Hz";
}

TEST (RollRate, StepsBySemitonesAndHoldsExactlyAtTwoOctaves)
{
    double up = 1.0, down = 1.0;
    for (int pass = 1; pass <= 30; ++pass)
    {
        up = nextRollRate (up, false);
        down = nextRollRate (down, true);
        if (pass == 12)
        {
            EXPECT_NEAR (up, 2.0, 1e-12);
            EXPECT_NEAR (down, 0.5, 1e-12);
        }
        if (pass == 23)
        {
            EXPECT_LT (up, 4.0);
            EXPECT_GT (down, 0.25);
        }
        if (pass >= 24)
        {
            EXPECT_EQ (up, 4.0) << "pass " << pass;
            EXPECT_EQ (down, 0.25) << "pass " << pass;
        }
    }
}

TEST_F (RollTest, IdleLeavesTheInputBitIdenticalWhateverTheSettings)
{
    roll.pitchMode = true;
    roll.reverse = true;
    roll.speed = 0.5f;
    roll.lengthSeconds = 0.01f;
    const auto out = run (20000);

    EXPECT_TRUE (matchesExactly (out, 0, 20000, [this] (int c, int k) { return in (c, k); }));
}

TEST_F (RollTest, EngagingLoopsTheLastNoteLengthAfterALinearRamp)
{
    run (30000);
    engage (eighthAt120Bpm);
    const auto out = run (40000);
    const auto loop = loopOf (30000, eighthAt120BpmSamples);

    for (int k = 0; k < rampLength - 1; ++k)
    {
        const float g = (float) (k + 1) / rampLength;
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR (out.getSample (c, k), in (c, 30000 + k) * (1.0f - g) + loop (c, k) * g, 1e-5f) << k;
    }
    EXPECT_TRUE (matchesExactly (out, rampLength - 1, 40000, loop));
}

TEST_F (RollTest, SpeedStretchesThePeriodAndInterpolatesAcrossTheLoopEnd)
{
    run (30000);
    roll.speed = 1.5f;
    engage (eighthAt120Bpm);
    const auto out = run (30000);

    // 12000 samples at 1.5 per sample come round every 8000; even samples land on whole ones.
    EXPECT_TRUE (
        matchesExactly (out, rampLength, 22000, [&out] (int c, int k) { return out.getSample (c, k + 8000); }));
    for (int k = rampLength; k < 8000; k += 2)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ (out.getSample (c, k), in (c, 18000 + k * 3 / 2)) << k;

    // An odd length: the read at 11998.5 lies between the loop's last and first samples.
    restart();
    run (30000);
    const int oddLength = 11999;
    engage ((float) oddLength / (float) sampleRate);
    ASSERT_EQ (rollLoopLength (roll.lengthSeconds, sampleRate, capLen), oddLength);
    const auto wrapped = run (8000);
    for (int c = 0; c < 2; ++c)
    {
        const float last = in (c, 29999), first = in (c, 30000 - oddLength);
        EXPECT_EQ (wrapped.getSample (c, 7999), last + (first - last) * 0.5f);
    }
}

TEST_F (RollTest, RiseAndReverseHoldTheRateAtExactlyFourAndAQuarter)
{
    struct Case
    {
        bool reverse;
        int settledFrom, period;
    };
    // A 1200-sample loop: 24 passes take about 16,000 samples going up and 60,600 going down.
    const Case cases[] { { false, 20000, 300 }, { true, 70000, 4800 } };

    for (const auto& c : cases)
    {
        restart();
        run (5000);
        roll.pitchMode = true;
        roll.reverse = c.reverse;
        engage (0.025f);
        const auto out = run (c.settledFrom + 4 * c.period);

        // Bit-exact periodicity only holds once the step per sample is exactly 4 or 0.25.
        EXPECT_TRUE (matchesExactly (out, c.settledFrom, c.settledFrom + 3 * c.period, [&out, &c] (int ch, int k) {
            return out.getSample (ch, k + c.period);
        })) << (c.reverse ? "reverse" : "rise");
    }
}

TEST_F (RollTest, ANewLengthWhileRollingRecutsTheLoopWithAFadeIn)
{
    run (30000);
    engage (eighthAt120Bpm);
    run (20000);
    roll.lengthSeconds = eighthAt120Bpm / 2.0f;
    const auto out = run (10000);
    const auto loop = loopOf (30000, 6000);

    for (int k = 0; k < fadeLength; ++k)
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR (out.getSample (c, k), loop (c, k) * (float) k / fadeLength, 1e-6f) << k;
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    EXPECT_TRUE (matchesExactly (out, fadeLength, 10000, loop));
}

TEST_F (RollTest, ReleaseReturnsToTheInputAndRecordsFromItsFirstSample)
{
    run (30000);
    engage (eighthAt120Bpm);
    run (20000);

    roll.active = false;
    const auto released = run (5000);
    // The loop had played 20000 samples, so it stood 8000 into its 12000.
    EXPECT_NEAR (released.getSample (0, 0), in (0, 50000) / 144.0f + in (0, 26000) * (143.0f / 144.0f), 1e-6f);
    EXPECT_TRUE (matchesExactly (released, rampLength - 1, 5000, [this] (int c, int k) { return in (c, 50000 + k); }));
    const auto idle = run (3000);
    EXPECT_TRUE (matchesExactly (idle, 0, 3000, [this] (int c, int k) { return in (c, 55000 + k); }));

    // Nothing was recorded while rolling: the capture runs from input 30000 on straight into
    // the input from the release on.
    engage (eighthAt120Bpm);
    const auto again = run (12000);
    EXPECT_TRUE (matchesExactly (again, rampLength, 12000, [this] (int c, int k) {
        const int recorded = k < 4000 ? 26000 + k : 50000 + (k - 4000);
        return in (c, recorded);
    }));
}

TEST_F (RollTest, ALengthBeyondTheCaptureLoopsTheWholeCaptureFromItsOldestSample)
{
    run (240000);
    engage (6.0f); // "1/1" at 40 bpm
    const auto out = run (200000);

    EXPECT_TRUE (matchesExactly (out, rampLength, 200000, loopOf (240000, capLen)));
}

TEST_F (RollTest, ResetForgetsTheCapturedAudio)
{
    run (30000);
    roll.reset();
    run (6000);
    engage (eighthAt120Bpm);
    const auto out = run (12000);

    // The half of the loop recorded before the reset is silence now.
    EXPECT_TRUE (matchesExactly (out, rampLength, 12000,
                                 [this] (int c, int k) { return k < 6000 ? 0.0f : in (c, 30000 + k - 6000); }));
}

TEST_F (RollTest, ProcessingAllocatesNothing)
{
    juce::AudioBuffer<float> block (2, 512);
    const auto pass = [&] (int blocks) {
        for (int i = 0; i < blocks; ++i)
        {
            block.copyFrom (0, 0, input, 0, i * 512, 512);
            block.copyFrom (1, 0, input, 1, i * 512, 512);
            roll.process (block);
        }
    };

    test::ScopedAllocationCounter counter;
    pass (40);
    roll.pitchMode = true;
    engage (eighthAt120Bpm);
    pass (40);
    roll.lengthSeconds = 0.1f;
    pass (10);
    roll.active = false;
    pass (10);
    EXPECT_EQ (counter.count(), 0u);
}
