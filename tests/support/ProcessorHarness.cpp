#include "ProcessorHarness.h"

#include "ChainSettings.h"
#include "DspTestHelpers.h"

namespace test
{
ProcessorHarness::ProcessorHarness (double rate, int block) : sampleRate (rate), blockSize (block)
{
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
} // namespace test
