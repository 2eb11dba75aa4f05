#pragma once

#include <juce_core/juce_core.h>

// How the hand-tuned knobs show their values and read typed text. A typed text keeps only the
// characters of a decimal number and is read up to the first one that cannot continue it; text
// without a number reads as 0, which the knob then clamps to its range.
namespace valueText
{
// 1.0 shows "100%"; the percentage is rounded half to even.
juce::String masterMixTextFromValue (double value);
double masterMixValueFromText (const juce::String& text);

// Two decimals and " s".
juce::String secondsTextFromValue (double value);
double secondsValueFromText (const juce::String& text);

// Two decimals and " Hz".
juce::String hzTextFromValue (double value);
double hzValueFromText (const juce::String& text);

// The label of the nearest of the sixteen synced divisions; typed text must equal a label once
// trimmed (case counts), otherwise it selects the first division.
juce::String divisionTextFromValue (double value);
double divisionValueFromText (const juce::String& text);
} // namespace valueText
