#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// Reverb (stand-in until the reverb engine is wrapped).
class ReverbEffect
{
public:
    void prepare (const juce::dsp::ProcessSpec&) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    std::atomic<float> size { 0.5f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> decaySeconds { 3.2f };
    std::atomic<int> mode { 2 };
    std::atomic<int> colour { 1 };
};
