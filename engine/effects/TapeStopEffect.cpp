/*
 * Tape stop and start: each sample of up to two channels is written into a ring of about eight
 * seconds, and while stopping or starting, the output is read back from the ring at a changing
 * speed with Catmull-Rom interpolation. process compares stopActive with wasActive to move between
 * Idle, Stopping, Stopped and Starting. stepCurve advances the progress and the read position, and
 * it switches state when a curve completes. prepare sizes the rings and must come before process.
 */
#include "TapeStopEffect.h"

#include "DspMath.h"

namespace
{
constexpr float quarterTurn = juce::MathConstants<float>::halfPi;
} // namespace

float catmullRom (float a, float b, float c, float d, float t) noexcept
{
    // At t = 0 the result is b and at t = 1 it is c, so the curve passes through the two middle
    // points.
    const float k3 = 0.5f * d - 1.5f * c + 1.5f * b - 0.5f * a;
    const float k2 = -0.5f * d + 2.0f * c - 2.5f * b + a;
    const float k1 = 0.5f * c - 0.5f * a;
    return ((k3 * t + k2) * t + k1) * t + b;
}

float readRingCatmullRom (const float* ring, int length, double position) noexcept
{
    auto r = position;
    while (r < 0.0)
        r += length;
    while (r >= length)
        r -= length;

    const auto i = (int) r;
    const auto t = (float) (r - i);
    const auto at = [ring, length] (int index) {
        // Neighbours off either end wrap around: i - 1 of 0 reads the last sample.
        index %= length;
        return ring[index < 0 ? index + length : index];
    };
    return catmullRom (at (i - 1), at (i), at (i + 1), at (i + 2), t);
}

float tapeStopSpeed (float progress) noexcept
{
    // Speed falls with the square of the time left: half way through, it is 0.25.
    const float v = clampUnit (1.0f - progress);
    return v * v;
}

float tapeStopLevel (float progress) noexcept
{
    // A quarter sine from full level at progress 0 down to silence at 1.
    return std::sin (clampUnit (1.0f - progress) * quarterTurn);
}

float tapeStartSpeed (float progress) noexcept
{
    const float v = clampUnit (progress);
    // Smoothstep: 0 at the start, 0.5 half way, 1 at the end, flat at both ends.
    return (3.0f - 2.0f * v) * v * v;
}

float tapeStartLevel (float progress) noexcept
{
    return std::sin (clampUnit (progress) * quarterTurn);
}

float tapeStartHandover (float progress) noexcept
{
    // Stays 0 until 90% of the start, then rises to 1: progress 0.95 gives 0.5.
    return clampUnit ((clampUnit (progress) - 0.9f) * 10.0f);
}

void TapeStopEffect::prepare (double newSampleRate, int numChannels)
{
    sampleRate = juce::jmax (1.0, newSampleRate);
    channelCount = numChannels >= 2 ? 2 : 1;
    // Eight seconds of samples, and never fewer than 16.
    bufferLength = juce::jmax (16, (int) std::ceil (8.0 * sampleRate));

    for (auto& ring : buffers)
        ring.assign ((size_t) bufferLength, 0.0f);

    clearPositions();
}

void TapeStopEffect::reset()
{
    for (auto& ring : buffers)
        std::fill (ring.begin(), ring.end(), 0.0f);

    clearPositions();
}

void TapeStopEffect::clearPositions() noexcept
{
    writePosition = 0;
    readPosition = 0.0;
    progress = 0.0f;
    stopActive = false;
    wasActive = false;
    state = State::Idle;
}

double TapeStopEffect::newestReadPosition() const noexcept
{
    // Two behind the write, so the first read's four points are the newest recorded samples.
    return (double) ((writePosition + bufferLength - 2) % bufferLength);
}

void TapeStopEffect::stepCurve (float speed, float step, State next, float nextProgress) noexcept
{
    progress += step;
    readPosition += (double) speed;
    // Speed never exceeds 1, so one subtraction keeps the position inside the ring.
    if (readPosition >= bufferLength)
        readPosition -= bufferLength;

    // The sample that completes a curve was still shaped by it; the next state starts after it.
    if (progress >= 1.0f)
    {
        state = next;
        progress = nextProgress;
    }
}

void TapeStopEffect::process (juce::AudioBuffer<float>& buffer)
{
    const int numSamples = buffer.getNumSamples();
    if (bufferLength < 1 || numSamples == 0)
        return;

    if (stopActive != wasActive)
    {
        if (stopActive)
        {
            state = State::Stopping;
            // A new stop begins reading from the newest audio.
            readPosition = newestReadPosition();
        }
        else
        {
            // From a stop still under way the start carries on from where the slowing read got to.
            if (state == State::Stopped)
                readPosition = newestReadPosition();
            state = State::Starting;
        }

        progress = 0.0f;
        wasActive = stopActive;
    }

    // Held to the parameters' ranges (NaN to the shortest), which the ring length is made for.
    const float stopSeconds = clampNanSafe (stopTime, 0.08f, 4.0f);
    const float startSeconds = clampNanSafe (startTime, 0.04f, 2.0f);

    const auto srF = (float) sampleRate;
    const int n = juce::jmin (channelCount, buffer.getNumChannels());
    // The progress added per sample: a 0.5 s stop at 48 kHz adds 1/24000.
    const float stepStop = 1.0f / juce::jmax (stopSeconds * srF, 1.0f);
    const float stepStart = 1.0f / juce::jmax (srF * startSeconds, 1.0f);

    auto* const* data = buffer.getArrayOfWritePointers();
    const auto read = [this] (int c) {
        return readRingCatmullRom (buffers[(size_t) c].data(), bufferLength, readPosition);
    };

    for (int s = 0; s < numSamples; ++s)
    {
        // Recording happens in every state and before any read, so the read always has the current
        // sample.
        for (int c = 0; c < n; ++c)
            buffers[(size_t) c][(size_t) writePosition] = data[c][s];

        switch (state)
        {
            case State::Stopping:
            {
                const float level = tapeStopLevel (progress);
                // A 3 ms crossfade from the live input into the slowing read.
                const float e = clampUnit (stopSeconds * progress / 0.003f);

                // Without the level factor, the slowing read would end on a sustained sample
                // instead of fading to silence.
                for (int c = 0; c < n; ++c)
                    data[c][s] = data[c][s] * (1.0f - e) + read (c) * level * e;

                stepCurve (tapeStopSpeed (progress), stepStop, State::Stopped, 1.0f);
                break;
            }

            case State::Stopped:
                // Silence while stopped, although the input is still recorded.
                for (int c = 0; c < n; ++c)
                    data[c][s] = 0.0f;
                break;

            case State::Starting:
            {
                const float level = tapeStartLevel (progress);
                const float h = tapeStartHandover (progress);

                // The live input returns only over the last 10% of the start, replacing the read.
                for (int c = 0; c < n; ++c)
                    data[c][s] = data[c][s] * h + read (c) * level * (1.0f - h);

                stepCurve (tapeStartSpeed (progress), stepStart, State::Idle, 0.0f);
                break;
            }

            // Idle leaves the input untouched.
            case State::Idle: break;
        }

        if (++writePosition == bufferLength)
            writePosition = 0;
    }
}
