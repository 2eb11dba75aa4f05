// What opening the window costs: building the editor at its default size and painting its first
// frame, the embedded images decoded afresh each time, beside the same photographs decoded one
// after another; and one tick of its 33 ms timer when nothing has changed.
//
// The opening rows are timed on the wall clock: the window waits for images decoded on other
// threads, time the calling thread spends idle.

#include <benchmark/benchmark.h>
#include <chrono>

#include "ConcurrentImageDecode.h"
#include "EditorTestAccess.h"

namespace
{
// The mean of the sequential row, which runs first; the first frame is given as a share of it.
double sequentialDecodeSeconds = 0.0;

template <typename Body>
double timeIteration (benchmark::State& state, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime (seconds);
    return seconds;
}

void PhotographsDecodedInTurn (benchmark::State& state)
{
    auto total = 0.0;
    for (auto _ : state)
        total += timeIteration (state, [] {
            for (const auto& image : embeddedImages::windowPhotographs())
                benchmark::DoNotOptimize (juce::ImageFileFormat::loadFrom (image.data, (size_t) image.size));
        });
    sequentialDecodeSeconds = total / (double) state.iterations();
}

void EditorFirstFrame (benchmark::State& state)
{
    TarvelAudioProcessor processor;
    auto total = 0.0;
    for (auto _ : state)
    {
        juce::ImageCache::releaseUnusedImages();
        total += timeIteration (state, [&processor] {
            TarvelAudioProcessorEditor editor (processor);
            juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
            juce::Graphics g (frame);
            editor.paintEntireComponent (g, true);
            benchmark::DoNotOptimize (frame);
        });
    }
    if (sequentialDecodeSeconds > 0.0)
        state.counters["of_sequential_decode"] = total / (double) state.iterations() / sequentialDecodeSeconds;
}

void EditorQuietTick (benchmark::State& state)
{
    TarvelAudioProcessor processor;
    TarvelAudioProcessorEditor editor (processor);
    EditorTestAccess access (editor);
    for (auto _ : state)
    {
        access.tick();
        access.xyPad().timerCallback();
    }
}
} // namespace

BENCHMARK (PhotographsDecodedInTurn)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (EditorFirstFrame)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK (EditorQuietTick)->Unit (benchmark::kMicrosecond);
