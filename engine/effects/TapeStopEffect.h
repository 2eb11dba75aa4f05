#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Tape stop (stand-in until the rings and curves are built).
class TapeStopEffect
{
public:
    void prepare (double, int) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}

    float stopTime = 0.75f;
    float startTime = 0.3f;
    bool stopActive = false;
};
