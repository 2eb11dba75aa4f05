#include "ValueText.h"

#include "Parameters.h"

namespace valueText
{
namespace
{
double numberIn (const juce::String& text)
{
    return text.retainCharacters ("0123456789.-").getDoubleValue();
}
} // namespace

juce::String masterMixTextFromValue (double value)
{
    return juce::String (juce::roundToInt (value * 100.0)) + "%";
}

double masterMixValueFromText (const juce::String& text)
{
    return numberIn (text) / 100.0;
}

juce::String secondsTextFromValue (double value)
{
    return juce::String (value, 2) + " s";
}

double secondsValueFromText (const juce::String& text)
{
    return numberIn (text);
}

juce::String hzTextFromValue (double value)
{
    return juce::String (value, 2) + " Hz";
}

double hzValueFromText (const juce::String& text)
{
    return numberIn (text);
}

// The Speed knob's synced divisions are the delay's sixteen: the chopper's "FREE" is a mode, not
// a position on the knob.
juce::String divisionTextFromValue (double value)
{
    const auto& labels = delayDivisions();
    return labels[juce::jlimit (0, labels.size() - 1, juce::roundToInt (value))];
}

double divisionValueFromText (const juce::String& text)
{
    return juce::jmax (0, delayDivisions().indexOf (text.trim()));
}
} // namespace valueText
