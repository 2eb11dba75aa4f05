/*
 * Tests the tape stop effect at two levels: the free curve and interpolation functions on their
 * own, and then a prepared `TapeStopEffect` fed through `run`, which processes a copy of each
 * block in blocks of several sizes. Most behaviour tests feed `runRamp`, a ramp whose sample
 * values encode their own input index, so an output sample shows where the effect's read was.
 * `stopAfter` and `startAfter` compute where the module should be after a given number of samples:
 * its progress, level and read distance. They repeat the module's float progress sum, so the
 * tolerances can stay below a sample. The `cursor` keeps the ramp counting across calls, so each
 * test's history is one continuous input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AllocationCounter.h"
#include "DspTestHelpers.h"
#include "effects/TapeStopEffect.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double halfPi = juce::MathConstants<double>::halfPi;
constexpr int stopSamples = 36000;  // 0.75 s
constexpr int startSamples = 14400; // 0.3 s
// A power of two, so index times scale and the division in `readIndex` are exact in float for
// every index these tests reach.
constexpr float rampScale = 1.0f / 1024.0f;

// A ramp whose value names its own sample index (channel 1 the negated index), so a read from
// the rings tells where it read from.
juce::AudioBuffer<float> makeRamp (int channels, int start, int numSamples)
{
    juce::AudioBuffer<float> buffer (channels, numSamples);
    // Channel 1 is negated so that a read that crosses channels cannot match channel 0 by chance.
    for (int c = 0; c < channels; ++c)
        for (int k = 0; k < numSamples; ++k)
            buffer.setSample (c, k, (c == 0 ? 1.0f : -1.0f) * (float) (start + k) * rampScale);
    return buffer;
}

class TapeStopTest : public ::testing::Test
{
protected:
    void SetUp() override { tape.prepare (sampleRate, 2); }

    // The block is taken by value and returned processed, so the caller's buffer stays as it was
    // and can serve as the reference.
    juce::AudioBuffer<float> run (juce::AudioBuffer<float> block)
    {
        test::runInBlocks (block, { 512, 3, 1000, 64 }, test::processorFor (tape));
        return block;
    }

    // Feeds the next `numSamples` of an endless ramp.
    juce::AudioBuffer<float> runRamp (int numSamples)
    {
        // Each ramp starts at `cursor`, so consecutive calls continue one ramp without a jump.
        auto out = run (makeRamp (2, cursor, numSamples));
        cursor += numSamples;
        return out;
    }

    // Where in the input a read at `level` came from, from a ramp output sample.
    static double readIndex (const juce::AudioBuffer<float>& out, int k, double level)
    {
        // Only channel 0 is used. Dividing out the level and the ramp scale gives back the input
        // index. For example, output 2.0 at level 0.5 means index 4096.
        return out.getSample (0, k) / level / rampScale;
    }

    TapeStopEffect tape;
    int cursor = 0;
};

struct CurvePoint
{
    // Progress on the curve from 0 to 1, the level it gives, and the read position moved since the
    // curve started, in samples.
    double progress, level, distance;
};

// Where a curve of `length` samples stands after `steps` steps: its progress and level, and the distance its
// read has covered with the speed taken at the start of each step. Progress is a float sum, as
// in the module; its rounding moves both by more than a sample's worth over a curve.
template <typename Speed, typename Level>
CurvePoint curveAfter (int steps, int length, Speed speedAt, Level levelAt)
{
    const float step = 1.0f / (float) length;
    float progress = 0.0f;
    double distance = 0.0;
    // Each step adds the speed at the progress before that step's increment. After `steps` steps
    // the distance therefore sums speeds at progress 0 through (steps − 1)·step.
    for (int j = 0; j < steps; ++j, progress += step)
        distance += speedAt ((double) progress);
    // The level is taken at the progress reached after the last step, not at the start of that
    // step.
    return { (double) progress, levelAt ((double) progress), distance };
}

CurvePoint stopAfter (int steps)
{
    // Stop speed falls as (1 − x)², and its level follows a quarter sine from 1 down to 0.
    return curveAfter (
        steps, stopSamples, [] (double x) { return (1.0 - x) * (1.0 - x); },
        [] (double x) { return std::sin ((1.0 - x) * halfPi); });
}

CurvePoint startAfter (int steps)
{
    // Start speed rises as 3x² − 2x³, a smoothstep from 0 to 1, and its level follows a quarter
    // sine from 0 up to 1.
    return curveAfter (
        steps, startSamples, [] (double x) { return (3.0 - 2.0 * x) * x * x; },
        [] (double x) { return std::sin (x * halfPi); });
}
} // namespace

TEST (TapeCurves, FollowTheirShapes)
{
    struct Case
    {
        float progress, stopSpeed, startSpeed, handover;
    };
    // Progress outside [0, 1] is clamped, as the −0.5 and 2.0 rows show. At 0.25 the stop speed is
    // 0.75² = 0.5625, and the start speed is (3 − 0.5)·0.0625 = 0.15625. The handover stays 0
    // through 0.9, is 0.5 at 0.95 and is 1 from 1 on.
    const Case cases[] {
        { -0.5f, 1.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.0f, 0.0f },    { 0.25f, 0.5625f, 0.15625f, 0.0f },
        { 0.5f, 0.25f, 0.5f, 0.0f }, { 0.9f, 0.01f, 0.972f, 0.0f }, { 0.95f, 0.0025f, 0.99275f, 0.5f },
        { 1.0f, 0.0f, 1.0f, 1.0f },  { 2.0f, 0.0f, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        const auto clamped = juce::jlimit (0.0, 1.0, (double) c.progress);
        EXPECT_NEAR (tapeStopSpeed (c.progress), c.stopSpeed, 1e-6) << c.progress;
        EXPECT_NEAR (tapeStartSpeed (c.progress), c.startSpeed, 1e-6) << c.progress;
        EXPECT_NEAR (tapeStartHandover (c.progress), c.handover, 1e-5) << c.progress;
        EXPECT_NEAR (tapeStopLevel (c.progress), std::sin ((1.0 - clamped) * halfPi), 1e-6) << c.progress;
        EXPECT_NEAR (tapeStartLevel (c.progress), std::sin (clamped * halfPi), 1e-6) << c.progress;
    }
}

TEST (TapeCatmullRom, PassesThroughItsPointsAndWrapsAroundTheRing)
{
    // The curve runs from the second point at t = 0 to the third point at t = 1. The t = 0 case is
    // exact.
    EXPECT_EQ (catmullRom (3.0f, -1.0f, 2.0f, 5.0f, 0.0f), -1.0f);
    EXPECT_FLOAT_EQ (catmullRom (3.0f, -1.0f, 2.0f, 5.0f, 1.0f), 2.0f);
    EXPECT_FLOAT_EQ (catmullRom (1.0f, 2.0f, 3.0f, 4.0f, 0.25f), 2.25f); // straight lines stay straight
    EXPECT_FLOAT_EQ (catmullRom (0.0f, 0.0f, 1.0f, 1.0f, 0.5f), 0.5f);   // a symmetric step halves

    float ring[16];
    for (int i = 0; i < 16; ++i)
        ring[i] = (float) (i * i);
    // Position 15.5 lies between ring[15] and ring[0]. Positions below zero or at the length and
    // above wrap modulo 16, so −0.5 and 31.5 land on the same spot.
    const float acrossTheEnd = catmullRom (ring[14], ring[15], ring[0], ring[1], 0.5f);
    EXPECT_EQ (readRingCatmullRom (ring, 16, 15.5), acrossTheEnd);
    EXPECT_EQ (readRingCatmullRom (ring, 16, -0.5), acrossTheEnd);
    EXPECT_EQ (readRingCatmullRom (ring, 16, 31.5), acrossTheEnd);
    // At a whole position the point before index 0 is ring[15].
    EXPECT_EQ (readRingCatmullRom (ring, 16, 0.0), catmullRom (ring[15], ring[0], ring[1], ring[2], 0.0f));
}

TEST_F (TapeStopTest, OffPassesTheInputBitIdentical)
{
    // The times are set away from their defaults to show they have no effect while the stop is
    // off.
    tape.stopTime = 2.0f;
    tape.startTime = 0.1f;
    const auto input = test::makeNoise (2, 20000, 3);
    EXPECT_TRUE (test::bitIdentical (run (input), input));
}

TEST_F (TapeStopTest, AStopFadesFromTheInputIntoARecordedReadAndEndsInExactSilence)
{
    // Fills the rings with audio from before the stop.
    run (test::makeNoise (2, 1000, 1));
    tape.stopActive = true;
    const auto input = test::makeNoise (2, 40000, 2);
    const auto out = run (input);

    // The first sample is all input: the 3 ms crossfade starts at zero.
    EXPECT_EQ (out.getSample (0, 0), input.getSample (0, 0));
    EXPECT_NE (out.getSample (0, 1), input.getSample (0, 1));

    // A float sum of 1/36000 steps reaches 1 on the 36,003rd sample, which is still on the curve.
    const int lastCurveSample = stopSamples + 2;
    for (int c = 0; c < 2; ++c)
    {
        // The 36,003rd sample is still on the curve, so it is nonzero, and exact silence only
        // starts one sample later.
        EXPECT_NE (out.getSample (c, lastCurveSample), 0.0f);
        for (int k = lastCurveSample + 1; k < 40000; ++k)
            ASSERT_EQ (out.getSample (c, k), 0.0f) << "channel " << c << ", sample " << k;
    }

    // Silent for as long as the stop is held.
    EXPECT_TRUE (test::bitIdentical (run (test::makeNoise (2, 30000, 4)), test::makeConstant (2, 30000, 0.0f)));
}

TEST_F (TapeStopTest, TheStopReadStartsTwoSamplesBehindOnTheRecordedInput)
{
    // Records input indices 0 to 9999, so the newest recorded index is 9999.
    runRamp (10000);
    tape.stopActive = true;
    const auto out = runRamp (2000);

    // The first 3 ms crossfade from the input into the read, which starts on the audio recorded
    // while the tape ran.
    for (int k : { 1, 2, 50, 143 })
    {
        const auto stop = stopAfter (k);
        // The crossfade weight grows from 0 to 1 over 3 ms, which is 144 samples. At k = 72
        // progress is about 72/36000 = 0.002, so e = 0.75·0.002/0.003 = 0.5.
        const double e = 0.75 * stop.progress / 0.003;
        // The read starts at index 9998. Catmull-Rom keeps straight lines straight, so a read of
        // the ramp gives its fractional position times the scale exactly.
        const double read = (10000 - 2 + stop.distance) * rampScale;
        // Blends the live input at index 10000 + k with the read scaled by the curve level.
        EXPECT_NEAR (out.getSample (0, k), (10000 + k) * rampScale * (1.0 - e) + read * stop.level * e, 1e-4) << k;
    }

    // Then the output is the read alone, at the stop's level.
    for (int k : { 144, 1000, 1999 })
    {
        const auto stop = stopAfter (k);
        // Stop level is nonzero over this range, so dividing it out recovers the read index within
        // a tenth of a sample.
        EXPECT_NEAR (readIndex (out, k, stop.level), 10000 - 2 + stop.distance, 0.1) << k;
    }
}

TEST_F (TapeStopTest, AStopStretchesThePeriodOfASineAsTheSpeedFalls)
{
    // A 1 kHz sine at 48 kHz has a period of exactly 48 samples.
    run (test::makeSine (2, 4800, 1000.0, sampleRate));
    tape.stopActive = true;
    auto input = test::makeSine (2, 4800 + stopSamples, 1000.0, sampleRate);
    // This buffer refers to the input's data from sample 4800 on without copying, so the stop sees
    // a phase-continuous continuation of the sine.
    const auto out = run (juce::AudioBuffer<float> (input.getArrayOfWritePointers(), 2, 4800, stopSamples));

    // Returns the linearly interpolated position of the next rising zero crossing after `from`, or
    // −1 if none is found.
    const auto risingZeroAfter = [&out] (int from) {
        for (int k = from + 1; k < out.getNumSamples(); ++k)
        {
            const float a = out.getSample (0, k - 1), b = out.getSample (0, k);
            if (a < 0.0f && b >= 0.0f)
                return k - 1 + a / (a - b);
        }
        return -1.0f;
    };

    for (double progress : { 0.25, 0.5, 0.75 })
    {
        const float t1 = risingZeroAfter ((int) (progress * stopSamples));
        // Searching from the ceiling of t1 keeps the same crossing from being found twice.
        const float t2 = risingZeroAfter ((int) std::ceil (t1));
        ASSERT_GT (t1, 0.0f);
        ASSERT_GT (t2, 0.0f);
        // The stop speed (1 − x)² at the midpoint between the two crossings stands for the speed
        // over that period.
        const double speed = std::pow (1.0 - 0.5 * (t1 + t2) / stopSamples, 2.0);
        // A period stretched by 1/speed times speed gives back 48 samples, which is one period of
        // the 1 kHz input.
        EXPECT_NEAR ((t2 - t1) * speed / 48.0, 1.0, 0.01) << "at progress " << progress;
    }
}

TEST_F (TapeStopTest, AStartSpinsUpFromSilenceAndHandsBackToTheExactInput)
{
    run (test::makeNoise (2, 1000, 1));
    tape.stopActive = true;
    run (test::makeNoise (2, 40000, 2));

    tape.stopActive = false;
    const auto input = test::makeNoise (2, 20000, 3);
    const auto out = run (input);

    // At the start of the curve both speed and level are 0.
    EXPECT_EQ (out.getSample (0, 0), 0.0f); // speed 0 and level 0
    // A float sum of 1/14400 steps lasts 14,401 samples; the last still blends.
    const int firstInputSample = startSamples + 1;
    EXPECT_NE (out.getSample (0, firstInputSample - 1), input.getSample (0, firstInputSample - 1));
    for (int c = 0; c < 2; ++c)
        for (int k = firstInputSample; k < 20000; ++k)
            ASSERT_EQ (out.getSample (c, k), input.getSample (c, k)) << "channel " << c << ", sample " << k;
}

TEST_F (TapeStopTest, SwitchingOffMidStopStartsFromWhereTheReadHadGot)
{
    runRamp (10000);
    tape.stopActive = true;
    // Stops at 18000 samples into the curve, so the read has not yet come to rest.
    runRamp (stopSamples / 2);

    tape.stopActive = false;
    const auto out = runRamp (startSamples);

    // The start curve begins at level 0, even though the read had moved on.
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    // The start read continues from the point the stop read had reached, not from the newest
    // input.
    const double readAtSwitch = 10000 - 2 + stopAfter (stopSamples / 2).distance;
    for (int k : { startSamples / 4, startSamples / 2, startSamples * 8 / 10 })
    {
        const auto start = startAfter (k);
        EXPECT_NEAR (readIndex (out, k, start.level), readAtSwitch + start.distance, 0.1) << k;
    }
}

TEST_F (TapeStopTest, SwitchingOnMidStartRestartsTheStopFromTheNewestInput)
{
    // A full stop followed by half a start leaves the effect in the middle of the start curve.
    runRamp (1000);
    tape.stopActive = true;
    runRamp (40000);
    tape.stopActive = false;
    runRamp (startSamples / 2);

    tape.stopActive = true;
    // The index of the first sample after the switch. The restarted stop reads from two behind
    // this index.
    const int restart = cursor;
    const auto input = makeRamp (2, cursor, 2000);
    const auto out = runRamp (2000);

    // The new stop's crossfade begins fully on the input, as it does from idle.
    EXPECT_EQ (out.getSample (0, 0), input.getSample (0, 0));
    for (int k : { 500, 1999 })
    {
        const auto stop = stopAfter (k);
        EXPECT_NEAR (readIndex (out, k, stop.level), restart - 2 + stop.distance, 0.1) << k;
    }
}

TEST (TapeStopChannels, OnlyTheHandledChannelsAreTouched)
{
    struct Case
    {
        int prepared, block, handled;
    };
    // Handled channels are the fewer of the prepared and the block channels. In { 2, 3, 2 } the
    // third block channel must come through unchanged.
    const Case cases[] { { 2, 1, 1 }, { 2, 3, 2 }, { 1, 2, 1 } };

    for (const auto& c : cases)
    {
        TapeStopEffect tape;
        tape.prepare (sampleRate, c.prepared);
        tape.stopActive = true;
        const auto input = test::makeNoise (c.block, 40000, 5);
        auto out = input;
        test::runInBlocks (out, { 512 }, test::processorFor (tape));

        for (int ch = 0; ch < c.block; ++ch)
        {
            const bool handled = ch < c.handled;
            bool silentAtTheEnd = true, untouched = true;
            for (int k = 0; k < 40000; ++k)
            {
                untouched = untouched && out.getSample (ch, k) == input.getSample (ch, k);
                // Samples up to the end of the stop curve are not required to be silent.
                silentAtTheEnd = silentAtTheEnd && (k <= stopSamples + 2 || out.getSample (ch, k) == 0.0f);
            }
            EXPECT_EQ (silentAtTheEnd, handled)
                << c.prepared << " prepared, block of " << c.block << ", channel " << ch;
            EXPECT_EQ (untouched, ! handled) << c.prepared << " prepared, block of " << c.block << ", channel " << ch;
        }
    }
}

TEST_F (TapeStopTest, ProcessingAllocatesNothing)
{
    // The same block is processed in place over and over, because only allocations are being
    // counted here.
    juce::AudioBuffer<float> block = test::makeNoise (2, 512, 6);
    const auto pass = [&] (int blocks) {
        for (int i = 0; i < blocks; ++i)
            tape.process (block);
    };

    // Covers a full stop, a start, a stop that restarts mid-start, and a final start, all inside
    // the counted scope.
    test::ScopedAllocationCounter counter;
    pass (10);
    tape.stopActive = true;
    pass (80);
    tape.stopActive = false;
    pass (10);
    tape.stopActive = true;
    pass (10);
    tape.stopActive = false;
    pass (40);
    EXPECT_EQ (counter.count(), 0u);
}
