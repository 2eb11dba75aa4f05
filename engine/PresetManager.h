#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset files: where they live, how a name becomes a file, and saving the current state.
// (Stand-in until the preset files are built.)
class PresetManager
{
public:
    explicit PresetManager (juce::AudioProcessorValueTreeState& state) : apvts (state) {}

    static const juce::String fileExtension;

    juce::String currentPresetName;

private:
    juce::AudioProcessorValueTreeState& apvts;
};
