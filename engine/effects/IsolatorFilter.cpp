#include "IsolatorFilter.h"

#include <cmath>

namespace
{
using LinkwitzRiley = juce::dsp::LinkwitzRileyFilter<float>;

constexpr float lowCrossoverHz = 310.0f;
constexpr float highCrossoverHz = 3100.0f;

float bandGain (float gainDb)
{
    return gainDb > -100.0f ? std::pow (10.0f, 0.05f * gainDb) : 0.0f;
}

bool isFlat (float gainDb)
{
    return std::abs (gainDb) < 0.000001f;
}

void runOver (LinkwitzRiley& filter, juce::AudioBuffer<float>& band, int numChannels, int length)
{
    auto block = juce::dsp::AudioBlock<float> (band)
                     .getSubsetChannelBlock (0, (size_t) numChannels)
                     .getSubBlock (0, (size_t) length);
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

void IsolatorFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    lowBandLowpass.setType (LinkwitzRiley::Type::lowpass);
    lowBandLowpass.setCutoffFrequency (lowCrossoverHz);
    midBandHighpass.setType (LinkwitzRiley::Type::highpass);
    midBandHighpass.setCutoffFrequency (lowCrossoverHz);
    midBandLowpass.setType (LinkwitzRiley::Type::lowpass);
    midBandLowpass.setCutoffFrequency (highCrossoverHz);
    highBandHighpass.setType (LinkwitzRiley::Type::highpass);
    highBandHighpass.setCutoffFrequency (highCrossoverHz);
    lowBandAllpass.setType (LinkwitzRiley::Type::allpass);
    lowBandAllpass.setCutoffFrequency (highCrossoverHz);

    for (auto* filter : { &lowBandLowpass, &midBandHighpass, &midBandLowpass, &highBandHighpass, &lowBandAllpass })
        filter->prepare (spec);

    // A host that announces no block size still gets working buffers: blocks then go through
    // one sample at a time.
    const auto numChannels = (int) spec.numChannels;
    const auto sliceLength = juce::jmax (1, (int) spec.maximumBlockSize);
    for (auto* band : { &lowBand, &midBand, &highBand })
        band->setSize (numChannels, sliceLength, false, false, true);

    reset();
}

void IsolatorFilter::reset()
{
    for (auto* filter : { &lowBandLowpass, &midBandHighpass, &midBandLowpass, &highBandHighpass, &lowBandAllpass })
        filter->reset();

    for (auto* band : { &lowBand, &midBand, &highBand })
        band->clear();
}

void IsolatorFilter::process (juce::AudioBuffer<float>& buffer)
{
    const auto lowDb = lowGainDb.load();
    const auto midDb = midGainDb.load();
    const auto highDb = highGainDb.load();

    // At the default settings the crossover is skipped: the audio stays bit-identical and the
    // filter state is left where it was.
    if (isFlat (lowDb) && isFlat (midDb) && isFlat (highDb))
        return;

    // Channels beyond the prepared count have no band buffers or filter state; they pass through.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), lowBand.getNumChannels());
    if (numChannels == 0)
        return;

    const auto lowGain = bandGain (lowDb);
    const auto midGain = bandGain (midDb);
    const auto highGain = bandGain (highDb);

    // A host may hand over more samples than it announced; the band buffers only hold the
    // announced amount, so longer blocks go through in slices of that size.
    const auto sliceLength = lowBand.getNumSamples();
    for (int start = 0; start < buffer.getNumSamples(); start += sliceLength)
        processSlice (buffer, numChannels, start, juce::jmin (sliceLength, buffer.getNumSamples() - start), lowGain,
                      midGain, highGain);
}

void IsolatorFilter::processSlice (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length,
                                   float lowGain, float midGain, float highGain)
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* input = buffer.getReadPointer (ch, start);
        juce::FloatVectorOperations::copy (lowBand.getWritePointer (ch), input, length);
        juce::FloatVectorOperations::copy (midBand.getWritePointer (ch), input, length);
    }

    runOver (lowBandLowpass, lowBand, numChannels, length);
    runOver (midBandHighpass, midBand, numChannels, length);

    // The high band splits off the mid band's high-passed signal.
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::copy (highBand.getWritePointer (ch), midBand.getReadPointer (ch), length);

    runOver (midBandLowpass, midBand, numChannels, length);
    runOver (highBandHighpass, highBand, numChannels, length);
    runOver (lowBandAllpass, lowBand, numChannels, length);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* output = buffer.getWritePointer (ch, start);
        juce::FloatVectorOperations::clear (output, length);
        juce::FloatVectorOperations::addWithMultiply (output, lowBand.getReadPointer (ch), lowGain, length);
        juce::FloatVectorOperations::addWithMultiply (output, midBand.getReadPointer (ch), midGain, length);
        juce::FloatVectorOperations::addWithMultiply (output, highBand.getReadPointer (ch), highGain, length);
    }
}
