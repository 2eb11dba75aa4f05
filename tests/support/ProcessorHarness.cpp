/*
 * Drives the processor as a host would: it is prepared once at construction, parameters are
 * written by string ID, and audio goes through processBlock in blocks. A helper runs one fixed
 * parameter setup and reports an echo's level.
 */
#include "ProcessorHarness.h"

#include "ChainSettings.h"
#include "DspTestHelpers.h"

namespace test
{
ProcessorHarness::ProcessorHarness (double rate, int block) : sampleRate (rate), blockSize (block)
{
    // Rate and block size are stored before prepareToPlay, so the processor's own getters already
    // report them while it prepares.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void ProcessorHarness::set (const char* id, float value)
{
    setParameter (processor, id, value);
}

float ProcessorHarness::get (const char* id) const
{
    return processor.apvts.getRawParameterValue (id)->load();
}

void ProcessorHarness::process (juce::AudioBuffer<float>& audio)
{
    process (audio, { blockSize });
}

void ProcessorHarness::process (juce::AudioBuffer<float>& audio, const std::vector<int>& blockSizes)
{
    juce::MidiBuffer midi;
    runInBlocks (audio, blockSizes, [&] (juce::AudioBuffer<float>& block) { processor.processBlock (block, midi); });
}

float echoThroughClosedChopper (ProcessorHarness& h)
{
    h.set (ParamID::gateMix, 1.0f);
    h.set (ParamID::gateDepth, 1.0f);
    h.set (ParamID::gateRateDiv, 3.0f);
    h.set (ParamID::gateFreeMode, 0.0f);
    h.set (ParamID::delayMix, 1.0f);
    h.set (ParamID::delayFeedback, 0.0f);

    auto audio = makeConstant (2, 24000);
    audio.clear (0, 12000, 12000);
    audio.clear (1, 12000, 12000);
    h.process (audio);
    // At the default 48 kHz the window starts 960 samples (20 ms) after 0.375 s and stops 960
    // samples before 0.5 s, covering samples 18960 to 23039.
    return audio.getMagnitude (0, 18000 + 960, 6000 - 1920); // inside [0.375 s, 0.5 s)
}
} // namespace test
