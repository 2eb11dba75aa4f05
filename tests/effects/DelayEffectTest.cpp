/*
 * Exercises DelayEffect and the free functions that shape its feedback, place its filter corners
 * and turn seconds into a clamped delay in samples. Each test fills Settings, copies them into the
 * effect's public fields with apply, prepares it, then pushes impulses, sines or ramps through
 * test::runInBlocks, often with odd block sizes so that results must not depend on how audio is
 * split. Fully wet ramps turn the output into a direct readout of the read delay through
 * readDelay, which the glide and wow tests rely on. Some tests rewrite the fields between blocks
 * from inside the processing lambda.
 */
#include "effects/DelayEffect.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "DspTestHelpers.h"

namespace
{
// The rate every helper defaults to; the expected sample positions below are computed at it.
constexpr double rate = 48000.0;
// With the default 0.375 s of Settings, a sample at n is first repeated at n + 18000.
constexpr int dottedEighth = 18000; // "1/8 D" at 120 bpm: 0.75 x 0.5 s at 48 kHz

// The defaults give one fully wet repeat: no feedback, mix 1, and character 0, which the shaping
// cases treat as Clean.
struct Settings
{
    float seconds = 0.375f;
    float feedback = 0.0f;
    float mix = 1.0f;
    float tone = 0.75f;
    bool pingPong = false;
    int character = 0;
};

// Copies every field into the effect's public members; also usable between process calls, as the
// allocation test does.
void apply (DelayEffect& delay, const Settings& s)
{
    delay.delaySeconds = s.seconds;
    delay.feedback = s.feedback;
    delay.mix = s.mix;
    delay.tone = s.tone;
    delay.pingPong = s.pingPong;
    delay.character = s.character;
}

// Writes the parameters first, then prepares with a 512-sample maximum block and the given channel
// count.
void prepare (DelayEffect& delay, const Settings& s, double sampleRate = rate, int channels = 2)
{
    apply (delay, s);
    delay.prepare ({ sampleRate, 512, (juce::uint32) channels });
}

// A linear ramp survives linear interpolation exactly, so for a ramp x[n] = n played fully wet
// the read delay at sample n is n - output[n].
juce::AudioBuffer<float> makeRamp (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, (float) i);
    return buffer;
}

// Only meaningful on fully wet ramp output where the read lands inside the ramp: an output of
// 17000 at n = 35000 means a delay of 18000.
double readDelay (const juce::AudioBuffer<float>& rampOutput, int channel, int n)
{
    return n - rampOutput.getSample (channel, n);
}

// Wraps samples start to start + length of one channel in a single-channel AudioBuffer that refers
// to the same memory instead of copying it, so the peak covers just that window.
float channelPeak (juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    const juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers() + channel, 1, start, length);
    return test::peakAbs (view);
}

} // namespace

TEST (DelayFeedbackShaping, MapsValuesPerCharacter)
{
    struct Case
    {
        int character;
        float v, expected, tolerance;
    };
    // Characters outside 0..2 fall to the nearer end: -1 acts as Clean, 7 as Lo-Fi. Lo-Fi results
    // are exact multiples of 1/2048 with zero tolerance, so a value under half a step, such as
    // 1e-4, must come out as exactly 0.
    const Case cases[] = {
        { 0, 0.7f, 0.7f, 0.0f },              // Clean is linear...
        { 0, -3.0f, -3.0f, 0.0f },            // ...and unbounded
        { -1, 0.7f, 0.7f, 0.0f },             // below the range: Clean
        { 1, 1.0e-4f, 1.5445e-4f, 1.0e-8f },  // Tape's small-signal gain drive / tanh (drive)
        { 1, 20.0f, 1.1441f, 1.0e-4f },       // its ceiling 1 / tanh (1.35)
        { 1, -20.0f, -1.1441f, 1.0e-4f },     //
        { 2, 1.0e-4f, 0.0f, 0.0f },           // Lo-Fi: below half a step rounds to silence
        { 2, 0.1f, 419.0f / 2048, 0.0f },     // tanh (0.2) / tanh (2) = 0.20474, on the step grid
        { 2, 20.0f, 2124.0f / 2048, 0.0f },   // ceiling 1 / tanh (2) = 1.03731, rounded down a step
        { 2, -20.0f, -2124.0f / 2048, 0.0f }, //
        { 7, 20.0f, 2124.0f / 2048, 0.0f },   // above the range: Lo-Fi
    };
    for (const auto& c : cases)
        EXPECT_NEAR (shapeDelayFeedback (c.v, delayCharacter (c.character)), c.expected, c.tolerance)
            << "character " << c.character << ", v " << c.v;
}

// Sweeps v from -3 to 3 in steps of 0.001 for the two saturating characters and requires each
// output to lie inside plus or minus 1 / tanh (drive), never fall below the previous one, and be
// exactly odd.
TEST (DelayFeedbackShaping, SaturatedCurvesAreOddMonotonicAndBounded)
{
    for (int index : { 1, 2 })
    {
        const auto character = delayCharacter (index);
        const auto ceiling = 1.0f / std::tanh (character.drive);
        // Starting at the lower bound lets the first monotonic check pass for any in-range value.
        float previous = -ceiling;
        for (float v = -3.0f; v <= 3.0f; v += 0.001f)
        {
            const auto w = shapeDelayFeedback (v, character);
            ASSERT_LE (std::abs (w), ceiling) << index << " at " << v;
            ASSERT_GE (w, previous) << index << " at " << v;
            ASSERT_EQ (shapeDelayFeedback (-v, character), -w) << index << " at " << v;
            if (index == 2)
            {
                // w x 2048 equals its own rounding only when w lies on a multiple of 1/2048.
                ASSERT_EQ (w * 2048.0f, std::round (w * 2048.0f)) << "off the 1/2048 grid at " << v;
            }
            previous = w;
        }
    }
}

TEST (DelayFeedbackFilters, CornersFollowToneAndCharacter)
{
    struct Case
    {
        float tone;
        int character;
        float lowpassHz, highpassHz;
    };
    // Tone is held to 0..1 before use: -1 and NaN give the corners of tone 0, 3 gives those of
    // tone 1. The low-pass corner depends on the character (Lo-Fi reaches 5600 Hz at tone 0.75
    // where Clean reaches 11518 Hz, and Tape tops out at 10500 Hz), while the high-pass corner
    // takes only the tone.
    const Case cases[] = {
        { 0.0f, 0, 2200.0f, 245.0f }, { 0.75f, 0, 11518.0f, 80.0f },
        { 1.0f, 0, 20000.0f, 25.0f }, { 0.5f, 1, 6633.2f, 135.0f }, // Tape's cap lies above
        { 1.0f, 1, 10500.0f, 25.0f }, { 0.0f, 2, 2200.0f, 245.0f },
        { 0.75f, 2, 5600.0f, 80.0f }, { -1.0f, 0, 2200.0f, 245.0f },
        { 3.0f, 0, 20000.0f, 25.0f }, { std::numeric_limits<float>::quiet_NaN(), 0, 2200.0f, 245.0f },
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR (delayFeedbackLowpassHz (c.tone, delayCharacter (c.character)), c.lowpassHz, 1.0f)
            << "tone " << c.tone << ", character " << c.character;
        EXPECT_NEAR (delayFeedbackHighpassHz (c.tone), c.highpassHz, 1.0e-3f) << "tone " << c.tone;
    }
}

TEST (DelayTarget, StaysInsideTheLine)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float seconds;
        double sampleRate;
        float expected;
    };
    // Seconds times the rate, kept between 1 sample and 383998, just under the 8 s x 48000 =
    // 384000 samples of the line: 12 s and infinity hit the top, while zero, negatives, tiny
    // values and NaN hit the floor of 1. Fractions survive, as 44100 / 48 = 918.75 shows.
    const Case cases[] = {
        { 0.375f, 48000.0, 18000.0f },
        { 6.0f, 44100.0, 264600.0f },       // "1/1" at 40 bpm
        { 1.0f / 48.0f, 44100.0, 918.75f }, // "1/32 T" at 240 bpm
        { 12.0f, 48000.0, 383998.0f },      // "1/1" at 20 bpm: past the 8-second line
        { inf, 48000.0, 383998.0f },        //
        { 1.0e-6f, 48000.0, 1.0f },         //
        { 0.0f, 48000.0, 1.0f },            //
        { -1.0f, 48000.0, 1.0f },           //
        { std::numeric_limits<float>::quiet_NaN(), 48000.0, 1.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (delayTargetSamples (c.seconds, c.sampleRate), c.expected)
            << c.seconds << " s at " << c.sampleRate << " Hz";
}

TEST (DelayEffect, FirstRepeatIsTheUnfilteredImpulse)
{
    struct Case
    {
        float tone;
        std::vector<int> blocks;
    };
    // Each case splits the same audio into a different pattern of block sizes; the repeat must
    // arrive at sample 18000 with exactly the impulse's level 1 whatever the tone.
    const Case cases[] = {
        { 0.75f, { 512 } },
        { 0.0f, { 1, 7, 512, 33 } },
        { 1.0f, { 64 } },
    };
    for (const auto& c : cases)
    {
        DelayEffect delay;
        Settings settings;
        settings.tone = c.tone;
        prepare (delay, settings);

        auto out = test::makeImpulse (2, dottedEighth + 2000);
        test::runInBlocks (out, c.blocks, test::processorFor (delay));

        for (int ch = 0; ch < 2; ++ch)
        {
            // Once checked, the peak is zeroed so that the final check can require everything else
            // in both channels to stay below 1e-6.
            EXPECT_EQ (test::peakIndex (out, ch), dottedEighth) << "tone " << c.tone;
            EXPECT_FLOAT_EQ (out.getSample (ch, dottedEighth), 1.0f);
            out.setSample (ch, dottedEighth, 0.0f);
        }
        EXPECT_LT (test::peakAbs (out), 1.0e-6f) << "tone " << c.tone << ": more than one peak";
    }
}

TEST (DelayEffect, RepeatsDecayByFeedbackThroughTheTone)
{
    // Each repeat is the previous one through feedback x one-pole low-pass x DC blocker; the
    // expected gains are those of one-pole filters at the tone's corners (2200/245 Hz at tone 0,
    // 20000/25 Hz at tone 1), times the feedback of 0.5.
    struct Case
    {
        float tone;
        double frequency, passGain;
    };
    // Tone 0 cuts both ends hard, so 100 Hz and 8 kHz lose far more per repeat than 1 kHz; at tone
    // 1 all three stay near the bare feedback of 0.5.
    const Case cases[] = {
        { 0.0f, 100.0, 0.1918 },  { 0.0f, 1000.0, 0.44955 }, { 0.0f, 8000.0, 0.14098 },
        { 1.0f, 100.0, 0.48586 }, { 1.0f, 1000.0, 0.5003 },  { 1.0f, 8000.0, 0.48083 },
    };
    constexpr int window = 4096;
    for (const auto tone : { 0.0f, 1.0f })
    {
        DelayEffect delay;
        Settings settings;
        settings.tone = tone;
        settings.feedback = 0.5f;
        prepare (delay, settings);
        const auto out = test::impulseResponse (2, 4 * dottedEighth, 480, test::processorFor (delay));

        // Repeat k must start exactly at k x 18000: silent one sample before, clearly present on
        // that sample.
        for (int k = 1; k <= 3; ++k)
        {
            EXPECT_LT (std::abs (out.getSample (0, k * dottedEighth - 1)), 1.0e-6f) << "repeat " << k << " early";
            EXPECT_GT (std::abs (out.getSample (0, k * dottedEighth)), 0.01f) << "repeat " << k << " missing";
        }

        for (const auto& c : cases)
        {
            if (c.tone != tone)
                continue;
            // Dividing repeat k + 1 by repeat k cancels the level of the first repeat, so the
            // ratio is one trip round the loop; it must match within 1 %.
            for (int k = 1; k <= 2; ++k)
            {
                const auto earlier = test::amplitudeAt (out, 0, k * dottedEighth, window, c.frequency, rate);
                const auto later = test::amplitudeAt (out, 0, (k + 1) * dottedEighth, window, c.frequency, rate);
                EXPECT_NEAR (later / earlier, c.passGain, 0.01 * c.passGain)
                    << "repeat " << k + 1 << " at " << c.frequency << " Hz, tone " << tone;
            }
        }
    }
}

TEST (DelayEffect, PingPongAlternatesTheRepeats)
{
    struct Case
    {
        bool pingPong;
        std::string sides; // the channel of repeats 1, 2 and 3
    };
    // Ping-pong sends repeat 1 to the left, 2 to the right and 3 back to the left; without it
    // every repeat stays on the left.
    const Case cases[] = { { true, "LRL" }, { false, "LLL" } };
    for (const auto& c : cases)
    {
        DelayEffect delay;
        Settings settings;
        settings.feedback = 0.5f;
        settings.tone = 1.0f;
        settings.pingPong = c.pingPong;
        prepare (delay, settings);

        juce::AudioBuffer<float> out (2, 4 * dottedEighth);
        out.clear();
        // The impulse goes into the left channel only, so the right channel stays silent unless
        // the repeats cross over.
        out.setSample (0, 0, 1.0f);
        test::runInBlocks (out, { 512 }, test::processorFor (delay));

        for (int k = 1; k <= 3; ++k)
        {
            const int heard = c.sides[(size_t) k - 1] == 'L' ? 0 : 1;
            // Each window starts 100 samples before repeat k and spans one delay, so it holds that
            // repeat and none of the next; the opposite channel must stay below 1e-6 in it.
            const auto start = k * dottedEighth - 100;
            EXPECT_GT (channelPeak (out, heard, start, dottedEighth), 0.1f) << "repeat " << k;
            EXPECT_LT (channelPeak (out, 1 - heard, start, dottedEighth), 1.0e-6f) << "repeat " << k;
        }
    }
}

TEST (DelayEffect, PingPongOnAMonoBufferChangesNothing)
{
    // Runs the same mono impulse response with ping-pong off and on and requires identical bits;
    // the peak check stops two silent outputs from passing.
    std::vector<juce::AudioBuffer<float>> outputs;
    for (const bool pingPong : { false, true })
    {
        DelayEffect delay;
        Settings settings;
        settings.feedback = 0.7f;
        settings.pingPong = pingPong;
        prepare (delay, settings, rate, 1);
        outputs.push_back (test::impulseResponse (1, 3 * dottedEighth, 512, test::processorFor (delay)));
    }
    EXPECT_GT (test::peakAbs (outputs[0]), 0.5f);
    EXPECT_TRUE (test::bitIdentical (outputs[0], outputs[1]));
}

TEST (DelayEffect, MixZeroPassesAudioUntouchedWhileTheLineRecords)
{
    // The echo replays the last 18000 recorded samples, starting at input sample 6000. The second
    // repeat of the first recorded sample would arrive at 2 x 18000 = 36000, which is 12000 into
    // the echo, so playback stops just before it.
    constexpr int recorded = 24000;
    constexpr int played = 12000; // shorter than a second repeat's arrival
    for (int character : { 0, 1, 2 })
    {
        DelayEffect delay;
        Settings settings;
        settings.feedback = 0.6f;
        settings.mix = 0.0f;
        settings.character = character;
        prepare (delay, settings);

        const auto input = test::makeSine (2, recorded, 440.0, rate);
        auto out = input;
        test::runInBlocks (out, { 1, 7, 512, 33 }, test::processorFor (delay));
        // At mix 0 the output must be the input bit for bit for every character, even though the
        // line keeps recording.
        EXPECT_TRUE (test::bitIdentical (out, input)) << "character " << character;

        // Switching to fully wet and feeding silence leaves nothing in the output but what was
        // recorded.
        delay.mix = 1.0f;
        juce::AudioBuffer<float> echo (2, played);
        echo.clear();
        test::runInBlocks (echo, { 512 }, test::processorFor (delay));

        if (character == 0)
        {
            // Clean has no wow, so echo sample i must equal input sample 24000 - 18000 + i.
            for (int i = 0; i < played; ++i)
                ASSERT_NEAR (echo.getSample (0, i), input.getSample (0, recorded - dottedEighth + i), 1.0e-6f)
                    << "echo sample " << i;
        }
        else
        {
            // The wow moves the reads by up to 60 samples, so the edges may reach past the
            // recording; in between, the echo has the recorded sine's level.
            const juce::AudioBuffer<float> inner (echo.getArrayOfWritePointers(), 2, 100, played - 200);
            EXPECT_NEAR (test::peakAbs (inner), 0.5f, 0.005f) << "character " << character;
        }
    }
}

TEST (DelayEffect, ChangesOfDelayTimeGlideOver35Milliseconds)
{
    // The host tempo jitters in the last bit: that must not restart the glide every block.
    constexpr int settled = 24000;
    constexpr int glide = 1680; // floor (0.035 x 48000)
    for (const bool jitter : { false, true })
    {
        DelayEffect delay;
        prepare (delay, {});

        int processed = 0, blockIndex = 0;
        // Long enough for the 24000 settled samples plus 4000 samples of glide and what follows
        // it.
        auto out = makeRamp (2, settled + 4000);
        // 240-sample blocks put the change to 0.25 s exactly on a block boundary, at the start of
        // block 100; with jitter, every odd block asks for one float step above the time.
        test::runInBlocks (out, { 240 }, [&] (juce::AudioBuffer<float>& block) {
            const auto seconds = processed < settled ? 0.375f : 0.25f;
            const bool nudge = jitter && (blockIndex++ % 2) == 1;
            delay.delaySeconds = nudge ? std::nextafter (seconds, 1.0f) : seconds;
            delay.process (block);
            processed += block.getNumSamples();
        });

        // A straight line from 18000 to 12000 samples, landing on the 1680th sample. The ramp
        // accumulates in single precision, so mid-way it may stray by a sample or so.
        for (int k = 0; k < 4000; ++k)
        {
            // The delay after k + 1 samples of glide is 18000 - 6000 x (k + 1) / 1680, so k = 0
            // gives about 17996.4 and k = 1679 reaches 12000, which is held from there on.
            const auto expected = std::max (12000.0, 18000.0 - 6000.0 * (k + 1) / glide);
            // The tolerance is 2 samples during the glide and 0.02 from its last sample on.
            ASSERT_NEAR (readDelay (out, 0, settled + k), expected, k < glide - 1 ? 2.0 : 0.02)
                << (jitter ? "jittering tempo" : "steady tempo") << ", sample " << k << " of the glide";
        }
    }
}

TEST (DelayEffect, WowSwingsTheChannelsApartPerCharacter)
{
    // The channels read at d + wow and d - wow, so half their difference is the wow itself:
    // depth x sin (rate x t). The LFO also runs under "Clean", so a later switch to "Tape"
    // picks up the running phase.
    struct Case
    {
        int before, after, switchAt;
        double depthSamples, radPerSecond;
    };
    // Clean has zero depth; the last case runs Clean for 24000 samples, then Tape, and expects the
    // sine to continue from time 0 rather than from the switch.
    const Case cases[] = {
        { 0, 0, 0, 0.0, 0.0 },
        { 1, 1, 0, 60.0, 1.4451327 }, // 1.25 ms at 0.23 Hz
        { 2, 2, 0, 21.6, 3.4557521 }, // 0.45 ms at 0.55 Hz
        { 0, 1, 24000, 60.0, 1.4451327 },
    };
    constexpr int length = 96000;
    for (const auto& c : cases)
    {
        DelayEffect delay;
        Settings settings;
        settings.character = c.before;
        prepare (delay, settings);

        int processed = 0;
        auto out = makeRamp (2, length);
        // The character is written before each 480-sample block, so the switch at 24000 lands on a
        // block boundary, at block 50.
        test::runInBlocks (out, { 480 }, [&] (juce::AudioBuffer<float>& block) {
            delay.character = processed < c.switchAt ? c.before : c.after;
            delay.process (block);
            processed += block.getNumSamples();
        });

        // Checks every 4000 samples from 20000 or from the switch, late enough that reads at 18000
        // plus or minus 60 samples fall inside the ramp.
        for (int n = std::max (20000, c.switchAt); n < length; n += 4000)
        {
            const auto dL = readDelay (out, 0, n), dR = readDelay (out, 1, n);
            // The mean of the two channels must stay on the nominal 18000, so the wow only moves
            // them in opposite directions.
            EXPECT_NEAR ((dL + dR) / 2, dottedEighth, 0.02) << "sample " << n;
            EXPECT_NEAR ((dL - dR) / 2, c.depthSamples * std::sin (c.radPerSecond * n / rate), 0.1)
                << "character " << c.after << ", sample " << n;
        }
    }
}

TEST (DelayEffect, SaturatedFeedbackStaysBoundedAndCleanDecays)
{
    // A 4800-sample burst goes into a 2400-sample line (0.05 s at 48 kHz), followed by silence up
    // to 240000 samples, which is 100 passes of the loop.
    constexpr int burst = 4800, delayLength = 2400, total = 240000;
    for (int character : { 0, 1, 2 })
    {
        DelayEffect delay;
        Settings settings;
        settings.seconds = 0.05f;
        settings.feedback = 0.95f;
        settings.tone = 1.0f;
        settings.character = character;
        prepare (delay, settings);

        auto out = test::makeSine (2, total, 1000.0, rate, 4.0f);
        // Clears everything after the burst, so the line receives nothing new from then on.
        for (int ch = 0; ch < 2; ++ch)
            out.clear (ch, burst, total - burst);
        test::runInBlocks (out, { 512 }, test::processorFor (delay));
        ASSERT_TRUE (test::allFinite (out)) << "character " << character;

        // From here on the output reads only values that have gone round the loop at least once:
        // 4800 + 2400, plus a 100-sample margin.
        const int tailStart = burst + delayLength + 100;
        juce::AudioBuffer<float> tail (out.getArrayOfWritePointers(), 2, tailStart, total - tailStart);
        // pass (i) is a view, not a copy, of samples i x 2400 up to (i + 1) x 2400; the last one
        // is pass 99.
        const auto pass = [&] (int index) {
            return juce::AudioBuffer<float> (out.getArrayOfWritePointers(), 2, index * delayLength, delayLength);
        };
        const auto lastPass = pass (total / delayLength - 1);
        if (character == 0)
        {
            // A linear loop: each pass loses the feedback's 0.95 (the filters pass 1 kHz whole).
            const auto ratio = pass (90).getRMSLevel (0, 0, delayLength) / pass (10).getRMSLevel (0, 0, delayLength);
            // Pass 90 over pass 10 spans 80 trips round the loop, so its 80th root is the gain of
            // one trip.
            EXPECT_NEAR (std::pow (ratio, 1.0f / 80.0f), 0.95f, 0.002f);
        }
        else
        {
            // Every value fed back is below 1 / tanh (drive); after the burst the line holds
            // nothing else. The loop gain above 1 keeps the repeats near that ceiling.
            const auto ceiling = 1.0f / std::tanh (delayCharacter (character).drive);
            EXPECT_LE (test::peakAbs (tail), ceiling) << "character " << character;
            EXPECT_GT (test::peakAbs (lastPass), 0.5f * ceiling) << "character " << character;
        }
    }
}

TEST (DelayEffect, LongestDelaysFitTheLine)
{
    struct Case
    {
        double firstRate, sampleRate;
        float seconds;
        int peakAt;
        float peak;
    };
    // The 96 kHz case first prepares at 44.1 kHz, so the line holds 6 s x 96000 = 576000 samples
    // only if the second prepare makes room. At 1/48 s and 44.1 kHz the delay is 918.75 samples:
    // sample 919 reads position 0.25 between the impulse and its silent neighbour, giving 0.75,
    // and sample 918 gets the remaining 0.25.
    const Case cases[] = {
        { 44100.0, 44100.0, 6.0f, 264600, 1.0f },       // "1/1" at 40 bpm
        { 44100.0, 96000.0, 6.0f, 576000, 1.0f },       // prepared again at a higher rate
        { 48000.0, 48000.0, 12.0f, 383998, 1.0f },      // 20 bpm: held at the line's end
        { 44100.0, 44100.0, 1.0f / 48.0f, 919, 0.75f }, // 918.75 samples, interpolated
    };
    for (const auto& c : cases)
    {
        DelayEffect delay;
        Settings settings;
        settings.seconds = c.seconds;
        prepare (delay, settings, c.firstRate);
        // Prepares a second time at the case's rate, with the parameters left as first set.
        delay.prepare ({ c.sampleRate, 512, 2 });

        const auto out = test::impulseResponse (2, c.peakAt + 100, 512, test::processorFor (delay));
        EXPECT_EQ (test::peakIndex (out, 0), c.peakAt) << c.seconds << " s at " << c.sampleRate;
        EXPECT_NEAR (out.getSample (0, c.peakAt), c.peak, 1.0e-6f);
    }
}

TEST (DelayEffect, ResetAndPrepareClearTheLoopButKeepTheTime)
{
    struct Case
    {
        double reprepareRate; // 0: reset only
        int peakAt;
    };
    // 0.5 s is 24000 samples at 48 kHz and 22050 at 44.1 kHz, so re-preparing must convert the
    // kept seconds at the new rate.
    const Case cases[] = { { 0.0, 24000 }, { 44100.0, 22050 } };
    for (const auto& c : cases)
    {
        DelayEffect delay;
        Settings settings;
        settings.seconds = 0.5f;
        settings.feedback = 0.8f;
        settings.character = 1;
        prepare (delay, settings);

        auto noisy = test::makeSine (2, 30000, 300.0, rate);
        // Fills the line and the loop with a 300 Hz sine at feedback 0.8 under Tape, so stale
        // repeats would show if reset or prepare left any behind.
        test::runInBlocks (noisy, { 512 }, test::processorFor (delay));

        if (c.reprepareRate > 0.0)
            delay.prepare ({ c.reprepareRate, 512, 2 });
        else
            delay.reset();

        // Clean has no wow, so the new impulse returns exactly on its sample.
        delay.character = 0;
        auto out = test::impulseResponse (2, c.peakAt + 100, 512, test::processorFor (delay));
        EXPECT_EQ (test::peakIndex (out, 0), c.peakAt);
        for (int ch = 0; ch < 2; ++ch)
        {
            out.setSample (ch, 0, 0.0f); // the impulse itself, times the dry share cos (pi / 2)
            out.setSample (ch, c.peakAt, 0.0f);
        }
        // With 0.8 feedback the next repeat would come only at twice the delay, past the end of
        // the buffer, so once the two known samples are zeroed nothing may remain.
        EXPECT_EQ (test::peakAbs (out), 0.0f) << "old repeats survived";
    }
}

TEST (DelayEffect, LeavesChannelsItCannotProcessUntouched)
{
    struct Case
    {
        int preparedChannels; // 0: never prepared
        int bufferChannels;
        int firstUntouched;
    };
    // An effect that was never prepared leaves every channel alone; one prepared for one channel
    // leaves channel 1; one prepared for two leaves the third channel of a three-channel buffer.
    const Case cases[] = { { 0, 2, 0 }, { 1, 2, 1 }, { 2, 3, 2 } };
    for (const auto& c : cases)
    {
        DelayEffect delay;
        apply (delay, {});
        if (c.preparedChannels > 0)
            delay.prepare ({ rate, 512, (juce::uint32) c.preparedChannels });

        const auto input = test::makeSine (c.bufferChannels, 2048, 500.0, rate);
        auto out = input;
        delay.process (out);

        for (int ch = c.firstUntouched; ch < c.bufferChannels; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (out.getSample (ch, i), input.getSample (ch, i))
                    << "prepared " << c.preparedChannels << ", channel " << ch;
    }
}

TEST (DelayEffect, ProcessNeverAllocates)
{
    DelayEffect delay;
    prepare (delay, {});
    auto stereo = test::makeSine (2, 512, 440.0, rate);
    auto mono = test::makeSine (1, 512, 440.0, rate);
    // A zero-length buffer checks that empty blocks also pass through without allocating.
    juce::AudioBuffer<float> empty (2, 0);

    // Counts heap allocations while process runs over every character, both routings, a delay past
    // the line and one inside the wow, on stereo, mono and empty buffers, with the parameters
    // changed between runs through apply.
    test::ScopedAllocationCounter allocations;
    for (int character : { 0, 1, 2 })
        for (const bool pingPong : { false, true })
            // 12 s runs past the line, 0.1 ms sits inside the wow and reads at negative delays.
            for (const float seconds : { 0.375f, 12.0f, 1.0e-4f })
            {
                // The aggregate follows the field order of Settings: seconds, feedback 0.95, mix
                // 0.5, tone 0.3, then ping-pong and character.
                apply (delay, { seconds, 0.95f, 0.5f, 0.3f, pingPong, character });
                for (int block = 0; block < 8; ++block)
                {
                    delay.process (stereo);
                    delay.process (mono);
                    delay.process (empty);
                }
            }
    EXPECT_EQ (allocations.count(), 0u);
    // The stereo buffer, processed in place again and again at high feedback, must still hold only
    // finite values.
    EXPECT_TRUE (test::allFinite (stereo));
}
