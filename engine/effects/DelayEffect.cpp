/*
 * Implements the delay: free functions turn a character index, a tone and a time into per-block
 * settings, and DelayEffect::process reads the atomics once per block, glides the read position
 * toward its target, then per sample reads the line, filters and shapes the feedback, writes it
 * back with the input and mixes. prepare must run before process; it sizes the line and the glide
 * and ends in reset, which clears the line, the filter states and the LFO phase.
 */
#include "DelayEffect.h"

#include <cmath>
#include <limits>

#include "DspMath.h"
#include "compat/JuceCompat.h"

namespace
{
// At 48 kHz the line holds ceil(8 × 48000) = 384000 samples, and delayTargetSamples keeps the
// target at most 383998.
constexpr double lineSeconds = 8.0;
// Time changes ramp over 35 ms, so a new tempo bends the repeats instead of jumping.
constexpr double glideSeconds = 0.035;
constexpr float twoPi = juce::MathConstants<float>::twoPi;
constexpr float quantiseSteps = 2048.0f;
} // namespace

DelayCharacter delayCharacter (int index) noexcept
{
    constexpr float slowWow = 0.23f * twoPi; // radians per second
    constexpr float fastWow = 0.55f * twoPi;

    switch (juce::jlimit (0, 2, index))
    {
        // Dividing by tanh(drive) maps a full-scale sample of 1 to exactly 1, so saturation bends
        // the curve without lowering the level at full scale.
        case 1: return { 10500.0f, 1.25f, slowWow, true, 1.35f, std::tanh (1.35f), false };
        case 2: return { 5600.0f, 0.45f, fastWow, true, 2.0f, std::tanh (2.0f), true };
        // An infinite cap lets std::min in delayFeedbackLowpassHz always return the tone's own
        // cutoff.
        default: return { std::numeric_limits<float>::infinity(), 0.0f, slowWow, false, 1.0f, 1.0f, false };
    }
}

float shapeDelayFeedback (float v, const DelayCharacter& character) noexcept
{
    if (! character.saturates)
        return v;

    const auto w = std::tanh (v * character.drive) / character.driveNorm;
    return character.quantises ? std::round (w * quantiseSteps) / quantiseSteps : w;
}

float delayFeedbackLowpassHz (float tone, const DelayCharacter& character) noexcept
{
    // Tone 0 gives 2200 Hz and tone 1 gives 2200 × 9.090909 ≈ 20000 Hz; Tape then caps at 10500
    // and Lo-Fi at 5600.
    const auto cutoff = 2200.0f * std::pow (9.090909f, clampUnit (tone));
    return std::min (cutoff, character.cutoffCapHz);
}

float delayFeedbackHighpassHz (float tone) noexcept
{
    // Tone 0 gives 245 Hz and tone 1 gives 25 Hz.
    return (1.0f - clampUnit (tone)) * 220.0f + 25.0f;
}

float delayTargetSamples (float seconds, double sampleRate) noexcept
{
    // Example: 0.375 s at 44100 Hz is 16537.5 samples, kept fractional for the interpolating read.
    const auto samples = (float) ((double) seconds * sampleRate);
    return clampNanSafe (samples, 1.0f, (float) (sampleRate * lineSeconds - 2.0));
}

void DelayEffect::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    delayLine.prepare (spec);
    delayLine.setMaximumDelayInSamples ((int) std::ceil (lineSeconds * spec.sampleRate));
    preparedChannels = (int) spec.numChannels;

    delaySamples.reset (spec.sampleRate, glideSeconds);
    // Starting at the current time rather than ramping avoids a glide from zero in the first block
    // after prepare.
    delaySamples.setCurrentAndTargetValue ((float) ((double) delaySeconds.load() * sampleRate));

    reset();
}

void DelayEffect::reset()
{
    delayLine.reset();
    lfoPhase = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        lowpassState[ch] = highpassPrevIn[ch] = highpassState[ch] = 0.0f;
}

void DelayEffect::process (juce::AudioBuffer<float>& buffer)
{
    if (buffer.getNumChannels() == 0 || preparedChannels == 0)
        return;

    const auto seconds = delaySeconds.load();
    const auto feedbackAmount = feedback.load();
    const auto mixAmount = mix.load();
    const auto toneAmount = tone.load();
    const auto crossFeed = pingPong.load();
    const auto colour = delayCharacter (character.load());

    compat::setTargetValue (delaySamples, delayTargetSamples (seconds, sampleRate));

    const auto numSamples = buffer.getNumSamples();
    if (numSamples == 0)
        return;

    // A mono buffer or a mono-prepared line aliases right to left, and only the line's channel 0
    // is used.
    const bool stereo = buffer.getNumChannels() >= 2 && preparedChannels >= 2;
    auto* left = buffer.getWritePointer (0);
    auto* right = stereo ? buffer.getWritePointer (1) : left;

    const auto fs = (float) sampleRate;
    // NaN settings fall to the quietest end instead of poisoning the feedback loop for good.
    const auto fb = clampNanSafe (feedbackAmount, 0.0f, 0.95f);
    const auto [dry, wet] = equalPowerDryWet (mixAmount);
    const auto lfoStep = colour.wowRateRadPerSecond / fs;
    // One-pole coefficients; at 2200 Hz and 44100 Hz, a = 1 − exp(−0.3135) ≈ 0.27.
    const auto a = 1.0f - std::exp (delayFeedbackLowpassHz (toneAmount, colour) * -twoPi / fs);
    const auto b = std::exp (delayFeedbackHighpassHz (toneAmount) * -twoPi / fs);
    // With no wet level the buffer is left untouched, but the line still fills so repeats are
    // ready when the mix rises.
    const bool mixing = wet > 0.0f;
    const bool hasWow = colour.wowDepthMs > 0.0f;

    // The wow can carry a read past the line's end. DelayLine would clamp it too, but asserts
    // first, and a debug build's assertion log allocates on the audio thread.
    const auto maxRead = (float) delayLine.getMaximumDelayInSamples();
    const auto read = [&] (int ch, float delay) { return delayLine.popSample (ch, std::min (delay, maxRead)); };

    // Low-pass, then DC blocker, then feedback gain, then shaping, each with its own per-channel
    // state.
    const auto feedbackFor = [&] (int ch, float source) {
        auto& lp = lowpassState[ch];
        auto& hp = highpassState[ch];
        lp += (source - lp) * a;
        hp = hp * b + (lp - highpassPrevIn[ch]);
        highpassPrevIn[ch] = lp;
        return shapeDelayFeedback (fb * hp, colour);
    };

    for (int i = 0; i < numSamples; ++i)
    {
        const auto xL = left[i];
        const auto xR = right[i];
        const auto d = delaySamples.getNextValue();
        // "Clean" has no wow: its phase still runs, but no sine is needed to scale by zero.
        const auto wow = hasWow ? std::sin (lfoPhase) * colour.wowDepthMs * fs * 0.001f : 0.0f;

        const auto yL = read (0, d + wow);
        const auto yR = stereo ? read (1, d - wow) : yL;

        // The read comes before the push; with ping-pong each channel's repeat feeds the other
        // side.
        delayLine.pushSample (0, xL + feedbackFor (0, crossFeed ? yR : yL));
        if (stereo)
            delayLine.pushSample (1, xR + feedbackFor (1, crossFeed ? yL : yR));

        if (mixing)
        {
            left[i] = xL * dry + yL * wet;
            if (stereo)
                right[i] = xR * dry + yR * wet;
        }

        lfoPhase += lfoStep;
        // Wrapping keeps the phase small enough that float precision does not coarsen the sine
        // over long runs.
        if (lfoPhase >= twoPi)
            lfoPhase -= twoPi;
    }
}
