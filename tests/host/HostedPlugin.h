#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstcomponent.h>

namespace test
{
// The built Tarvel.vst3, loaded through JUCE's VST3 hosting as a host would load it.
juce::File builtBundle();
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 48000.0, int blockSize = 512);

// The VST3 audio component behind a loaded instance, for what JUCE's wrapper does not show.
Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin);

// The host ID a VST3 host stores a parameter under: the 31-bit string hash of its ID.
juce::uint32 hostParameterId (const juce::String& stringId);
} // namespace test
