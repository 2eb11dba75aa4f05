#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// How the window's components reach the parameters: by string ID, at the moment of use.

namespace parameterAccess
{
// A parameter's value in its own units; 0 for an ID the state does not have.
inline float rawParameterValue (const juce::AudioProcessorValueTreeState& state, const char* id)
{
    const auto* value = state.getRawParameterValue (id);
    return value != nullptr ? value->load() : 0.0f;
}

// Whether an on/off parameter is on; false for an ID the state does not have.
inline bool isSwitchOn (const juce::AudioProcessorValueTreeState& state, const char* id)
{
    return rawParameterValue (state, id) > 0.5f;
}

// A write the host records as one complete edit of its own: gesture begun, value set, ended.
inline void setAsOneGesture (juce::AudioProcessorParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}
} // namespace parameterAccess
