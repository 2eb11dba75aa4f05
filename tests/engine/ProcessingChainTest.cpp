/*
 * Runs audio through the whole processor via test::ProcessorHarness, which sets parameters by ID
 * and processes buffers in blocks. The tests check that defaults leave audio bit-identical, the
 * shape of a bypass crossfade, that bypassed stages keep running, master mix and bypass, module
 * order, the tempo source, the free-running chopper, block-size independence, and that prepare
 * skips fades. The helpers build seeded stereo noise and constant buffers. silenceWithDelay makes
 * the delay stage output silence, so whatever is heard is the dry share or a crossfade.
 */
#include <gtest/gtest.h>

#include "ChainSettings.h"
#include "DspTestHelpers.h"
#include "ProcessorHarness.h"

using test::ProcessorHarness;

namespace
{
juce::AudioBuffer<float> noise (int numSamples, int seed = 1)
{
    // A fixed seed makes the same call always return the same buffer, with samples in [-0.5, 0.5)
    // because nextFloat returns [0, 1).
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
    return buffer;
}

juce::AudioBuffer<float> constant (int numSamples, float value = 1.0f)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);
    return buffer;
}

// The delay at "1/1" (2 s at 120 bpm), wet only and without feedback: for its first two seconds
// a stage whose output is silence (the dry share at full mix is cos(pi/2) in single precision).
void silenceWithDelay (ProcessorHarness& h)
{
    h.set (ParamID::delayTimeDiv, 0.0f);
    h.set (ParamID::delayFeedback, 0.0f);
    h.set (ParamID::delayMix, 1.0f);
}

// Tolerance for "silent": far below any signal these tests feed in.
constexpr float silent = 1e-6f;
} // namespace

TEST (ProcessingChain, DefaultsLeaveAudioBitIdentical)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        ProcessorHarness h (rate, 512);
        const auto input = noise (20000);
        auto output = input;
        // Processes the buffer in the listed block sizes, including single-sample blocks, at each
        // of the three rates.
        h.process (output, { 512, 17, 1, 300 });
        EXPECT_TRUE (test::bitIdentical (output, input)) << rate;
    }
}

TEST (ProcessingChain, BypassToggleCrossfadesOver480SamplesAt48k)
{
    ProcessorHarness h;
    silenceWithDelay (h);
    auto first = constant (512);
    h.process (first);
    // The first block confirms the silent stage before bypass is switched on.
    EXPECT_LT (first.getMagnitude (0, 512), silent);

    h.set (ParamID::delayBypass, 1.0f);
    auto out = constant (1024);
    h.process (out);
    for (int i = 0; i < 1024; ++i)
        ASSERT_NEAR (out.getSample (0, i), i >= 479 ? 1.0f : (float) (i + 1) / 480.0f, i >= 479 ? 0.0f : 1e-5f) << i;
}

TEST (ProcessingChain, ABypassedDelayKeepsRunningAndItsEchoesAreHeardAfterwards)
{
    ProcessorHarness h;
    h.set (ParamID::delayTimeDiv, 3.0f); // 1/8 at 120 bpm: 12000 samples
    h.set (ParamID::delayFeedback, 0.0f);
    h.set (ParamID::delayMix, 1.0f);
    h.set (ParamID::delayBypass, 1.0f);
    // Prepare makes the bypass take effect at once, so the first block carries no fade.
    h.processor.prepareToPlay (48000.0, 512); // starts bypassed, with no fade

    auto first = test::makeImpulse (2, 2048);
    const auto input = first;
    h.process (first);
    // While bypassed, the first block passes the impulse unchanged.
    EXPECT_TRUE (test::bitIdentical (first, input));

    h.set (ParamID::delayBypass, 0.0f);
    juce::AudioBuffer<float> rest (2, 14000);
    rest.clear();
    h.process (rest);
    // The impulse was at sample 0 of the first 2048-sample block, so its echo, 12000 samples
    // later, falls at index 9952 of this buffer. This proves the delay ran while it was bypassed.
    EXPECT_EQ (test::peakIndex (rest, 0) + 2048, 12000);
    EXPECT_NEAR (rest.getSample (0, 12000 - 2048), 1.0f, 1e-3f);
}

TEST (ProcessingChain, MasterMixBlendsTheDryInputWithTheChain)
{
    for (float mix : { 0.0f, 0.5f, 0.99f, 1.0f })
    {
        SCOPED_TRACE (mix);
        ProcessorHarness h;
        silenceWithDelay (h);
        h.set (ParamID::masterMix, mix);
        const auto input = noise (2048, 5);
        auto output = input;
        h.process (output);
        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR (output.getSample (1, i), input.getSample (1, i) * (1.0f - h.get (ParamID::masterMix)), silent)
                << i;
    }
}

TEST (ProcessingChain, TapeAndMasterBypassLeavesOutTheDryShare)
{
    ProcessorHarness h;
    silenceWithDelay (h);
    h.set (ParamID::masterMix, 0.0f);
    h.set (ParamID::tapeMasterBypass, 1.0f);
    // Prepare applies both bypasses without a fade. Although master mix is 0, the output is
    // silent, so the dry share is dropped as well.
    h.processor.prepareToPlay (48000.0, 512);
    auto out = noise (1024);
    h.process (out);
    EXPECT_LT (out.getMagnitude (0, 1024), silent);
}

TEST (ProcessingChain, TheOrderDecidesWhichModuleHearsTheOther)
{
    const auto run = [] (const ModuleOrder& order) {
        ProcessorHarness h;
        h.processor.setModuleOrder (order);
        return test::echoThroughClosedChopper (h);
    };

    using M = ModuleId;
    EXPECT_GT (run ({ M::Chop, M::Delay, M::Isolator, M::Filter, M::Reverb }), 0.9f);
    // With the chopper after the delay, the echo passes through the closed chopper and is nearly
    // gone. With the chopper before the delay, the echo is heard.
    EXPECT_LT (run ({ M::Delay, M::Chop, M::Isolator, M::Filter, M::Reverb }), 0.01f);
}

TEST (ProcessingChain, HostTempoDrivesTheDelayAndFallsBackToTheBpmParameter)
{
    struct Case
    {
        std::optional<double> hostBpm;
        float bpmParameter;
        double expectedSamples;
    };
    // Expected delays are three quarters of a beat. At a host tempo of 140 that is 0.75 × 60/140 ×
    // 48000 ≈ 15428.6 samples. A missing, zero, negative, float-zero or infinite host tempo falls
    // back to the 100 bpm parameter, 0.75 × 0.6 × 48000 = 21600. A host tempo of 300 is used as
    // is, 7200 samples.
    const Case cases[] {
        { 140.0, 120.0f, 0.75 * 60.0 / 140.0 * 48000.0 },
        { std::nullopt, 100.0f, 0.75 * 0.6 * 48000.0 },
        { 0.0, 100.0f, 0.75 * 0.6 * 48000.0 },
        { -20.0, 100.0f, 0.75 * 0.6 * 48000.0 },
        { 1e-50, 100.0f, 0.75 * 0.6 * 48000.0 }, // zero as a float
        { std::numeric_limits<double>::infinity(), 100.0f, 0.75 * 0.6 * 48000.0 },
        { 300.0, 100.0f, 0.75 * 0.2 * 48000.0 }, // not clamped to the range
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.hostBpm ? *c.hostBpm : -1.0);
        ProcessorHarness h;
        test::FixedTempoPlayHead playHead (c.hostBpm);
        h.processor.setPlayHead (&playHead);
        h.set (ParamID::bpm, c.bpmParameter);
        h.set (ParamID::delayMix, 1.0f);
        h.set (ParamID::delayFeedback, 0.0f);

        juce::AudioBuffer<float> settle (2, 4096); // lets the delay time glide to the tempo
        settle.clear();
        h.process (settle);

        auto audio = test::makeImpulse (2, 24000);
        h.process (audio);
        // Within one sample of the expected delay.
        EXPECT_NEAR (test::peakIndex (audio, 0), c.expectedSamples, 1.0);
    }
}

TEST (ProcessingChain, FreeChopperRunsAtTheFreeRate)
{
    for (float freeMode : { 0.0f, 1.0f })
    {
        ProcessorHarness h;
        h.set (ParamID::gateRateDiv, 16.0f); // "FREE"
        // Both switch settings are tried: with the rate at "FREE", the chopper must run at the
        // free rate either way.
        h.set (ParamID::gateFreeMode, freeMode);
        h.set (ParamID::gateFreeRate, 10.0f);
        h.set (ParamID::gateMix, 1.0f);
        auto audio = constant (48000);
        h.process (audio);

        // Rising edges through one half, one 10 Hz period (4800 samples) apart.
        std::vector<int> rises;
        for (int i = 1; i < 48000; ++i)
            if (audio.getSample (0, i - 1) < 0.5f && audio.getSample (0, i) >= 0.5f)
                rises.push_back (i);
        // One second at 10 Hz should give about ten rising edges; at least five are required so
        // that the spacing check means something.
        ASSERT_GE (rises.size(), 5u) << freeMode;
        for (size_t k = 1; k < rises.size(); ++k)
            EXPECT_NEAR (rises[k] - rises[k - 1], 4800, 1) << freeMode;
    }
}

TEST (ProcessingChain, ALongerBlockThanAnnouncedSoundsLikeAnnouncedBlocks)
{
    const auto configure = [] (ProcessorHarness& h) {
        test::engageEveryStage (h.processor);
        // The reverb starts its bypass crossfade in the first block, so the comparison also covers
        // a ramp that spans block boundaries.
        h.set (ParamID::reverbBypass, 1.0f); // a crossfade under way at the start
    };
    ProcessorHarness announced, oversized;
    configure (announced);
    configure (oversized);

    const auto input = noise (8192, 9);
    auto a = input, b = input;
    announced.process (a, { 512 });
    oversized.process (b, { 2048, 4096, 2048 });
    // Blocks larger than the announced 512 must give bit-identical output to announced-size
    // blocks, so the processor must handle them as if they were announced-size blocks.
    EXPECT_TRUE (test::bitIdentical (a, b));
}

TEST (ProcessingChain, PrepareSetsEveryStageToItsBypassWithoutAFade)
{
    ProcessorHarness h;
    h.set (ParamID::delayBypass, 1.0f);
    silenceWithDelay (h);
    h.processor.prepareToPlay (44100.0, 256);
    auto out = noise (256);
    const auto input = out;
    h.process (out);
    // The delay is prepared already bypassed, so the silencing delay settings have no effect and
    // the noise passes untouched.
    EXPECT_TRUE (test::bitIdentical (out, input)); // no fade: already bypassed
}
