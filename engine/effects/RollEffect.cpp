#include "RollEffect.h"

#include "DspMath.h"
#include "compat/JuceCompat.h"

namespace
{
const double semitoneRatio = std::pow (2.0, 1.0 / 12.0);
} // namespace

int rollLoopLength (float seconds, double sampleRate, int capacity) noexcept
{
    const auto samples = (double) seconds * sampleRate;

    // Up to half a sample rounds to 0 or less; NaN falls through here as well.
    if (! (samples > 0.5))
        return 1;

    if (samples >= (double) capacity)
        return juce::jmax (1, capacity);

    return juce::jmin (juce::roundToInt (samples), capacity);
}

double nextRollRate (double rate, bool down) noexcept
{
    return down ? juce::jmax (0.25, rate / semitoneRatio) : juce::jmin (4.0, rate * semitoneRatio);
}

void RollEffect::prepare (double newSampleRate, int numChannels)
{
    // Hosts never report less than 1 Hz; the floor keeps the sizes below meaningful if one did.
    sampleRate = juce::jmax (1.0, newSampleRate);
    captureBuffer.setSize (juce::jmax (0, numChannels), (int) (4.0 * sampleRate) + 1);
    wetGain.reset ((int) std::floor (0.003 * sampleRate));
    fadeLength = juce::jmax (1, (int) (0.002 * sampleRate));
    reset();
}

void RollEffect::reset()
{
    captureBuffer.clear();
    writePosition = 0;
    loopStart = 0;
    loopLength = 0;
    playPosition = 0.0;
    rate = 1.0;
    rolling = false;
    fadeCounter = 0;
    wetGain.setCurrentAndTargetValue (0.0f);
}

void RollEffect::process (juce::AudioBuffer<float>& buffer)
{
    if (captureBuffer.getNumSamples() < 1)
        return;

    const bool isActive = active.load();

    if (isActive)
    {
        const int length = rollLoopLength (lengthSeconds.load(), sampleRate, captureBuffer.getNumSamples());

        if (! rolling)
        {
            // The wet-gain ramp covers the loop's start, so no fade here.
            cutLoop (length);
            rate = 1.0;
            fadeCounter = 0;
            compat::setTargetValue (wetGain, 1.0f);
            rolling = true;
        }
        else if (length != loopLength)
        {
            // The new loop ends where the old one did; the semitone climb carries on.
            cutLoop (length);
            fadeCounter = fadeLength;
        }

        play (buffer, false);
        return;
    }

    if (rolling)
        compat::setTargetValue (wetGain, 0.0f);

    rolling = false;

    if (wetGain.isSmoothing() || wetGain.getCurrentValue() > 0.0001f)
        play (buffer, true);
    else
        record (buffer);
}

void RollEffect::cutLoop (int length) noexcept
{
    const int capLen = captureBuffer.getNumSamples();
    loopLength = length;
    loopStart = (writePosition + capLen - loopLength) % capLen;
    playPosition = 0.0;
}

void RollEffect::record (const juce::AudioBuffer<float>& buffer) noexcept
{
    const int capLen = captureBuffer.getNumSamples();
    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (buffer.getNumChannels(), captureBuffer.getNumChannels());

    for (int c = 0; c < numChannels; ++c)
    {
        const float* source = buffer.getReadPointer (c);
        float* capture = captureBuffer.getWritePointer (c);

        for (int done = 0, position = writePosition; done < numSamples; position = 0)
        {
            const int chunk = juce::jmin (numSamples - done, capLen - position);
            juce::FloatVectorOperations::copy (capture + position, source + done, chunk);
            done += chunk;
        }
    }

    writePosition = (int) (((juce::int64) writePosition + numSamples) % capLen);
}

void RollEffect::play (juce::AudioBuffer<float>& buffer, bool recording) noexcept
{
    if (loopLength < 1)
    {
        record (buffer);
        return;
    }

    const int numSamples = buffer.getNumSamples();
    if (numSamples == 0)
        return;

    const bool stepPitch = pitchMode.load();
    const bool down = reverse.load();

    // The chain sends 0.5 to 2. Holding anything else (NaN included) inside 0.01 to 2 keeps the
    // pass loop below finite.
    const auto sp = (double) clampNanSafe (speed.load(), 0.01f, 2.0f);

    const int capLen = captureBuffer.getNumSamples();
    const int numChannels = juce::jmin (buffer.getNumChannels(), captureBuffer.getNumChannels());

    // Fetched per block: AudioBuffer only zeroes in clear() while it believes it holds data, and
    // asking for write pointers is what tells it so. Pointers kept from earlier would let reset()
    // skip the clear and a later roll loop audio from before it.
    auto* const* capture = captureBuffer.getArrayOfWritePointers();
    auto* const* data = buffer.getArrayOfWritePointers();

    for (int n = 0; n < numSamples; ++n)
    {
        const auto i = (int) playPosition;
        const int idx0 = (loopStart + i) % capLen;
        const int idx1 = (loopStart + (i + 1) % loopLength) % capLen;
        const float g = wetGain.getNextValue();

        float fade = 1.0f;
        if (fadeCounter > 0)
        {
            fade = 1.0f - (float) fadeCounter / (float) fadeLength;
            --fadeCounter;
        }

        const auto frac = (float) (playPosition - i);

        for (int c = 0; c < numChannels; ++c)
        {
            const float s0 = capture[c][idx0];
            const float s1 = capture[c][idx1];
            const float y = (s0 + (s1 - s0) * frac) * fade;
            const float in = data[c][n];

            if (recording)
                capture[c][writePosition] = in;

            data[c][n] = in * (1.0f - g) + y * g;
        }

        if (recording)
            writePosition = (writePosition + 1) % capLen;

        auto p = playPosition + sp * rate;
        while (p >= loopLength)
        {
            p -= loopLength;
            if (stepPitch)
                rate = nextRollRate (rate, down);
        }
        playPosition = p;
    }
}
