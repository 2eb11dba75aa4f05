/*
 * Drives the processor as a host would and checks two things. First, once prepared, processBlock
 * makes no heap allocation on the calling thread while parameters, module order and block sizes
 * change between blocks. Second, random settings at several sample rates never give non-finite or
 * runaway output. Both tests use fixed seeds, so every run sees the same settings and noise. The
 * helpers fill buffers with noise, shuffle the module order and put every parameter at a random
 * normalised value.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "ChainSettings.h"
#include "DspTestHelpers.h"
#include "ProcessorHarness.h"

using test::ProcessorHarness;

namespace
{
void fillNoise (juce::AudioBuffer<float>& buffer, juce::Random& random, float amplitude = 1.0f)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));
}

ModuleOrder randomOrder (juce::Random& random)
{
    // A Fisher-Yates shuffle of the first numReorderableModules entries: at each i a slot from 0
    // to i is picked, so every order is equally likely.
    ModuleOrder order = defaultModuleOrder;
    for (int i = numReorderableModules - 1; i > 0; --i)
        std::swap (order[(size_t) i], order[(size_t) random.nextInt (i + 1)]);
    return order;
}

// Every parameter at a random point of its range.
void randomiseParameters (TarvelAudioProcessor& processor, juce::Random& random)
{
    // random.nextFloat() already lies in the 0..1 normalised range that setValueNotifyingHost
    // takes, so each parameter lands anywhere in its own range.
    for (auto* param : processor.getParameters())
        param->setValueNotifyingHost (random.nextFloat());
}
} // namespace

TEST (RealtimeSafety, ProcessingAllocatesNothingAfterPrepare)
{
    ProcessorHarness h (48000.0, 512);
    test::FixedTempoPlayHead playHead (128.0);
    h.processor.setPlayHead (&playHead);
    juce::Random random (11);
    juce::AudioBuffer<float> audio (2, 1024);
    juce::MidiBuffer midi;

    test::engageEveryStage (h.processor);

    size_t allocations = 0;
    for (int block = 0; block < 400; ++block)
    {
        // Changes the host or the editor would make between blocks, on their own threads. The
        // first blocks keep every stage engaged.
        if (block % 7 == 6)
            randomiseParameters (h.processor, random);
        if (block % 11 == 0)
            h.processor.setModuleOrder (randomOrder (random));
        // The toggles flip on different periods (roll every 20 blocks, tape stop every 30, delay
        // bypass every 5), so engaging and releasing happen at different blocks. The roll and tape
        // master bypasses stay off throughout.
        h.set (ParamID::rollActive, (block / 20) % 2 == 0 ? 1.0f : 0.0f);
        h.set (ParamID::tapeStopActive, (block / 30) % 2 == 0 ? 1.0f : 0.0f);
        h.set (ParamID::delayBypass, (block / 5) % 2 == 0 ? 1.0f : 0.0f);
        h.set (ParamID::rollBypass, 0.0f);
        h.set (ParamID::tapeMasterBypass, 0.0f);

        // Block 0 and every 13th block after it are 1024 samples, twice the prepared 512; the rest
        // are 1..512, so blocks longer than prepared are covered.
        const int numSamples = block % 13 == 0 ? 1024 : 1 + random.nextInt (512);
        // With avoidReallocating true, shrinking and growing back to 1024 reuses the storage from
        // construction.
        audio.setSize (2, numSamples, false, false, true);
        fillNoise (audio, random);

        // Opened just around processBlock, so parameter changes, reordering and buffer setup above
        // are not counted.
        test::ScopedAllocationCounter counter;
        h.processor.processBlock (audio, midi);
        allocations += counter.count();
    }
    EXPECT_EQ (allocations, 0u);
}

TEST (RealtimeSafety, RandomSettingsKeepTheOutputFiniteAndBounded)
{
    juce::Random random (2024);
    const double rates[] { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 };

    for (int trial = 0; trial < 40; ++trial)
    {
        const double rate = rates[trial % 5];
        const int prepared = 32 << random.nextInt (6); // 32 .. 1024
        SCOPED_TRACE (testing::Message() << "trial " << trial << " at " << rate << " Hz, blocks of " << prepared);

        ProcessorHarness h (rate, prepared);
        randomiseParameters (h.processor, random);
        h.processor.setModuleOrder (randomOrder (random));

        // A quarter of a second of audio, for example 12000 samples at 48 kHz.
        juce::AudioBuffer<float> audio (2, (int) (rate * 0.25));
        fillNoise (audio, random);
        // A loud burst, then silence, so feedback paths ring out.
        audio.clear (0, audio.getNumSamples() / 2, audio.getNumSamples() / 2);
        audio.clear (1, audio.getNumSamples() / 2, audio.getNumSamples() / 2);

        h.process (audio, { 1 + random.nextInt (prepared), prepared, prepared * 3, 1 });
        ASSERT_TRUE (test::allFinite (audio));
        // A loose bound, far above the unit-amplitude noise going in. It catches feedback that
        // grows without limit, not ordinary gain.
        EXPECT_LT (test::peakAbs (audio), 1000.0f);
    }
}
