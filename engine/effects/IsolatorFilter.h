#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// Three-band isolator EQ (stand-in until the crossover bands are built).
class IsolatorFilter
{
public:
    void prepare (const juce::dsp::ProcessSpec&) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    std::atomic<float> lowGainDb { 0.0f };
    std::atomic<float> midGainDb { 0.0f };
    std::atomic<float> highGainDb { 0.0f };
};
