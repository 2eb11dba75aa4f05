#include <gtest/gtest.h>

#include "DspTestHelpers.h"
#include "ParameterRecorder.h"
#include "PluginProcessor.h"
#include "ProcessorHarness.h"
#include "RepaintCounter.h"
#include "SyntheticMouse.h"
#include "XYPad.h"

// The pad played with synthetic mouse events on a component that is not on screen, with what
// reaches the parameters recorded as a host would see it.

namespace
{
using Recorder = test::ParameterRecorder;

constexpr float padWidth = 871.0f, padHeight = 276.0f;
constexpr float playingHeight = 250.0f; // above the 26-pixel label strip at the design width

class XYPadTest : public ::testing::Test
{
protected:
    XYPadTest()
    {
        pad.setSize ((int) padWidth, (int) padHeight);
        pad.setSkin (&allSkins().front());
    }

    // From here on, counts the pad's repaint requests.
    void countRepaints()
    {
        pad.setVisible (true);
        pad.setCachedComponentImage (new test::RepaintCounter (repaints));
    }

    int repaintsDuring (const std::function<void()>& action)
    {
        const auto before = repaints;
        action();
        return repaints - before;
    }

    void press (juce::Point<float> p, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        pad.mouseDown (test::mouseEventAt (pad, p, mods));
    }
    void drag (juce::Point<float> p) { pad.mouseDrag (test::mouseEventAt (pad, p)); }
    void release (juce::Point<float> p) { pad.mouseUp (test::mouseEventAt (pad, p)); }

    void setFromElsewhere (const char* id, float normalisedValue)
    {
        processor.apvts.getParameter (id)->setValueNotifyingHost (normalisedValue);
    }
    float raw (const char* id) const { return processor.apvts.getRawParameterValue (id)->load(); }

    TarvelAudioProcessor processor;
    XYPad pad { processor.apvts };
    Recorder recorder { processor.apvts };
    int repaints = 0;
};

std::vector<Recorder::Event> rollActiveGesture (bool on)
{
    return { Recorder::begin (ParamID::rollActive), Recorder::valueOf (ParamID::rollActive, on ? 1.0f : 0.0f),
             Recorder::end (ParamID::rollActive) };
}
} // namespace

TEST_F (XYPadTest, APressSetsLengthFromTheColumnRuleAndPitchFromHeight)
{
    struct Case
    {
        const char* name;
        juce::Point<float> point; // in pad pixels
        int division;
        float pitch;
        juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier;
    };
    const auto at = [] (float x, float y) { return juce::Point<float> { x * padWidth, y }; };
    const Case cases[] = {
        { "inside the first drawn column, 1/1", at (0.05f, 125.0f), 0, 0.5f },
        { "still the first drawn column, but 1/2", at (0.15f, 125.0f), 1, 0.5f },
        { "below 0.1", at (0.099f, 0.0f), 0, 1.0f },
        { "above 0.1", at (0.101f, 0.0f), 1, 1.0f },
        { "below 0.3", at (0.299f, 62.5f), 1, 0.75f },
        { "above 0.3", at (0.301f, 62.5f), 2, 0.75f },
        { "below 0.5", at (0.499f, 187.5f), 2, 0.25f },
        { "above 0.5", at (0.501f, 187.5f), 3, 0.25f },
        { "below 0.7", at (0.699f, 250.0f), 3, 0.0f },
        { "above 0.7", at (0.701f, 250.0f), 4, 0.0f },
        { "below 0.9", at (0.899f, 25.0f), 4, 0.9f },
        { "above 0.9", at (0.901f, 25.0f), 5, 0.9f },
        { "label strip", at (0.75f, 263.0f), 4, 0.0f },
        { "bottom edge", at (0.75f, padHeight), 4, 0.0f },
        { "past the left edge", at (-0.2f, 125.0f), 0, 0.5f },
        { "past the right edge", at (1.3f, 125.0f), 5, 0.5f },
        { "past the top edge", at (0.4f, -80.0f), 2, 1.0f },
        { "past the bottom edge", at (0.4f, 900.0f), 2, 0.0f },
        { "past a corner", { -10.0f, -10.0f }, 0, 1.0f },
        { "right button, same as left", at (0.95f, 125.0f), 5, 0.5f, juce::ModifierKeys::rightButtonModifier },
        { "with shift, same as without", at (0.35f, 125.0f), 2, 0.5f,
          juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        recorder.clear();
        press (c.point, c.mods);

        EXPECT_EQ (recorder.valuesOf (ParamID::rollLengthDiv), std::vector<float> { (float) c.division / 5.0f });
        ASSERT_EQ (recorder.valuesOf (ParamID::rollPitch).size(), 1u);
        EXPECT_NEAR (recorder.valuesOf (ParamID::rollPitch)[0], c.pitch, 1e-6f);
        EXPECT_EQ ((int) raw (ParamID::rollLengthDiv), c.division);
        EXPECT_EQ (raw (ParamID::rollActive), 1.0f);
        EXPECT_NEAR (pad.getPadPosition().y, c.pitch, 1e-6f);

        release (c.point);
    }
}

TEST_F (XYPadTest, PressAndReleaseEachSwitchTheRollInsideTheirOwnGesture)
{
    const juce::Point<float> point { 0.6f * padWidth, 0.5f * playingHeight };
    press (point);
    EXPECT_TRUE (pad.isHeld());
    release (point);
    EXPECT_FALSE (pad.isHeld());

    // Length and pitch are written once, at the press, outside any gesture; the release writes
    // nothing but the roll switch.
    std::vector<Recorder::Event> expected { Recorder::valueOf (ParamID::rollLengthDiv, 3.0f / 5.0f),
                                            Recorder::valueOf (ParamID::rollPitch, 0.5f) };
    for (const auto& e : rollActiveGesture (true))
        expected.push_back (e);
    for (const auto& e : rollActiveGesture (false))
        expected.push_back (e);
    EXPECT_EQ (recorder.events(), expected);
    EXPECT_EQ (raw (ParamID::rollActive), 0.0f);
    EXPECT_EQ ((int) raw (ParamID::rollLengthDiv), 3);
}

TEST_F (XYPadTest, DragsWriteEveryMoveWithoutAGestureAndReleaseKeepsTheLastPosition)
{
    press ({ 10.0f, 240.0f });
    recorder.clear();
    drag ({ 0.5f * padWidth, 125.0f });
    drag ({ 2000.0f, -300.0f });
    release ({ 100.0f, 100.0f }); // the release point is not read

    EXPECT_EQ (recorder.valuesOf (ParamID::rollLengthDiv), (std::vector<float> { 0.4f, 1.0f }));
    EXPECT_EQ (recorder.valuesOf (ParamID::rollPitch), (std::vector<float> { 0.5f, 1.0f }));
    for (const auto* id : { ParamID::rollLengthDiv, ParamID::rollPitch })
        for (const auto& e : recorder.eventsOf (id))
            EXPECT_EQ (e.kind, Recorder::Event::Kind::value) << id;
    EXPECT_EQ (recorder.eventsOf (ParamID::rollActive), rollActiveGesture (false));
    EXPECT_EQ (pad.getPadPosition(), juce::Point<float> (1.0f, 1.0f));
    EXPECT_EQ ((int) raw (ParamID::rollLengthDiv), 5);
    EXPECT_EQ (raw (ParamID::rollPitch), 1.0f);
}

TEST_F (XYPadTest, APadWithNoPlayingAreaStillSwitchesTheRollButSetsNoLengthOrPitch)
{
    // No width; and a height equal to the label strip (26 at the design width, 52 at twice it).
    const juce::Point<int> sizes[] = { { 0, 276 }, { 0, 0 }, { 871, 26 }, { 1742, 52 }, { 871, 10 } };
    for (const auto size : sizes)
    {
        SCOPED_TRACE (size.toString());
        pad.setSize (size.x, size.y);
        const auto before = pad.getPadPosition();
        recorder.clear();
        press ({ 0.0f, 0.0f });
        drag ({ 3.0f, 3.0f });
        EXPECT_TRUE (pad.isHeld());
        release ({ 3.0f, 3.0f });

        auto expected = rollActiveGesture (true);
        for (const auto& e : rollActiveGesture (false))
            expected.push_back (e);
        EXPECT_EQ (recorder.events(), expected);
        EXPECT_EQ (pad.getPadPosition(), before);
    }
}

TEST_F (XYPadTest, DestroyingAHeldPadEndsTheRoll)
{
    {
        XYPad held { processor.apvts };
        held.setSize (400, 200);
        held.mouseDown (test::mouseEventAt (held, { 200.0f, 50.0f }));
        ASSERT_EQ (raw (ParamID::rollActive), 1.0f);
        recorder.clear();
    }
    EXPECT_EQ (recorder.events(), rollActiveGesture (false));
    EXPECT_EQ (raw (ParamID::rollActive), 0.0f);

    // A free pad leaves the parameters alone when it goes, even while automation rolls.
    setFromElsewhere (ParamID::rollActive, 1.0f);
    recorder.clear();
    {
        XYPad free { processor.apvts };
    }
    EXPECT_TRUE (recorder.events().empty());
    EXPECT_EQ (raw (ParamID::rollActive), 1.0f);
}

TEST_F (XYPadTest, PollsEveryThirtyThreeMillisecondsAndNeverTakesKeyboardFocus)
{
    EXPECT_EQ (pad.getTimerInterval(), 33);
    EXPECT_FALSE (pad.getWantsKeyboardFocus());
    EXPECT_FALSE (pad.getMouseClickGrabsKeyboardFocus());
}

TEST_F (XYPadTest, TheFreePadFollowsTheParametersAndRepaintsOnlyOnAChange)
{
    countRepaints();
    const auto tick = [this] { return repaintsDuring ([this] { pad.timerCallback(); }); };

    // The default length "1/8" (index 3) sits at 3/5 of the width, not at the left edge, from
    // the first frame on.
    EXPECT_EQ (pad.getPadPosition(), juce::Point<float> (0.6f, 0.0f));
    EXPECT_EQ (tick(), 0);
    EXPECT_EQ (tick(), 0);

    // Automation or a preset load: the marker follows within one tick.
    setFromElsewhere (ParamID::rollLengthDiv, 1.0f);
    setFromElsewhere (ParamID::rollPitch, 0.25f);
    EXPECT_EQ (tick(), 1);
    EXPECT_EQ (pad.getPadPosition(), juce::Point<float> (1.0f, 0.25f));
    EXPECT_EQ (tick(), 0);

    setFromElsewhere (ParamID::rollLengthDiv, 0.2f);
    EXPECT_EQ (tick(), 1);
    EXPECT_FLOAT_EQ (pad.getPadPosition().x, 0.2f);
    EXPECT_EQ (tick(), 0);

    // An automated roll while nobody holds the pad repaints it at every tick.
    setFromElsewhere (ParamID::rollActive, 1.0f);
    EXPECT_EQ (tick(), 1);
    EXPECT_EQ (tick(), 1);
    setFromElsewhere (ParamID::rollActive, 0.0f);
    EXPECT_EQ (tick(), 0);

    // While held, the pointer rules: the poll neither moves nor repaints the pad.
    press ({ 0.0f, 0.0f });
    setFromElsewhere (ParamID::rollLengthDiv, 1.0f);
    setFromElsewhere (ParamID::rollPitch, 0.5f);
    EXPECT_EQ (tick(), 0);
    EXPECT_EQ (pad.getPadPosition(), juce::Point<float> (0.0f, 1.0f));

    release ({ 0.0f, 0.0f });
    EXPECT_EQ (tick(), 1);
    EXPECT_EQ (pad.getPadPosition(), juce::Point<float> (1.0f, 0.5f));
}

TEST_F (XYPadTest, PointerInputAndANewSkinRepaint)
{
    countRepaints();
    EXPECT_GE (repaintsDuring ([this] { pad.setSkin (&allSkins().front()); }), 1);
    EXPECT_GE (repaintsDuring ([this] { press ({ 100.0f, 100.0f }); }), 1);
    EXPECT_GE (repaintsDuring ([this] { drag ({ 300.0f, 100.0f }); }), 1);
    EXPECT_GE (repaintsDuring ([this] { release ({ 300.0f, 100.0f }); }), 1);
}

// The whole road: a pad bound to a playing processor's parameters engages and ends the roll.
TEST (XYPadAudio, PressingLoopsTheLastNoteLengthAndReleasingReturnsTheInput)
{
    test::ProcessorHarness harness; // 48 kHz, 512-sample blocks, 120 BPM
    // Every stage after the roll passes its input through exactly; no semitone stepping.
    for (const auto* id : { ParamID::isoBypass, ParamID::filterBypass, ParamID::delayBypass, ParamID::reverbBypass,
                            ParamID::gateBypass, ParamID::tapeMasterBypass })
        harness.set (id, 1.0f);
    harness.set (ParamID::rollPitchMode, 0.0f);

    XYPad pad { harness.processor.apvts };
    pad.setSize ((int) padWidth, (int) padHeight);

    constexpr int part = 24000;
    constexpr int sixteenth = 6000;  // 1/16 at 120 BPM, in samples at 48 kHz
    constexpr int fadeMargin = 1024; // past the roll's 3 ms crossfades
    auto input = test::makeNoise (2, 3 * part, 7);
    auto output = input;

    juce::AudioBuffer<float> lead (output.getArrayOfWritePointers(), 2, 0, part);
    harness.process (lead);

    // The "1/16" column, in the label strip: no transposition.
    const juce::Point<float> point { 0.75f * padWidth, padHeight - 5.0f };
    pad.mouseDown (test::mouseEventAt (pad, point));
    ASSERT_EQ ((int) harness.get (ParamID::rollLengthDiv), 4);
    ASSERT_EQ (harness.get (ParamID::rollPitch), 0.0f);

    juce::AudioBuffer<float> held (output.getArrayOfWritePointers(), 2, part, part);
    harness.process (held);
    // Past the fade-in, the last sixteenth before the press, over and over.
    for (int c = 0; c < 2; ++c)
        for (int k = fadeMargin; k < part; ++k)
            ASSERT_EQ (held.getSample (c, k), input.getSample (c, part - sixteenth + k % sixteenth))
                << "channel " << c << ", " << k;

    pad.mouseUp (test::mouseEventAt (pad, point));
    ASSERT_EQ (harness.get (ParamID::rollActive), 0.0f);

    juce::AudioBuffer<float> after (output.getArrayOfWritePointers(), 2, 2 * part + fadeMargin, part - fadeMargin);
    juce::AudioBuffer<float> tail (output.getArrayOfWritePointers(), 2, 2 * part, part);
    harness.process (tail);
    EXPECT_TRUE (test::sameBits (
        after,
        juce::AudioBuffer<float> (input.getArrayOfWritePointers(), 2, 2 * part + fadeMargin, part - fadeMargin)));
}
