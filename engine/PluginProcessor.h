#pragma once

#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>

#include "ModuleOrder.h"
#include "ParameterValues.h"
#include "Parameters.h"
#include "PresetManager.h"
#include "StageCrossfade.h"
#include "effects/DelayEffect.h"
#include "effects/FilterEffect.h"
#include "effects/GateEffect.h"
#include "effects/IsolatorFilter.h"
#include "effects/ReverbEffect.h"
#include "effects/RollEffect.h"
#include "effects/TapeStopEffect.h"

class TarvelAudioProcessor : public juce::AudioProcessor
{
public:
    using ModuleId = ::ModuleId;

    TarvelAudioProcessor();
    ~TarvelAudioProcessor() override = default;

    const juce::String getName() const override { return "Tarvel"; }
    double getTailLengthSeconds() const override { return 24.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // The one road a loaded state takes, from the host's chunk or from a preset file: the tag is
    // checked, the tree migrated, the parameter state replaced and the module order re-read.
    // Anything but a parameter tree returns false and leaves the current state as it was.
    bool restoreState (const juce::XmlElement& xml);
    // Loads a preset file through restoreState; false for a missing, unreadable or foreign file.
    bool loadPresetFile (const juce::File& file);
    // Loads the preset's file and makes it the current preset, unless the host restored a state
    // meanwhile. False, with nothing changed, when the file does not load.
    bool loadPreset (const PresetFile& preset);

    // How many states the host has restored (undo, a project snapshot, an A/B compare). An open
    // editor compares it on its timer to follow a restore it did not make itself.
    unsigned getHostStateRestoreCount() const noexcept { return hostStateRestores.load(); }

    // The order the audio thread runs the five reorderable modules in.
    ModuleOrder getModuleOrder() const noexcept;
    // Stores a sanitised order in the atomic and in the state property "moduleOrder".
    void setModuleOrder (const ModuleOrder& order);
    // Re-reads "moduleOrder" from the state tree and writes its normalised text back.
    void syncModuleOrderFromState();

    // Seconds of a note division at a tempo; the division index is clamped to 0..15.
    static float noteDivisionToSeconds (int divisionIndex, float bpm) noexcept;

private:
    // Made before the preset manager, which reads it.
    std::atomic<unsigned> hostStateRestores { 0 };

public:
    juce::AudioProcessorValueTreeState apvts;
    PresetManager presetManager;

private:
    IsolatorFilter isolator;
    FilterEffect filter;
    DelayEffect delay;
    ReverbEffect reverb;
    GateEffect gate;
    RollEffect roll;
    TapeStopEffect tapeStop;

    juce::AudioBuffer<float> dryBuffer, scratchBuffer;

    StageGain rollEnableGain, isolatorEnableGain, filterEnableGain, delayEnableGain, reverbEnableGain, chopEnableGain,
        tapeMasterEnableGain;

    std::atomic<std::uint16_t> packedModuleOrder { packModuleOrder (defaultModuleOrder) };

    const ParameterValues params { apvts };
    int preparedBlockSize = 0;

    float currentTempo();
    void pushParameters (float bpm);
    void processChunk (juce::AudioBuffer<float>& block);
    void processModule (ModuleId id, juce::AudioBuffer<float>& block);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelAudioProcessor)
};
