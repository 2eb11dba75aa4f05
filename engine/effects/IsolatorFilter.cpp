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

    numPreparedChannels = (int) spec.numChannels;
    reset();
}

void IsolatorFilter::reset()
{
    for (auto* filter : { &lowBandLowpass, &midBandHighpass, &midBandLowpass, &highBandHighpass, &lowBandAllpass })
        filter->reset();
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

    // Channels beyond the prepared count have no filter state; they pass through.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), numPreparedChannels);

    const auto lowGain = bandGain (lowDb);
    const auto midGain = bandGain (midDb);
    const auto highGain = bandGain (highDb);

    // Sample by sample, both channels and all five filters at once: the filters' recursions are
    // independent of one another, so the processor overlaps them instead of waiting on each in
    // turn. No band buffers are needed, so a block of any length goes straight through.
    // The chain flushes denormals, so the state is not snapped to zero after each block, and the
    // result does not depend on how the audio is cut into blocks.
    auto* const* data = buffer.getArrayOfWritePointers();
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto x = data[ch][i];
            const auto midHigh = midBandHighpass.processSample (ch, x);
            const auto low = lowBandAllpass.processSample (ch, lowBandLowpass.processSample (ch, x));
            const auto mid = midBandLowpass.processSample (ch, midHigh);
            const auto high = highBandHighpass.processSample (ch, midHigh);

            auto sum = 0.0f;
            sum += low * lowGain;
            sum += mid * midGain;
            sum += high * highGain;
            data[ch][i] = sum;
        }
    }
}
