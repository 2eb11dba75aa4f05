// Real-time factor of each module and of the whole chain: seconds of stereo audio processed per
// second of CPU time ("x_realtime"), at 48 kHz in blocks of 512 samples.

#include <benchmark/benchmark.h>

#include "PluginProcessor.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };

juce::AudioBuffer<float> noiseBlock()
{
    juce::Random random (1);
    juce::AudioBuffer<float> block (2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            block.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
    return block;
}

template <typename Process>
void runBlocks (benchmark::State& state, Process&& process)
{
    const auto input = noiseBlock();
    juce::AudioBuffer<float> block (2, blockSize);
    for (auto _ : state)
    {
        // A fresh copy each block keeps the input realistic; it costs little next to the work.
        block.makeCopyOf (input, true);
        process (block);
        benchmark::ClobberMemory();
    }
    state.counters["x_realtime"] =
        benchmark::Counter ((double) state.iterations() * blockSize / sampleRate, benchmark::Counter::kIsRate);
}

void Isolator (benchmark::State& state)
{
    IsolatorFilter m;
    m.prepare (spec);
    m.lowGainDb = -6.0f;
    m.highGainDb = 3.0f;
    runBlocks (state, [&] (auto& b) { m.process (b); });
}

void Filter24dB (benchmark::State& state)
{
    FilterEffect m;
    m.prepare (spec);
    m.lowCutHz = 200.0f;
    m.highCutHz = 4000.0f;
    m.slope = 1;
    runBlocks (state, [&] (auto& b) { m.process (b); });
}

void DelayTape (benchmark::State& state)
{
    DelayEffect m;
    m.prepare (spec);
    m.mix = 0.5f;
    m.feedback = 0.6f;
    m.character = 1;
    runBlocks (state, [&] (auto& b) { m.process (b); });
}

void ReverbHall (benchmark::State& state)
{
    ReverbEffect m;
    m.prepare (spec);
    m.mix = 0.5f;
    m.mode = 2;
    runBlocks (state, [&] (auto& b) { m.process (b); });
}

void Chopper (benchmark::State& state)
{
    GateEffect m;
    m.prepare (sampleRate);
    m.mix = 1.0f;
    m.depth = 1.0f;
    runBlocks (state, [&] (auto& b) { m.process (b); });
}

void RollEngaged (benchmark::State& state)
{
    RollEffect m;
    m.prepare (sampleRate, 2);
    m.active = true;
    m.pitchMode = true;
    m.speed = 1.3f;
    runBlocks (state, [&] (auto& b) { m.process (b); });
}

void TapeStopRunning (benchmark::State& state)
{
    TapeStopEffect m;
    m.prepare (sampleRate, 2);
    m.stopTime = 4.0f;
    m.startTime = 2.0f;
    int blocks = 0;
    runBlocks (state, [&] (auto& b) {
        m.stopActive = (++blocks / 200) % 2 == 0; // alternates between stopping and starting
        m.process (b);
    });
}

void setParameter (TarvelAudioProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

void runProcessor (benchmark::State& state, TarvelAudioProcessor& p)
{
    p.setRateAndBufferSizeDetails (sampleRate, blockSize);
    p.prepareToPlay (sampleRate, blockSize);
    juce::MidiBuffer midi;
    runBlocks (state, [&] (auto& b) { p.processBlock (b, midi); });
}

void ChainDefaults (benchmark::State& state)
{
    TarvelAudioProcessor p;
    runProcessor (state, p);
}

void ChainAllActive (benchmark::State& state)
{
    TarvelAudioProcessor p;
    setParameter (p, ParamID::isoLowGain, -6.0f);
    setParameter (p, ParamID::isoHighGain, 3.0f);
    setParameter (p, ParamID::filterLowCut, 200.0f);
    setParameter (p, ParamID::filterCutoff, 4000.0f);
    setParameter (p, ParamID::filterSlope, 1.0f);
    setParameter (p, ParamID::delayMix, 0.5f);
    setParameter (p, ParamID::delayFeedback, 0.6f);
    setParameter (p, ParamID::delayCharacter, 1.0f);
    setParameter (p, ParamID::reverbMix, 0.5f);
    setParameter (p, ParamID::reverbMode, 2.0f);
    setParameter (p, ParamID::gateMix, 1.0f);
    setParameter (p, ParamID::rollActive, 1.0f);
    setParameter (p, ParamID::rollPitch, 0.3f);
    setParameter (p, ParamID::tapeStopActive, 1.0f);
    setParameter (p, ParamID::tapeStopTime, 4.0f);
    setParameter (p, ParamID::masterMix, 0.8f);
    runProcessor (state, p);
}
} // namespace

BENCHMARK (Isolator);
BENCHMARK (Filter24dB);
BENCHMARK (DelayTape);
BENCHMARK (ReverbHall);
BENCHMARK (Chopper);
BENCHMARK (RollEngaged);
BENCHMARK (TapeStopRunning);
BENCHMARK (ChainDefaults);
BENCHMARK (ChainAllActive);

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
