#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// What a character does to the repeats. Built once per block, so the sample loop only reads it.
struct DelayCharacter
{
    float cutoffCapHz;         // ceiling of the feedback low-pass
    float wowDepthMs;          // read-position swing, in opposite directions on the two channels
    float wowRateRadPerSecond; // the wow LFO runs at this rate even when its depth is 0
    bool saturates;            // tanh shaping of the feedback
    float drive;
    float driveNorm; // tanh (drive): the shaper's output never exceeds 1 / driveNorm
    bool quantises;  // fed-back values land on steps of 1/2048
};

// 0 "Clean", 1 "Tape", 2 "Lo-Fi"; other indices are clamped into that range.
DelayCharacter delayCharacter (int index) noexcept;

// The value written back into the line for a feedback sample v (feedback gain already applied).
float shapeDelayFeedback (float v, const DelayCharacter& character) noexcept;

// Corners of the feedback path's filters for a tone of 0..1 (clamped): a brighter tone opens
// the low-pass and lowers the DC blocker's corner.
float delayFeedbackLowpassHz (float tone, const DelayCharacter& character) noexcept;
float delayFeedbackHighpassHz (float tone) noexcept;

// Delay time in samples for a time in seconds, kept inside the line: at least 1 sample, at
// most the 8-second line less 2 samples, so a crawling host tempo cannot run past its end.
float delayTargetSamples (float seconds, double sampleRate) noexcept;

// Tempo-synced stereo delay with a filtered, optionally saturated and cross-fed feedback path.
// The heard wet signal is the raw line output, so the first repeat is never coloured.
class DelayEffect
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    std::atomic<float> delaySeconds { 0.375f };
    std::atomic<float> feedback { 0.3f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> tone { 0.75f };
    std::atomic<bool> pingPong { false };
    std::atomic<int> character { 0 };

private:
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLine { 384000 };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> delaySamples;
    double sampleRate = 44100.0;
    float lfoPhase = 0.0f;
    float lowpassState[2] {};
    float highpassPrevIn[2] {};
    float highpassState[2] {};
    // The line only has the channels it was prepared with; a wider buffer must not index past them.
    int preparedChannels = 0;
};
