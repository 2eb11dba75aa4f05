#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>

// The roll stage (stand-in until the capture loop is built).
class RollEffect
{
public:
    void prepare (double, int) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    std::atomic<bool> active { false };
    std::atomic<bool> pitchMode { false };
    std::atomic<bool> reverse { false };
    std::atomic<float> lengthSeconds { 0.5f };
    std::atomic<float> speed { 1.0f };
};
