#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// Low cut (high-pass) followed by high cut (low-pass), each 12 or 24 dB/oct from state-variable
// sections sharing one resonance. A section whose cut-off sits at its end stop does not run.
class FilterEffect
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

private:
    juce::dsp::StateVariableTPTFilter<float> highPass1;
    juce::dsp::StateVariableTPTFilter<float> highPass2;
    juce::dsp::StateVariableTPTFilter<float> lowPass1;
    juce::dsp::StateVariableTPTFilter<float> lowPass2;

    double sampleRate = 44100.0;
    // The sections hold state for this many channels only.
    int numPreparedChannels = 0;

public:
    std::atomic<float> lowCutHz { 20.0f };
    std::atomic<float> highCutHz { 20000.0f };
    std::atomic<float> resonance { 0.7f };
    // 0 = 12 dB/oct, 1 = 24 dB/oct.
    std::atomic<int> slope { 0 };
};
