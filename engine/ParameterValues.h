/*
 * Binds, once at construction, a const reference to the raw atomic value of each parameter the
 * audio code reads, so the audio thread loads values directly. The processor reads these fields as
 * it pushes values to the modules and decides which stages are bypassed. isOn and index turn the
 * raw floats into switch and choice readings. Every field refers into the parameter state, so this
 * object must not outlive it.
 */
#pragma once

#include "Parameters.h"

// The raw values the audio thread reads, looked up once: the parameter set and its atomics
// never change after construction, so no string lookup is left on the audio path.
struct ParameterValues
{
    // Each get is a string lookup, and this is the only place they happen. The legacy filter type
    // and the speed-mix link have no field here, so the audio code cannot read them.
    explicit ParameterValues (juce::AudioProcessorValueTreeState& state)
        : isoLowGain (get (state, ParamID::isoLowGain)),
          isoMidGain (get (state, ParamID::isoMidGain)),
          isoHighGain (get (state, ParamID::isoHighGain)),
          isoBypass (get (state, ParamID::isoBypass)),
          filterCutoff (get (state, ParamID::filterCutoff)),
          filterLowCut (get (state, ParamID::filterLowCut)),
          filterReso (get (state, ParamID::filterReso)),
          filterSlope (get (state, ParamID::filterSlope)),
          filterBypass (get (state, ParamID::filterBypass)),
          delayTimeDiv (get (state, ParamID::delayTimeDiv)),
          delayFeedback (get (state, ParamID::delayFeedback)),
          delayMix (get (state, ParamID::delayMix)),
          delayTone (get (state, ParamID::delayTone)),
          delayPingPong (get (state, ParamID::delayPingPong)),
          delayCharacter (get (state, ParamID::delayCharacter)),
          delayBypass (get (state, ParamID::delayBypass)),
          reverbSize (get (state, ParamID::reverbSize)),
          reverbMix (get (state, ParamID::reverbMix)),
          reverbDecay (get (state, ParamID::reverbDecay)),
          reverbMode (get (state, ParamID::reverbMode)),
          reverbColour (get (state, ParamID::reverbColour)),
          reverbBypass (get (state, ParamID::reverbBypass)),
          gateRateDiv (get (state, ParamID::gateRateDiv)),
          gateDepth (get (state, ParamID::gateDepth)),
          gateMix (get (state, ParamID::gateMix)),
          gateWaveform (get (state, ParamID::gateWaveform)),
          gateStereo (get (state, ParamID::gateStereo)),
          gateFreeRate (get (state, ParamID::gateFreeRate)),
          gateFreeMode (get (state, ParamID::gateFreeMode)),
          gateBypass (get (state, ParamID::gateBypass)),
          rollLengthDiv (get (state, ParamID::rollLengthDiv)),
          rollActive (get (state, ParamID::rollActive)),
          rollPitchMode (get (state, ParamID::rollPitchMode)),
          rollPitch (get (state, ParamID::rollPitch)),
          rollReverse (get (state, ParamID::rollReverse)),
          rollBypass (get (state, ParamID::rollBypass)),
          bpm (get (state, ParamID::bpm)),
          masterMix (get (state, ParamID::masterMix)),
          tapeStopActive (get (state, ParamID::tapeStopActive)),
          tapeStopTime (get (state, ParamID::tapeStopTime)),
          tapeStartTime (get (state, ParamID::tapeStartTime)),
          tapeMasterBypass (get (state, ParamID::tapeMasterBypass))
    {}

    // On/off and choice readings of a raw value.
    static bool isOn (const std::atomic<float>& v) noexcept { return v.load() > 0.5f; }
    // The cast truncates toward zero. A choice's raw value is its whole index, so 2.0 gives 2;
    // callers clamp the result themselves, as noteDivisionToSeconds clamps it to 0..15. isOn's 0.5
    // threshold reads a bool's 0 or 1, and for a two-entry choice it gives true for index 1.
    static int index (const std::atomic<float>& v) noexcept { return (int) v.load(); }

    // These are references to the atomics, so each load sees the latest value set by a host or the
    // editor.
    const std::atomic<float>& isoLowGain;
    const std::atomic<float>& isoMidGain;
    const std::atomic<float>& isoHighGain;
    const std::atomic<float>& isoBypass;
    const std::atomic<float>& filterCutoff;
    const std::atomic<float>& filterLowCut;
    const std::atomic<float>& filterReso;
    // A two-entry choice read with isOn, so 24 dB/oct is index 1.
    const std::atomic<float>& filterSlope;
    const std::atomic<float>& filterBypass;
    // An index into delayDivisions, turned into seconds at the current tempo.
    const std::atomic<float>& delayTimeDiv;
    const std::atomic<float>& delayFeedback;
    const std::atomic<float>& delayMix;
    const std::atomic<float>& delayTone;
    const std::atomic<float>& delayPingPong;
    const std::atomic<float>& delayCharacter;
    const std::atomic<float>& delayBypass;
    const std::atomic<float>& reverbSize;
    const std::atomic<float>& reverbMix;
    const std::atomic<float>& reverbDecay;
    const std::atomic<float>& reverbMode;
    const std::atomic<float>& reverbColour;
    const std::atomic<float>& reverbBypass;
    // An index into chopperDivisions. At 16 or above, as when free mode is on, the chopper runs at
    // gateFreeRate instead.
    const std::atomic<float>& gateRateDiv;
    const std::atomic<float>& gateDepth;
    const std::atomic<float>& gateMix;
    const std::atomic<float>& gateWaveform;
    const std::atomic<float>& gateStereo;
    const std::atomic<float>& gateFreeRate;
    const std::atomic<float>& gateFreeMode;
    const std::atomic<float>& gateBypass;
    const std::atomic<float>& rollLengthDiv;
    const std::atomic<float>& rollActive;
    const std::atomic<float>& rollPitchMode;
    // Ranges over 0..1. With rollReverse on, the roll speed is 1/(1+pitch), otherwise 1+pitch, so
    // 1 gives half or double speed.
    const std::atomic<float>& rollPitch;
    const std::atomic<float>& rollReverse;
    const std::atomic<float>& rollBypass;
    // Used only when the host's play head gives no usable tempo.
    const std::atomic<float>& bpm;
    const std::atomic<float>& masterMix;
    const std::atomic<float>& tapeStopActive;
    const std::atomic<float>& tapeStopTime;
    const std::atomic<float>& tapeStartTime;
    const std::atomic<float>& tapeMasterBypass;

private:
    static const std::atomic<float>& get (juce::AudioProcessorValueTreeState& state, const char* id)
    {
        auto* value = state.getRawParameterValue (id);
        // The ID must be in the layout; this assertion catches a misspelt one in debug builds.
        jassert (value != nullptr);
        return *value;
    }
};
