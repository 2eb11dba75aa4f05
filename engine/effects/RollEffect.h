#pragma once

#include <atomic>
#include <juce_audio_basics/juce_audio_basics.h>

// Loop length in samples for a roll of `seconds`: rounded to the nearest sample (halves to
// even), at least one sample and at most the whole capture of `capacity` samples.
int rollLoopLength (float seconds, double sampleRate, int capacity) noexcept;

// The semitone-stepping factor after one more pass of the loop: a semitone up, held at 4, or
// with `down` a semitone down, held at 0.25.
double nextRollRate (double rate, bool down) noexcept;

// The roll stage: records the input while idle and, while engaged, loops the most recent note
// length of it, crossfading in and out so that engaging and releasing never click.
class RollEffect
{
public:
    void prepare (double newSampleRate, int numChannels);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

private:
    int loopLengthFor (float seconds) const noexcept;
    void cutLoop (int length) noexcept;
    void record (const juce::AudioBuffer<float>& buffer) noexcept;
    void play (juce::AudioBuffer<float>& buffer, bool recording) noexcept;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> wetGain;
    int fadeCounter = 0;
    int fadeLength = 0;
    double sampleRate = 44100.0;
    juce::AudioBuffer<float> captureBuffer;
    int writePosition = 0;
    int loopStart = 0;
    int loopLength = 0;
    double playPosition = 0.0;
    double rate = 1.0;
    bool rolling = false;

public:
    // Stored by the chain once per block, read once per block by process().
    std::atomic<bool> active { false };
    std::atomic<bool> pitchMode { false };
    std::atomic<bool> reverse { false };
    std::atomic<float> lengthSeconds { 0.5f };
    std::atomic<float> speed { 1.0f };
};
