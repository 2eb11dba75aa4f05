// Real-time factor of each module and of the whole chain: seconds of stereo audio processed per
// second of CPU time ("x_realtime"), at 48 kHz in blocks of 512 samples.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <benchmark/benchmark.h>

#include "PluginProcessor.h"
#include "tests/support/ChainSettings.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) blockSize, 2 };

using Block = juce::AudioBuffer<float>;
using Process = std::function<void (Block&)>;

Block noiseBlock()
{
    juce::Random random (1);
    Block block (2, blockSize);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            block.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);
    return block;
}

void runBlocks (benchmark::State& state, const Process& process)
{
    const auto input = noiseBlock();
    Block block (2, blockSize);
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

// Each module's own prepare, at the benchmark's rate and block size, in stereo.
template <typename Module>
void prepare (Module& m)
{
    if constexpr (std::is_same_v<Module, GateEffect>)
        m.prepare (sampleRate);
    else if constexpr (std::is_same_v<Module, RollEffect> || std::is_same_v<Module, TapeStopEffect>)
        m.prepare (sampleRate, 2);
    else
        m.prepare (spec);
}

struct NoChange
{
    template <typename Module>
    void operator() (Module&) const noexcept
    {}
};

// Makes a prepared module, set up by `setup`, and returns its process, which holds the module and
// applies `beforeEachBlock` to it ahead of every block.
template <typename Module, typename Setup, typename Change = NoChange>
std::function<Process()> effect (Setup setup, Change beforeEachBlock = {})
{
    return [=] {
        auto m = std::make_shared<Module>();
        prepare (*m);
        setup (*m);
        return Process ([m, change = beforeEachBlock] (Block& b) mutable {
            change (*m);
            m->process (b);
        });
    };
}

// The same for the whole chain, `setup` applied to its parameters before it is prepared.
template <typename Setup>
std::function<Process()> chain (Setup setup)
{
    return [=] {
        auto p = std::make_shared<TarvelAudioProcessor>();
        setup (*p);
        p->setRateAndBufferSizeDetails (sampleRate, blockSize);
        p->prepareToPlay (sampleRate, blockSize);
        return Process ([p, midi = juce::MidiBuffer()] (Block& b) mutable { p->processBlock (b, midi); });
    };
}

const std::pair<const char*, std::function<Process()>> cases[] {
    { "Isolator", effect<IsolatorFilter> ([] (auto& m) { m.lowGainDb = -6.0f, m.highGainDb = 3.0f; }) },
    { "Filter24dB", effect<FilterEffect> ([] (auto& m) { m.lowCutHz = 200.0f, m.highCutHz = 4000.0f, m.slope = 1; }) },
    { "DelayTape", effect<DelayEffect> ([] (auto& m) { m.mix = 0.5f, m.feedback = 0.6f, m.character = 1; }) },
    { "ReverbHall", effect<ReverbEffect> ([] (auto& m) { m.mix = 0.5f, m.mode = 2; }) },
    { "Chopper", effect<GateEffect> ([] (auto& m) { m.mix = 1.0f, m.depth = 1.0f; }) },
    { "RollEngaged", effect<RollEffect> ([] (auto& m) { m.active = true, m.pitchMode = true, m.speed = 1.3f; }) },
    { "TapeStopRunning",
      effect<TapeStopEffect> ([] (auto& m) { m.stopTime = 4.0f, m.startTime = 2.0f; },
                              // Alternates between stopping and starting.
                              [blocks = 0] (auto& m) mutable { m.stopActive = (++blocks / 200) % 2 == 0; }) },
    { "ChainDefaults", chain ([] (auto&) {}) },
    { "ChainAllActive", chain ([] (auto& p) { test::engageEveryStage (p); }) },
};
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    for (const auto& [name, make] : cases)
        benchmark::RegisterBenchmark (name, [&make] (benchmark::State& state) { runBlocks (state, make()); });
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
