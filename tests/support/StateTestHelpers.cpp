/*
 * Helpers for state round-trip tests: they push every parameter off its default, compare two
 * processors parameter by parameter, read raw values and capture a saved chunk.
 */
#include "StateTestHelpers.h"

#include <gtest/gtest.h>

namespace test
{
void setEveryParameterAwayFromDefault (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        // A default above the middle goes to 0.1 and any other default goes to 0.9.
        auto value = parameter->getDefaultValue() > 0.5f ? 0.1f : 0.9f;
        // On the parameter's own grid, so what a restore gives back compares exactly.
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            value = ranged->convertTo0to1 (ranged->convertFrom0to1 (value));
        parameter->setValueNotifyingHost (value);
    }
}

void expectSameParameterValues (juce::AudioProcessor& actual, juce::AudioProcessor& expected, int count)
{
    const auto& a = actual.getParameters();
    const auto& e = expected.getParameters();
    if (count < 0)
    {
        // An ASSERT here returns only from this helper; the failure is recorded, and when the
        // sizes differ nothing is compared.
        ASSERT_EQ (a.size(), e.size());
        count = a.size();
    }
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR (a[i]->getValue(), e[i]->getValue(), 1e-6) << e[i]->getName (100);
}

float rawValue (const juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    return state.getRawParameterValue (id)->load();
}

juce::MemoryBlock savedState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace test
