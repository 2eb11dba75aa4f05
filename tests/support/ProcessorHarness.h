#pragma once

#include <optional>

#include "PluginProcessor.h"

namespace test
{
// A play head that reports a fixed tempo, or none.
class FixedTempoPlayHead : public juce::AudioPlayHead
{
public:
    explicit FixedTempoPlayHead (std::optional<double> bpmToReport) : bpm (bpmToReport) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        if (bpm)
            info.setBpm (*bpm);
        return info;
    }

    std::optional<double> bpm;
};

// A processor driven as a host drives it: parameters set by string ID in their own units,
// audio processed in blocks.
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512);

    // Sets a parameter to a value in its own units (dB, Hz, a choice index, 0/1).
    void set (const char* id, float value);
    float get (const char* id) const;

    // Processes `audio` in place in blocks of the prepared size (or the sizes given).
    void process (juce::AudioBuffer<float>& audio);
    void process (juce::AudioBuffer<float>& audio, const std::vector<int>& blockSizes);

    TarvelAudioProcessor processor;
    double sampleRate;
    int blockSize;
};

// Hears which of the chopper and the delay runs first. A burst of DC for a quarter second goes
// through a chopper (square, 1/8 at 120 bpm, open for the first 1/8 s of each cycle) and a delay
// (1/8 D = 0.375 s, wet only) whose echo lands where the chopper is closed. Returns the echo's
// level there: about 1 when the chopper runs before the delay (the echo carries the open
// eighth), about 0 when after (the chopper closes over the echo).
float echoThroughClosedChopper (ProcessorHarness& harness);
} // namespace test
