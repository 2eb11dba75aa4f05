#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>

// How far a chopper waveform opens the gate (0 closed, 1 open) at `cyclePosition` in [0, 1):
// 0 Sine, 1 Triangle, 2 Square. Every shape starts a cycle open; any other waveform never gates.
float gateShape (int waveform, double cyclePosition) noexcept;

// The chopper: a free-running oscillator opens and closes the signal's gain. It rests, passing the
// buffer untouched with the cycle held at its start, while depth or mix is zero.
class GateEffect
{
public:
    void prepare (double newSampleRate);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

private:
    double sampleRate = 44100.0;
    double phase = 0.0; // in cycles
    float gainLeft = 1.0f;
    float gainRight = 1.0f; // channels 1 and up
    float smoothingCoefficient = 1.0f;

public:
    std::atomic<float> rateHz { 4.0f };
    std::atomic<float> depth { 0.0f };
    std::atomic<float> mix { 1.0f };
    std::atomic<int> waveform { 2 };
    std::atomic<bool> stereo { false };
};
