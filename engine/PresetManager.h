#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset files: where they live, how a name becomes a file, and saving the current state as one.
// Message thread only (the constructor runs wherever the processor is built).
class PresetManager
{
public:
    // Creates the preset folder when it is missing; a failure there is quiet.
    explicit PresetManager (juce::AudioProcessorValueTreeState& state);

    // The extension of preset files, without its dot.
    static const juce::String fileExtension;

    // Orvane/TARVEL/Presets below $XDG_CONFIG_HOME (or ~/.config) on Linux, and below the
    // user's "Application Support" folder elsewhere. Neither created nor checked here.
    static juce::File getPresetDirectory();

    // The preset folder's direct child named by the legal form of `name` and the extension,
    // whatever the name holds ("~x" and ".." included). The name is not trimmed.
    juce::File getFileForPreset (const juce::String& name) const;

    // Writes the current state under the trimmed name, replacing a file of that name, and makes
    // it the current preset. False, with nothing written or changed, for a name that is blank or
    // would leave the folder, or when the file cannot be written.
    bool savePreset (const juce::String& name);

    // Empty when no preset is current; set by a save or by the editor's load.
    juce::String currentPresetName;

private:
    juce::AudioProcessorValueTreeState& apvts;
};
