#include "ReverbEffect.h"

#include <algorithm>
#include <cmath>

#include "DspMath.h"

ReverbModeShape reverbModeShape (int mode) noexcept
{
    switch (mode)
    {
        case 0: return { 0.42f, 0.28f, 0.9f };
        case 1: return { 0.30f, 0.34f, 0.72f };
        default: return { 0.58f, 0.28f, 1.0f };
    }
}

float reverbColourDamping (int colour) noexcept
{
    switch (colour)
    {
        case 0: return 0.20f;
        case 1: return 0.48f;
        default: return 0.72f;
    }
}

float normalisedReverbDecay (float decaySeconds) noexcept
{
    constexpr float logOfRange = 3.912023f; // ln (20 s / 0.4 s)
    return std::log (clampNanSafe (decaySeconds, 0.4f, 20.0f) / 0.4f) / logOfRange;
}

juce::Reverb::Parameters reverbParametersFor (float size, float decaySeconds, int mode, int colour) noexcept
{
    const auto shape = reverbModeShape (mode);
    const auto room = normalisedReverbDecay (decaySeconds) * 0.22f + (clampUnit (size) * shape.sizeWeight + shape.base);

    juce::Reverb::Parameters parameters;
    parameters.roomSize = clampNanSafe (room, 0.0f, 0.98f);
    parameters.damping = reverbColourDamping (colour);
    parameters.wetLevel = 1.0f / 3.0f; // the engine scales it by 3: unity wet gain
    parameters.dryLevel = 0.0f;
    parameters.width = shape.width;
    parameters.freezeMode = 0.0f;
    return parameters;
}

void ReverbEffect::prepare (const juce::dsp::ProcessSpec& spec)
{
    chunkSize = std::max (1, (int) spec.maximumBlockSize);

    // Two channels whatever the spec says: process uses up to two, and a block with more channels
    // than announced must not run past the end.
    wetBuffer.setSize (2, chunkSize, false, true);

    // Parameters before the rate: setting the rate snaps the engine's gain glides to their
    // targets, so a fresh engine does not glide in from its own 0.8 dry gain.
    updateParameters();
    reverb.setSampleRate (spec.sampleRate);
    reverb.reset();
}

void ReverbEffect::reset()
{
    reverb.reset();
    wetBuffer.clear();
}

void ReverbEffect::updateParameters()
{
    reverb.setParameters (reverbParametersFor (size.load(), decaySeconds.load(), mode.load(), colour.load()));
}

void ReverbEffect::process (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = buffer.getNumChannels();
    if (numChannels == 0 || numSamples == 0 || chunkSize <= 0)
        return;

    updateParameters();

    const auto [dryGain, wetGain] = equalPowerDryWet (mix.load());
    const bool mixing = wetGain > 0.0f;
    const int channelsToProcess = std::min (numChannels, 2);

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const int n = std::min (numSamples - start, chunkSize);
        for (int ch = 0; ch < channelsToProcess; ++ch)
            wetBuffer.copyFrom (ch, 0, buffer, ch, start, n);

        if (channelsToProcess == 2)
            reverb.processStereo (wetBuffer.getWritePointer (0), wetBuffer.getWritePointer (1), n);
        else
            reverb.processMono (wetBuffer.getWritePointer (0), n);

        if (! mixing)
            continue;

        bool engineBlownUp = false;
        for (int ch = 0; ch < channelsToProcess; ++ch)
        {
            auto* out = buffer.getWritePointer (ch, start);
            const auto* wet = wetBuffer.getReadPointer (ch);
            for (int i = 0; i < n; ++i)
            {
                auto w = wet[i];
                if (! std::isfinite (w))
                {
                    w = 0.0f;
                    engineBlownUp = true;
                }
                const auto y = out[i] * dryGain + w * wetGain;
                if (std::isfinite (y))
                    out[i] = y;
            }
        }

        // A non-finite input leaves the engine's feedback loops non-finite for good; clearing
        // them brings the reverb back from the next chunk on.
        if (engineBlownUp)
            reverb.reset();
    }
}
