#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// Three-band isolator EQ: Linkwitz-Riley crossovers at 310 Hz and 3100 Hz split the signal into
// low, mid and high bands, which are summed back each with its own gain. A band at -100 dB or
// below is removed exactly.
class IsolatorFilter
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

private:
    juce::dsp::LinkwitzRileyFilter<float> lowBandLowpass;
    juce::dsp::LinkwitzRileyFilter<float> midBandHighpass;
    juce::dsp::LinkwitzRileyFilter<float> midBandLowpass;
    juce::dsp::LinkwitzRileyFilter<float> highBandHighpass;
    // Gives the low band the phase of the upper crossover, so the three bands sum flat.
    juce::dsp::LinkwitzRileyFilter<float> lowBandAllpass;

    int numPreparedChannels = 0;

public:
    std::atomic<float> lowGainDb { 0.0f };
    std::atomic<float> midGainDb { 0.0f };
    std::atomic<float> highGainDb { 0.0f };
};
