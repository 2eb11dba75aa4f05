#pragma once

#include <array>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

// The uniform Catmull-Rom cubic through b (t = 0) and c (t = 1); a and d are the outer neighbours.
float catmullRom (float a, float b, float c, float d, float t) noexcept;

// Catmull-Rom read of a ring of `length` (at least 1) samples at a finite fractional index,
// which wraps into the ring first.
float readRingCatmullRom (const float* ring, int length, double position) noexcept;

// The stop curve at `progress` 0..1: the read speed (1 = tape speed) falls as (1 - progress)^2,
// the level along a quarter sine.
float tapeStopSpeed (float progress) noexcept;
float tapeStopLevel (float progress) noexcept;

// The start curve at `progress` 0..1: the read speed rises along a smoothstep, the level along a
// quarter sine, and over the last tenth the output hands over from the read (0) to the input (1).
float tapeStartSpeed (float progress) noexcept;
float tapeStartLevel (float progress) noexcept;
float tapeStartHandover (float progress) noexcept;

// Tape stop: slows the sound to a standstill and silence, and spins it back up when released.
// The input is always recorded into rings long enough for the longest stop and start.
class TapeStopEffect
{
public:
    enum class State
    {
        Idle = 0,
        Stopping = 1,
        Stopped = 2,
        Starting = 3
    };

    void prepare (double newSampleRate, int numChannels);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

private:
    void clearPositions() noexcept;
    double newestReadPosition() const noexcept;
    void stepCurve (float speed, float step, State next, float nextProgress) noexcept;

    std::array<std::vector<float>, 2> buffers;
    int bufferLength = 0;
    int writePosition = 0;
    int channelCount = 0;
    double readPosition = 0.0;
    double sampleRate = 44100.0;
    float progress = 0.0f;
    bool wasActive = false;
    State state = State::Idle;

public:
    // Written by the chain on the audio thread just before process().
    float stopTime = 0.75f;
    float startTime = 0.3f;
    bool stopActive = false;
};
