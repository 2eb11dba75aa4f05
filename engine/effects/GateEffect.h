#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>

// The chopper (stand-in until the gate oscillator is built).
class GateEffect
{
public:
    void prepare (double) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    std::atomic<float> rateHz { 4.0f };
    std::atomic<float> depth { 0.0f };
    std::atomic<float> mix { 1.0f };
    std::atomic<int> waveform { 2 };
    std::atomic<bool> stereo { false };
};
