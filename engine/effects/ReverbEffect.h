#pragma once

#include <atomic>
#include <juce_dsp/juce_dsp.h>

// How a reverb mode sets up the engine: its room size starts at `base` and grows by
// `sizeWeight` over the size control; `width` is the stereo width.
struct ReverbModeShape
{
    float base;
    float sizeWeight;
    float width;
};

// 0 Plate, 1 Room; any other mode is a Hall.
ReverbModeShape reverbModeShape (int mode) noexcept;

// Damping of 0 Modern, 1 Vintage; any other colour is Dark.
float reverbColourDamping (int colour) noexcept;

// The decay time on a logarithmic 0..1 scale: 0.4 s and below give 0, 20 s and above give 1.
float normalisedReverbDecay (float decaySeconds) noexcept;

// Engine settings for the four controls: fully wet, no dry signal, never frozen.
juce::Reverb::Parameters reverbParametersFor (float size, float decaySeconds, int mode, int colour) noexcept;

// Reverb on juce::Reverb with an equal-power dry/wet mix. The engine runs on a copy of the
// block in chunks of the prepared size, so no host block size ever needs an allocation.
class ReverbEffect
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void process (juce::AudioBuffer<float>& buffer);

    // Maps the parameter fields onto the engine.
    void updateParameters();

    const juce::Reverb::Parameters& getEngineParameters() const noexcept { return reverb.getParameters(); }

private:
    juce::Reverb reverb;
    juce::AudioBuffer<float> wetBuffer;
    int chunkSize = 0;

public:
    std::atomic<float> size { 0.5f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> decaySeconds { 3.2f };
    std::atomic<int> mode { 2 };
    std::atomic<int> colour { 1 };
};
