#pragma once

#include <functional>
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace test
{
using BlockProcessor = std::function<void (juce::AudioBuffer<float>&)>;

// Runs `process` over `buffer` in place, block by block. Block lengths cycle through
// `blockSizes` (for example {512} or {1, 7, 512, 33}); the last block may be shorter.
void runInBlocks (juce::AudioBuffer<float>& buffer, const std::vector<int>& blockSizes, const BlockProcessor& process);

// A buffer of `numChannels` channels holding a sine of `frequency` Hz and `amplitude`.
juce::AudioBuffer<float> makeSine (int numChannels, int numSamples, double frequency, double sampleRate,
                                   float amplitude = 0.5f);

// A buffer holding `value` in every sample of every channel.
juce::AudioBuffer<float> makeConstant (int numChannels, int numSamples, float value = 1.0f);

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
} // namespace test
