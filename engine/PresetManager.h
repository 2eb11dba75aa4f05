#pragma once

#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>

// A preset: the name it goes by and the file it lives in. Two names can clean to one file name,
// and a file copied in by hand may carry a name no save would give it, so the file is kept
// rather than made again from the name.
struct PresetFile
{
    juce::String name;
    juce::File file;

    bool operator== (const PresetFile& other) const { return name == other.name && file == other.file; }
    bool operator!= (const PresetFile& other) const { return ! operator== (other); }
};

// Preset files: where they live, how a name becomes a file, saving the current state as one, and
// which preset the state came from. Message thread only (the constructor runs wherever the
// processor is built).
class PresetManager
{
public:
    // Creates the preset folder when it is missing; a failure there is quiet. `hostStateRestores`
    // counts the states the host restored, from any thread: each leaves no preset current.
    PresetManager (juce::AudioProcessorValueTreeState& state, const std::atomic<unsigned>& hostStateRestores);

    // The extension of preset files, without its dot.
    static const juce::String fileExtension;

    // Orvane/TARVEL/Presets below $XDG_CONFIG_HOME (or ~/.config) on Linux, and below the
    // user's "Application Support" folder elsewhere. Neither created nor checked here.
    static juce::File getPresetDirectory();

    // The preset folder's direct child named by the legal form of `name` and the extension,
    // whatever the name holds ("~x" and ".." included). The name is not trimmed.
    juce::File getFileForPreset (const juce::String& name) const;

    // Writes the current state under the trimmed name into the file of that name, replacing it,
    // and makes it the current preset. False, with nothing written or changed, for a name that is
    // blank or would leave the folder, or when the file cannot be written.
    bool savePreset (const juce::String& name);
    // The same into a given file of the preset folder, whatever name the file has.
    bool savePreset (const juce::String& name, const juce::File& file);

    // The preset the state came from: set by a save or a load, and forgotten when the host
    // restores a state. An empty name and no file when none is.
    PresetFile getCurrentPreset() const;
    // Makes `preset` current. `hostStateRestoresBefore` is the count of host restores read before
    // the state the preset stands for was taken or loaded: a restore counted since may have come
    // in between, and then no preset is current.
    void setCurrentPreset (PresetFile preset, unsigned hostStateRestoresBefore);
    void forgetCurrentPreset();

private:
    juce::AudioProcessorValueTreeState& apvts;
    const std::atomic<unsigned>& hostStateRestores;
    PresetFile current;
    // The current preset stands only while the host has restored no state since this count.
    unsigned hostStateRestoresWhenSet = 0;
};
