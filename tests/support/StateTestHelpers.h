#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace test
{
// Moves every parameter of a processor away from its default: on/off flipped, a choice or a
// float to the far side of its range (the chopper rate stays a note division, not "FREE").
void setEveryParameterAwayFromDefault (juce::AudioProcessor& processor);

// Expects the first `count` parameters of both processors (all when negative) to hold the
// same normalised values, within what a trip through text costs.
void expectSameParameterValues (juce::AudioProcessor& actual, juce::AudioProcessor& expected, int count = -1);

// The value of a parameter of the processor's parameter state, in its own units.
float rawValue (const juce::AudioProcessorValueTreeState& state, const juce::String& id);

// The chunk getStateInformation produces.
juce::MemoryBlock savedState (juce::AudioProcessor& processor);
} // namespace test
