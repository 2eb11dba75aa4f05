#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// Tempo-synced delay (stand-in until the delay line is built).
class DelayEffect
{
public:
    void prepare (const juce::dsp::ProcessSpec&) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    std::atomic<float> delaySeconds { 0.375f };
    std::atomic<float> feedback { 0.3f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> tone { 0.75f };
    std::atomic<bool> pingPong { false };
    std::atomic<int> character { 0 };
};
