/*
 * Tests processStage, which runs a stage's work on a block and blends it with the stage's input by
 * a StageGain that ramps over 480 samples when the bypass flag changes. The fixture's scratch
 * buffer holds at most 512 samples, and the gain starts at 1, fully active with no ramp pending.
 * run fills a block with ones and passes a work function that clears the block and counts its
 * calls. The tests cover the fade-out, a reversal in mid-ramp, a fully bypassed stage, an active
 * stage, and blocks too long for the scratch buffer.
 */
#include <gtest/gtest.h>

#include "StageCrossfade.h"

namespace
{
// A stage whose work silences the block, over a block of ones: the output is then exactly
// 1 - g, the share of the stage's input.
struct CrossfadeFixture : ::testing::Test
{
    CrossfadeFixture()
    {
        scratch.setSize (2, 512);
        gain.reset (480); // 10 ms at 48 kHz
        // Starts fully engaged, so the first bypassed block begins a full ramp down.
        gain.setCurrentAndTargetValue (1.0f);
    }

    juce::AudioBuffer<float> run (bool bypassed, int numSamples = 512)
    {
        juce::AudioBuffer<float> block (2, numSamples);
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (block.getWritePointer (ch), 1.0f, numSamples);
        processStage (block, scratch, gain, bypassed, [this] (juce::AudioBuffer<float>& b) {
            // Counted so tests can tell whether the stage's work ran at all.
            ++workRuns;
            b.clear();
        });
        return block;
    }

    juce::AudioBuffer<float> scratch;
    StageGain gain;
    int workRuns = 0;
};
} // namespace

TEST_F (CrossfadeFixture, BypassFadesTheStageOutOverTenMilliseconds)
{
    const auto out = run (true);
    for (int i = 0; i < 512; ++i)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_NEAR (out.getSample (ch, i), i >= 479 ? 1.0f : (float) (i + 1) / 480.0f, i >= 479 ? 0.0f : 1e-5f)
                << i;
    // The whole 480-step ramp fits inside the 512-sample block, so smoothing has ended.
    EXPECT_FALSE (gain.isSmoothing());
}

TEST_F (CrossfadeFixture, AReversalRampsBackFromWhereTheGainStands)
{
    gain.setCurrentAndTargetValue (0.0f);
    run (false, 200); // 200 steps of the fade-in
    EXPECT_NEAR (gain.getCurrentValue(), 200.0f / 480.0f, 1e-5f);

    const auto out = run (true, 480);
    // The ramp down starts from 200/480, so after one step g = (200/480) × (479/480) and the
    // output is 1 minus that. The output reaches exactly 1 at sample 479.
    EXPECT_NEAR (out.getSample (0, 0), 1.0f - (200.0f / 480.0f) * (479.0f / 480.0f), 1e-5f);
    EXPECT_FLOAT_EQ (out.getSample (0, 479), 1.0f);
    EXPECT_FALSE (gain.isSmoothing());
}

TEST_F (CrossfadeFixture, ABypassedStageKeepsRunningAndGivesBackItsInputExactly)
{
    gain.setCurrentAndTargetValue (0.0f);
    const auto out = run (true);
    // Even at zero gain the work runs once per block, yet the output is the input exactly, with no
    // rounding left over.
    EXPECT_EQ (workRuns, 1);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out.getSample (1, i), 1.0f);
}

TEST_F (CrossfadeFixture, AnActiveStageRunsDirectly)
{
    const auto out = run (false);
    EXPECT_EQ (workRuns, 1);
    // At full gain with no ramp pending, the output is the work's output, exactly silence.
    EXPECT_EQ (out.getMagnitude (0, 512), 0.0f);
}

TEST_F (CrossfadeFixture, ABlockThatDoesNotFitTheScratchBufferIsRunOrSkippedWithoutARamp)
{
    auto out = run (true, 1024);
    // A 1024-sample block does not fit the 512-sample scratch buffer. With bypass on, the work is
    // skipped and the input passes unchanged.
    EXPECT_EQ (workRuns, 0);
    EXPECT_EQ (out.getSample (0, 1000), 1.0f);
    EXPECT_TRUE (gain.isSmoothing()); // nothing stepped the ramp

    gain.setCurrentAndTargetValue (0.0f);
    out = run (false, 1024);
    EXPECT_EQ (workRuns, 1);
    // With bypass off, the work runs directly on the oversized block and no ramp is applied, even
    // though the gain stands at 0.
    EXPECT_EQ (out.getSample (0, 1000), 0.0f);
}
