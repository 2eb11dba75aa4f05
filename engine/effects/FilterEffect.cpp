#include "FilterEffect.h"

#include "DspMath.h"

namespace
{
using StateVariable = juce::dsp::StateVariableTPTFilter<float>;

constexpr float lowestCutHz = 20.0f;
constexpr float minQ = 0.1f;
constexpr float maxResonance = 4.0f;
constexpr float maxStageQ = 10.0f;

// 2 sin(pi/8) and 2 cos(pi/8): with a resonance of 1/sqrt(2) the two stages of a 24 dB/oct
// section make a fourth-order Butterworth response.
constexpr float firstStageFactor = 0.765367f;
constexpr float secondStageFactor = 1.847759f;

void configure (StateVariable& stage, juce::dsp::StateVariableTPTFilterType type, float cutoffHz, float q)
{
    stage.setType (type);
    stage.setCutoffFrequency (cutoffHz);
    stage.setResonance (q);
}
} // namespace

void FilterEffect::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    numPreparedChannels = (int) spec.numChannels;

    for (auto* stage : { &highPass1, &highPass2, &lowPass1, &lowPass2 })
        stage->prepare (spec);
}

void FilterEffect::reset()
{
    for (auto* stage : { &highPass1, &highPass2, &lowPass1, &lowPass2 })
        stage->reset();
}

void FilterEffect::process (juce::AudioBuffer<float>& buffer)
{
    const auto guardHz = juce::jmax (0.45f * (float) sampleRate, lowestCutHz);
    // A cut that is not a number goes to the end where its section sits out.
    const auto lowCut = clampNanSafe (lowCutHz.load(), lowestCutHz, guardHz, NanTo::low);
    const auto highCut = clampNanSafe (highCutHz.load(), lowestCutHz, guardHz, NanTo::high);

    const bool lowCutRuns = lowCut > 20.01f;
    const bool highCutRuns = highCut < juce::jmin (guardHz - 1.0f, 19999.0f);
    if (! (lowCutRuns || highCutRuns))
        return;

    // Channels beyond the prepared count have no filter state; they pass through.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), numPreparedChannels);
    if (numChannels == 0 || buffer.getNumSamples() == 0)
        return;

    // A resonance that is not a number falls to the lowest Q instead of poisoning the filter state.
    const auto q = clampNanSafe (resonance.load(), minQ, maxResonance);

    const bool steep = slope.load() == 1;
    const auto q1 = steep ? clampNanSafe (q * firstStageFactor, minQ, maxStageQ) : q;
    const auto q2 = clampNanSafe (q * secondStageFactor, minQ, maxStageQ);

    // A stage that sits out a block keeps its state and carries on from it when it runs again.
    StateVariable* running[4] {};
    int numRunning = 0;
    const auto use = [&] (StateVariable& stage, juce::dsp::StateVariableTPTFilterType type, float cutoffHz,
                          float stageQ) {
        configure (stage, type, cutoffHz, stageQ);
        running[numRunning++] = &stage;
    };

    if (lowCutRuns)
    {
        use (highPass1, StateVariable::Type::highpass, lowCut, q1);
        if (steep)
            use (highPass2, StateVariable::Type::highpass, lowCut, q2);
    }

    if (highCutRuns)
    {
        use (lowPass1, StateVariable::Type::lowpass, highCut, q1);
        if (steep)
            use (lowPass2, StateVariable::Type::lowpass, highCut, q2);
    }

    // Sample by sample through every running stage, both channels together: the recursions are
    // independent, so the processor overlaps them instead of waiting on each stage in turn.
    // The chain flushes denormals, so the state is not snapped to zero after each block, and the
    // result does not depend on how the audio is cut into blocks.
    auto* const* data = buffer.getArrayOfWritePointers();
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto x = data[ch][i];
            for (int s = 0; s < numRunning; ++s)
                x = running[s]->processSample (ch, x);
            data[ch][i] = x;
        }
}
