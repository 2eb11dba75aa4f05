#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

using StageGain = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

// Runs one stage of the chain under its bypass: `work` processes the block in place, and the
// enable gain crossfades between the stage's input (gain 0) and its output (gain 1). A bypassed
// stage keeps running so its tails and phases carry on, and its output is discarded.
//
// `scratch` holds the stage's input while the gain is below 1; a block that does not fit it
// runs the stage directly when it is enabled and skips it when it is bypassed.
template <typename Work>
void processStage (juce::AudioBuffer<float>& block, juce::AudioBuffer<float>& scratch, StageGain& gain, bool bypassed,
                   Work&& work)
{
    // Targets are exactly 0 or 1, so an unchanged target never restarts a ramp under way.
    gain.setTargetValue (bypassed ? 0.0f : 1.0f);

    if (! gain.isSmoothing() && gain.getCurrentValue() >= 0.99999f)
    {
        work (block);
        return;
    }

    const int numChannels = block.getNumChannels();
    const int numSamples = block.getNumSamples();

    if (numChannels > scratch.getNumChannels() || numSamples > scratch.getNumSamples())
    {
        if (! bypassed)
            work (block);
        return;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        scratch.copyFrom (ch, 0, block, ch, 0, numSamples);

    work (block);

    if (! gain.isSmoothing() && gain.getCurrentValue() <= 0.0f)
    {
        // Fully bypassed: the output is the input, exactly.
        for (int ch = 0; ch < numChannels; ++ch)
            block.copyFrom (ch, 0, scratch, ch, 0, numSamples);
        return;
    }

    auto* const* out = block.getArrayOfWritePointers();
    const auto* const* in = scratch.getArrayOfReadPointers();
    for (int i = 0; i < numSamples; ++i)
    {
        const float g = gain.getNextValue();
        for (int ch = 0; ch < numChannels; ++ch)
            out[ch][i] = in[ch][i] * (1.0f - g) + out[ch][i] * g;
    }
}
