#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// Low-cut / high-cut filter (stand-in until the filter sections are built).
class FilterEffect
{
public:
    void prepare (const juce::dsp::ProcessSpec&) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    std::atomic<float> lowCutHz { 20.0f };
    std::atomic<float> highCutHz { 20000.0f };
    std::atomic<float> resonance { 0.7f };
    std::atomic<int> slope { 0 };
};
