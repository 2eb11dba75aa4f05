#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace test
{
using BlockProcessor = std::function<void (juce::AudioBuffer<float>&)>;

// The `process` of an effect module, which must outlive the returned function.
template <typename Module>
BlockProcessor processorFor (Module& module)
{
    return [&module] (juce::AudioBuffer<float>& block) { module.process (block); };
}

// Runs `process` over `buffer` in place, block by block. Block lengths cycle through
// `blockSizes` (for example {512} or {1, 7, 512, 33}); the last block may be shorter.
void runInBlocks (juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes, const BlockProcessor& process);

// A buffer of `numChannels` channels holding a sine of `frequency` Hz and `amplitude`.
juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double frequency, double sampleRate,
                                   float amplitude = 0.5f);

// A buffer holding `value` in every sample of every channel.
juce::AudioBuffer<float> makeConstant (int numChannels, int numSamples, float value = 1.0f);

// A buffer of white noise in [-amplitude, amplitude), different on every channel and the same
// for the same seed.
juce::AudioBuffer<float> makeNoise (int numChannels, int numSamples, int seed = 1, float amplitude = 0.5f);

// A buffer with a unit impulse at `position` on every channel.
juce::AudioBuffer<float> makeImpulse (int numChannels, int numSamples, int position = 0);

// Feeds a unit impulse through `process` in blocks of `blockSize` and returns the response.
juce::AudioBuffer<float> impulseResponse (int numChannels, int numSamples, int blockSize,
                                          const BlockProcessor& process);

// Steady-state gain in dB of `process` at `frequency`: a sine runs through it for `seconds`,
// and the amplitude at that frequency is measured over the last quarter of the output
// against the input (a single-bin DFT, so harmonics and noise do not count).
double sineGainDb (const BlockProcessor& process, double frequency, double sampleRate, int channel = 0,
                   double seconds = 1.0, int blockSize = 512);

// Amplitude of the component at `frequency` in samples [start, start + length) of a channel.
double amplitudeAt (const juce::AudioBuffer<float>& buffer, int channel, int start, int length, double frequency,
                    double sampleRate);

// Largest absolute sample over all channels (and whether every sample is finite).
float peakAbs (const juce::AudioBuffer<float>& buffer);
bool allFinite (const juce::AudioBuffer<float>& buffer);

// True when the two buffers have the same shape and the same bits in every sample.
bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

// Index of the largest absolute sample of a channel, searching from `start`.
int peakIndex (const juce::AudioBuffer<float>& buffer, int channel, int start = 0);

// One channel of each buffer, compared bit for bit over the length of the shorter one.
bool channelBitIdentical (const juce::AudioBuffer<float>& a, int channelOfA, const juce::AudioBuffer<float>& b,
                          int channelOfB);

// Like bitIdentical, but on failure names the first sample that differs.
::testing::AssertionResult sameBits (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected);

// For a module fed a block longer than it was prepared for: `whole` (one module) processes
// `input` as a single block, `sliced` (a second module, prepared and set up the same way)
// processes it in blocks of `sliceSize`. Succeeds when the outputs have the same bits.
::testing::AssertionResult oversizedBlockMatchesSlices (const juce::AudioBuffer<float>& input, int sliceSize,
                                                        const BlockProcessor& whole, const BlockProcessor& sliced);

// For a module's reset or repeated prepare: `used` processes `history`, then `restart` runs,
// then `used` processes `input`. Succeeds when that gives the same bits as `fresh` (a module
// never used, set up as `used` is after the restart) processing `input`.
::testing::AssertionResult restartMatchesFresh (const BlockProcessor& used, const std::function<void()>& restart,
                                                const BlockProcessor& fresh, const juce::AudioBuffer<float>& history,
                                                const juce::AudioBuffer<float>& input, int blockSize = 512);
} // namespace test
