/*
 * Chops the signal with an oscillator-driven gain: each sample, the cycle position picks an
 * openness from gateShape, depth turns it into a target gain, a one-pole smoother glides toward
 * that target, and mix blends the gained sample with the input. The phase and both smoothed gains
 * carry across blocks; prepare sets the smoothing coefficient and resets them, so it must run
 * before process.
 */
#include "GateEffect.h"

#include <algorithm>
#include <cmath>

#include "DspMath.h"

namespace
{
double wrapped (double cycles) noexcept
{
    // Keeps only the fraction, so 1.25 gives 0.25 and -0.25 gives 0.75.
    return cycles - std::floor (cycles);
}
} // namespace

float gateShape (int waveform, double cyclePosition) noexcept
{
    switch (waveform)
    {
        // Gives 1 at position 0 and 0 at the half cycle.
        case 0: return 0.5f + 0.5f * std::cos ((float) cyclePosition * juce::MathConstants<float>::twoPi);
        case 1: return (float) std::abs (2.0 * cyclePosition - 1.0);
        case 2: return cyclePosition < 0.5 ? 1.0f : 0.0f;
        default: return 1.0f;
    }
}

void GateEffect::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    // A one-pole smoother with a 2 ms time constant.
    smoothingCoefficient = 1.0f - std::exp (-1.0f / (float) (0.002 * sampleRate));
    reset();
}

void GateEffect::reset()
{
    phase = 0.0;
    gainLeft = 1.0f;
    gainRight = 1.0f;
}

void GateEffect::process (juce::AudioBuffer<float>& buffer)
{
    const float mixAmount = clampUnit (mix.load());
    const float depthAmount = clampUnit (depth.load());
    if (! (mixAmount > 0.0f && depthAmount > 0.0f))
    {
        // Resting: the next running block starts at the top of a cycle, gate open.
        reset();
        return;
    }

    const int numSamples = buffer.getNumSamples();
    if (numSamples == 0)
        return;

    const float requestedRate = rateHz.load();
    // A non-finite, zero or negative rate becomes 0.001 Hz, so the per-sample increment stays
    // positive and finite.
    const float rate = std::isfinite (requestedRate) ? std::max (requestedRate, 0.001f) : 0.001f;
    const double increment = rate / sampleRate;
    const int shape = waveform.load();
    const int numChannels = buffer.getNumChannels();
    const bool offsetRight = stereo.load() && numChannels >= 2;
    auto* const* channels = buffer.getArrayOfWritePointers();

    const auto target = [&] (double cyclePosition) {
        // Depth lifts the closed part toward 1: at depth 0.5, a shape value of 0 gives a gain of
        // 0.5.
        return 1.0f - (1.0f - gateShape (shape, cyclePosition)) * depthAmount;
    };

    // Locals, so that writing samples cannot make the compiler reload the state.
    double cycle = phase;
    float left = gainLeft, right = gainRight;
    const float coefficient = smoothingCoefficient;

    for (int n = 0; n < numSamples; ++n)
    {
        const float targetLeft = target (wrapped (cycle));
        // With stereo, channel 1 and up follow the same shape half a cycle later.
        const float targetRight = offsetRight ? target (wrapped (cycle + 0.5)) : targetLeft;

        left += coefficient * (targetLeft - left);
        right += coefficient * (targetRight - right);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const float gain = ch == 0 ? left : right;
            auto& v = channels[ch][n];
            // Equal to v scaled by 1 + (gain - 1) * mix: gain 0.2 at mix 0.5 leaves 0.6 v.
            v += (gain * v - v) * mixAmount;
        }

        cycle += increment;
        if (cycle >= 1.0)
            cycle -= 1.0;
    }

    // Written back so that the next block continues the same cycle and glide.
    phase = cycle;
    gainLeft = left;
    gainRight = right;
}
