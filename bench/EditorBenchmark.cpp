// What opening the window costs: building the editor at its default size and painting its first
// frame, the embedded images decoded afresh each time; and one tick of its 33 ms timer when
// nothing has changed.

#include <benchmark/benchmark.h>

#include "EditorTestAccess.h"

namespace
{
void EditorFirstFrame (benchmark::State& state)
{
    TarvelAudioProcessor processor;
    for (auto _ : state)
    {
        state.PauseTiming();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();

        TarvelAudioProcessorEditor editor (processor);
        juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        {
            juce::Graphics g (frame);
            editor.paintEntireComponent (g, true);
        }
        benchmark::DoNotOptimize (frame);
    }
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

BENCHMARK (EditorFirstFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (EditorQuietTick)->Unit (benchmark::kMicrosecond);
