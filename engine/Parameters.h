/*
 * Declares the 44 parameter IDs, the shared note-division choice lists, and Params, which holds
 * the static functions that build the parameter layout and migrate old state trees. Parameters.cpp
 * adds each ID to the layout with its range and default, and the processor and ParameterValues
 * look parameters up by these same strings.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// String IDs of the 44 parameters. Hosts store automation under hashes of these,
// so they must never change.
namespace ParamID
{
inline constexpr const char* isoLowGain = "isoLowGain";
inline constexpr const char* isoMidGain = "isoMidGain";
inline constexpr const char* isoHighGain = "isoHighGain";
inline constexpr const char* isoBypass = "isoBypass";
// This is now the high cut of the band; the name comes from the single cutoff of older states.
inline constexpr const char* filterCutoff = "filterCutoff";
inline constexpr const char* filterLowCut = "filterLowCut";
inline constexpr const char* filterReso = "filterReso";
inline constexpr const char* filterSlope = "filterSlope";
// No longer drives the filter. It stays for old states, which migrateLegacyState converts into a
// low cut.
inline constexpr const char* filterType = "filterType";
inline constexpr const char* filterBypass = "filterBypass";
inline constexpr const char* delayTimeDiv = "delayTimeDiv";
inline constexpr const char* delayFeedback = "delayFeedback";
inline constexpr const char* delayMix = "delayMix";
inline constexpr const char* delayTone = "delayTone";
inline constexpr const char* delayPingPong = "delayPingPong";
inline constexpr const char* delayCharacter = "delayCharacter";
inline constexpr const char* delayBypass = "delayBypass";
inline constexpr const char* reverbSize = "reverbSize";
inline constexpr const char* reverbMix = "reverbMix";
inline constexpr const char* reverbDecay = "reverbDecay";
inline constexpr const char* reverbMode = "reverbMode";
inline constexpr const char* reverbColour = "reverbColour";
inline constexpr const char* reverbBypass = "reverbBypass";
// Stores an index into chopperDivisions.
inline constexpr const char* gateRateDiv = "gateRateDiv";
inline constexpr const char* gateDepth = "gateDepth";
inline constexpr const char* gateMix = "gateMix";
inline constexpr const char* gateWaveform = "gateWaveform";
inline constexpr const char* gateStereo = "gateStereo";
inline constexpr const char* gateFreeRate = "gateFreeRate";
inline constexpr const char* gateFreeMode = "gateFreeMode";
// Registered in the layout and filled in by migration; no field of ParameterValues reads it.
inline constexpr const char* gateSpeedMixLink = "gateSpeedMixLink";
inline constexpr const char* gateBypass = "gateBypass";
inline constexpr const char* rollLengthDiv = "rollLengthDiv";
inline constexpr const char* rollActive = "rollActive";
inline constexpr const char* rollPitchMode = "rollPitchMode";
inline constexpr const char* rollPitch = "rollPitch";
inline constexpr const char* rollReverse = "rollReverse";
inline constexpr const char* rollBypass = "rollBypass";
inline constexpr const char* bpm = "bpm";
inline constexpr const char* masterMix = "masterMix";
inline constexpr const char* tapeStopActive = "tapeStopActive";
inline constexpr const char* tapeStopTime = "tapeStopTime";
inline constexpr const char* tapeStartTime = "tapeStartTime";
inline constexpr const char* tapeMasterBypass = "tapeMasterBypass";
} // namespace ParamID

// Index of "FREE" in the chopper's rate list: the first entry with no note length.
inline constexpr int chopperFreeIndex = 16;

// The three note-division choice lists, built once and shared by every instance.
const juce::StringArray& noteDivisions();
// The six plain notes, then a dotted and a triplet entry for each note from 1/2 to 1/32: 16
// entries in all.
const juce::StringArray& delayDivisions();
// The delay list plus "FREE" at chopperFreeIndex.
const juce::StringArray& chopperDivisions();

struct Params
{
    // Has no instances; everything in it is static.
    Params() = delete;

    // Each call builds fresh parameter objects, so a layout can serve only one parameter state.
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Brings a loaded state tree up to the current parameter set, in place.
    static void migrateLegacyState (juce::ValueTree& state);
};
