#include "DspTestHelpers.h"

#include <cmath>
#include <cstring>

namespace test
{
void runInBlocks (juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes, const BlockProcessor& process)
{
    const int total = buffer.getNumSamples();
    size_t which = 0;
    for (int start = 0; start < total;)
    {
        const int length = juce::jmin (blockSizes[which % blockSizes.size()], total - start);
        ++which;
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        process (block);
        start += length;
    }
}

juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double frequency, double sampleRate,
                                   float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        const auto v = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate);
        for (int ch = 0; ch < numChannels; ++ch)
            buffer.setSample (ch, i, v);
    }
    return buffer;
}

juce::AudioBuffer<float> makeConstant (int numChannels, int numSamples, float value)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), value, numSamples);
    return buffer;
}

juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    for (int ch = 0; ch < numChannels; ++ch)
        buffer.setSample (ch, position, 1.0f);
    return buffer;
}

juce::AudioBuffer<float> impulseResponse (int numChannels, int numSamples, int blockSize, const BlockProcessor& process)
{
    auto buffer = makeImpulse (numChannels, numSamples);
    runInBlocks (buffer, { blockSize }, process);
    return buffer;
}

double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length, double frequency,
                    double sampleRate)
{
    double re = 0.0, im = 0.0;
    const auto* data = buffer.getReadPointer (channel);
    for (int i = start; i < start + length; ++i)
    {
        const auto phase = juce::MathConstants<double>::twoPi * frequency * i / sampleRate;
        re += data[i] * std::cos (phase);
        im += data[i] * std::sin (phase);
    }
    return 2.0 * std::sqrt (re * re + im * im) / length;
}

double sineGainDb (const BlockProcessor& process, double frequency, double sampleRate, int channel, double seconds,
                   int blockSize)
{
    const int numSamples = (int) (seconds * sampleRate);
    const auto input = makeSine (2, numSamples, frequency, sampleRate);
    auto output = input;
    runInBlocks (output, { blockSize }, process);

    // Measure over a whole number of periods so the single-bin DFT has no leakage.
    const int length =
        juce::jmax (1, (int) (std::floor ((numSamples / 4) * frequency / sampleRate) * sampleRate / frequency));
    const int start = numSamples - length;
    const auto in = amplitudeAt (input, channel, start, length, frequency, sampleRate);
    const auto out = amplitudeAt (output, channel, start, length, frequency, sampleRate);
    return 20.0 * std::log10 (out / in);
}

float peakAbs (const juce::AudioBuffer<float>& buffer)
{
    float peak = 0.0f;
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            peak = std::max (peak, std::abs (buffer.getSample (ch, i)));
    return peak;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (ch, i)))
                return false;
    return true;
}

bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples())
            != 0)
            return false;
    return true;
}

int peakIndex (const juce::AudioBuffer<float>& buffer, int channel, int start)
{
    int best = start;
    for (int i = start; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}
} // namespace test
