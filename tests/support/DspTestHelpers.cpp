/*
 * Test helpers for effect modules: signal generators, a block runner, measurements and bit-exact
 * comparisons. runInBlocks does the shared work: it cuts a buffer into views without copying and
 * hands each view to a BlockProcessor. impulseResponse, sineGainDb, oversizedBlockMatchesSlices
 * and restartMatchesFresh all process in place through it. Generators return new buffers, and
 * measurements only read. The AssertionResult helpers build on sameBits, which names the first
 * sample that differs.
 */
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
        // Block lengths cycle through blockSizes, and the last is clipped to what is left: sizes
        // {1, 7} over 10 samples give 1, 7, 1, 1.
        const int length = juce::jmin (blockSizes[which % blockSizes.size()], total - start);
        ++which;
        // This AudioBuffer constructor refers to the caller's channel data from sample start
        // onward without copying, so the processing writes straight into buffer.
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
        // The phase is computed from the sample index each time rather than accumulated, so it
        // does not drift over long buffers; every channel gets the same value.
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

juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, int seed, float amplitude)
{
    // One Random feeds the channels in turn, so the channels differ but the same seed repeats the
    // whole buffer.
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (ch, i, amplitude * (2.0f * random.nextFloat() - 1.0f));
    return buffer;
}

juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    // Cleared first because this AudioBuffer constructor leaves the samples undefined.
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
    // A single-bin DFT: the samples are correlated with cosine and sine at frequency, and the
    // magnitude times 2/length is the amplitude. A sine of amplitude 0.5 with a whole number of
    // periods in the window gives 0.5.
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
    // Worked example: one second at 48 kHz and 1 kHz is 48000 samples. A quarter is 12000, which
    // holds 250 periods, so length is 12000 and the window is the last 12000 samples, after the
    // start-up transient.
    const int start = numSamples - length;
    const auto in = amplitudeAt (input, channel, start, length, frequency, sampleRate);
    const auto out = amplitudeAt (output, channel, start, length, frequency, sampleRate);
    // Input and output are measured over the same window, so their ratio gives the gain; an output
    // ratio of 0.5 is about -6.02 dB.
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
    // memcmp compares bits, so +0 and -0 differ and NaNs with the same bits match, unlike ==.
    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples())
            != 0)
            return false;
    return true;
}

int peakIndex (const juce::AudioBuffer<float>& buffer, int channel, int start)
{
    // Ties keep the earlier index, since only a strictly larger magnitude replaces best.
    int best = start;
    for (int i = start; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, best)))
            best = i;
    return best;
}

bool channelBitIdentical (const juce::AudioBuffer<float>& a, int channelOfA, const juce::AudioBuffer<float>& b,
                          int channelOfB)
{
    // Only the overlapping prefix is compared, so a shorter buffer that matches the start of a
    // longer one passes.
    const auto length = (size_t) juce::jmin (a.getNumSamples(), b.getNumSamples());
    return std::memcmp (a.getReadPointer (channelOfA), b.getReadPointer (channelOfB), sizeof (float) * length) == 0;
}

::testing::AssertionResult sameBits (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
{
    if (actual.getNumChannels() != expected.getNumChannels() || actual.getNumSamples() != expected.getNumSamples())
        return ::testing::AssertionFailure()
            << "shapes differ: " << actual.getNumChannels() << " x " << actual.getNumSamples() << " against "
            << expected.getNumChannels() << " x " << expected.getNumSamples();

    // Compares sample by sample rather than whole channels, so the message can name the first
    // sample that differs.
    for (int ch = 0; ch < actual.getNumChannels(); ++ch)
        for (int i = 0; i < actual.getNumSamples(); ++i)
            if (std::memcmp (actual.getReadPointer (ch, i), expected.getReadPointer (ch, i), sizeof (float)) != 0)
                return ::testing::AssertionFailure()
                    << "channel " << ch << ", sample " << i << ": " << actual.getSample (ch, i) << " against "
                    << expected.getSample (ch, i);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult oversizedBlockMatchesSlices (const juce::AudioBuffer<float>& input, int sliceSize,
                                                        const BlockProcessor& whole, const BlockProcessor& sliced)
{
    auto wholeOutput = input;
    // whole and sliced each work on their own copy of input: one call on the full buffer against
    // sliceSize pieces.
    whole (wholeOutput);
    auto slicedOutput = input;
    runInBlocks (slicedOutput, { sliceSize }, sliced);
    return sameBits (wholeOutput, slicedOutput) << " (one block against slices of " << sliceSize << ")";
}

::testing::AssertionResult restartMatchesFresh (const BlockProcessor& used, const std::function<void()>& restart,
                                                const BlockProcessor& fresh, const juce::AudioBuffer<float>& history,
                                                const juce::AudioBuffer<float>& input, int blockSize)
{
    auto scratch = history;
    // The history output goes to a scratch copy and is dropped; it only brings used into a worn
    // state before the restart.
    runInBlocks (scratch, { blockSize }, used);
    restart();

    auto afterRestart = input;
    // After the restart, used and fresh each process their own copy of input with the same block
    // size.
    runInBlocks (afterRestart, { blockSize }, used);
    auto fromFresh = input;
    runInBlocks (fromFresh, { blockSize }, fresh);
    return sameBits (afterRestart, fromFresh) << " (restarted module against a fresh one)";
}
} // namespace test
