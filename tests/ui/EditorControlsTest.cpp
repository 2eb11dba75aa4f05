/*
 * Drives the editor's hand-wired controls through EditorTestAccess and checks what ends up in the
 * processor's parameters. Each test builds a fresh ControlsFixture, changes parameters either as
 * host automation or through slider values and synthetic clicks, and then calls access.tick() to
 * run the timer's work once. Widgets pick up automated values and button clicks only at that tick,
 * so the order of calls in each test matters. ParameterRecorder records the begin, value and end
 * events each write produces, and the ValueText test checks the parsers and formatters the knobs
 * use on their own.
 */
#include <gtest/gtest.h>

#include "EditorTestAccess.h"
#include "ParameterRecorder.h"
#include "RepaintCounter.h"
#include "StateTestHelpers.h"
#include "SyntheticMouse.h"
#include "ValueText.h"

// The controls the window drives by hand: the chopper's Speed and Mix knobs with their LINK, the
// filter slope button, and what the 33 ms timer does when parameters change elsewhere.

namespace
{
using test::ParameterRecorder;
using Editor = TarvelAudioProcessorEditor;

// Members are built in declaration order: the processor exists before the editor that refers to
// it, and the accessor is built after the editor. The editor sits in a unique_ptr so that a test
// can destroy it in the middle of a drag.
struct ControlsFixture
{
    TarvelAudioProcessor processor;
    std::unique_ptr<TarvelAudioProcessorEditor> editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
    EditorTestAccess access { *editor };

    juce::Slider& speed() { return access.knob (Editor::speedKnob).slider; }
    juce::Slider& mix() { return access.knob (Editor::chopMixKnob).slider; }

    // As host automation arrives: the value is set and every listener told, without a gesture.
    void automate (const char* id, float valueInItsUnits)
    {
        // Dereferences the lookup directly, so the id must name a parameter in the tree.
        auto& parameter = *processor.apvts.getParameter (id);
        // Converts from the parameter's own units to its 0 to 1 range, so tests can write values
        // such as 16 for a rate index or 0.42 for Mix.
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (valueInItsUnits));
    }

    // Reads the value in the parameter's own units, not normalised.
    float raw (const char* id) { return test::rawValue (processor.apvts, id); }

    // Position is a fraction of the slider's travel, mapped through the slider's range and skew;
    // the synchronous notification makes every listener run before the call returns, so the next
    // read already sees the write.
    void setPosition (juce::Slider& slider, double position)
    {
        slider.setValue (slider.proportionOfLengthToValue (position), juce::sendNotificationSync);
    }
};
} // namespace

TEST (EditorControls, TheTimerFollowsAutomationWithoutWritingAnything)
{
    ControlsFixture f;
    ParameterRecorder recorder (f.processor.apvts);

    f.automate (ParamID::gateFreeMode, 0.0f);
    f.automate (ParamID::gateRateDiv, 16.0f); // "FREE" in the rate list: not a knob position
    f.automate (ParamID::gateMix, 0.42f);
    f.automate (ParamID::filterSlope, 1.0f);
    f.automate (ParamID::gateSpeedMixLink, 1.0f);
    // Drops the events the automation itself made, so any event that remains afterwards came from
    // the ticks.
    recorder.clear();

    for (int tick = 0; tick < 3; ++tick)
        f.access.tick();

    EXPECT_TRUE (recorder.events().empty());
    // gateFreeMode at 0 is shown as SYNC.
    EXPECT_EQ (f.access.chopperMode().getButtonText(), "SYNC");
    // The rate index 16 is past the last knob position, so the knob shows 15 ("1/32 T") while the
    // parameter keeps 16, as checked below.
    EXPECT_EQ (f.speed().getValue(), 15.0);
    EXPECT_EQ (f.speed().getTextFromValue (f.speed().getValue()), "1/32 T");
    EXPECT_NEAR (f.mix().getValue(), 0.42, 1e-6);
    EXPECT_EQ (f.access.filterSlope().getButtonText(), "24 dB/oct");
    EXPECT_TRUE (f.access.filterSlope().getToggleState());
    EXPECT_TRUE (f.access.chopperLink().getToggleState());
    EXPECT_EQ (f.raw (ParamID::gateRateDiv), 16.0f);
}

TEST (EditorControls, AQuietTickRepaintsNothing)
{
    ControlsFixture f;
    int repaints = 0;
    // Made visible so that repaint requests reach the counting cached image instead of being
    // dropped.
    f.editor->setVisible (true);
    f.editor->setCachedComponentImage (new test::RepaintCounter (repaints));
    repaints = 0; // installing it asks for one

    for (int tick = 0; tick < 3; ++tick)
    {
        // Runs both the editor's tick and the XY pad's own timer; with no parameter changed,
        // neither of them may repaint.
        f.access.tick();
        f.access.xyPad().timerCallback();
    }
    EXPECT_EQ (repaints, 0);

    // A real change after the quiet ticks must repaint, so the zero above is not simply the
    // counter failing to count.
    f.automate (ParamID::filterSlope, 1.0f);
    f.access.tick();
    EXPECT_GT (repaints, 0);
}

TEST (EditorControls, SpeedKnobStandsForTheRateOfTheChoppersMode)
{
    ControlsFixture f;
    auto& speed = f.speed();

    // FREE (the default): linear Hz with two decimals.
    EXPECT_EQ (f.access.chopperMode().getButtonText(), "FREE");
    // FREE: 0.05 to 30 in steps of 0.01, with no skew.
    EXPECT_EQ (speed.getMinimum(), 0.05);
    EXPECT_EQ (speed.getMaximum(), 30.0);
    EXPECT_EQ (speed.getInterval(), 0.01);
    EXPECT_DOUBLE_EQ (speed.getSkewFactor(), 1.0);
    EXPECT_EQ (speed.getTextFromValue (4.0), "4.00 Hz");
    EXPECT_NEAR (speed.getDoubleClickReturnValue(), 4.0, 1e-6);

    const struct
    {
        const char* typed;
        double value;
    } typedFree[] = { { "12 Hz", 12.0 }, { "99", 30.0 }, { "fast", 0.05 } };
    // The slider clamps what the parser returns: "99" reads as 99 and lands at 30, and "fast"
    // reads as 0 and lands at the minimum 0.05.
    for (const auto& t : typedFree)
    {
        speed.setValue (speed.getValueFromText (t.typed), juce::sendNotificationSync);
        EXPECT_NEAR (f.raw (ParamID::gateFreeRate), t.value, 1e-4) << t.typed;
    }

    // SYNC: whole divisions, and a double-click returns to the rate's default "1/8".
    test::clickAt (f.access.chopperMode(), { 2, 2 });
    // The click has written the mode, but the knob takes its SYNC range only at this tick.
    f.access.tick();
    EXPECT_EQ (f.access.chopperMode().getButtonText(), "SYNC");
    // SYNC: one step per division, from index 0 to 15; index 3 is "1/8".
    EXPECT_EQ (speed.getMaximum(), 15.0);
    EXPECT_EQ (speed.getInterval(), 1.0);
    EXPECT_EQ (speed.getDoubleClickReturnValue(), 3.0);
    EXPECT_EQ (speed.getTextFromValue (speed.getDoubleClickReturnValue()), "1/8");

    const struct
    {
        const char* typed;
        float index;
    } typedSync[] = { { " 1/8 D ", 10.0f }, { "1/8 d", 0.0f }, { "1/32 T", 15.0f } };
    // Spaces and an upper-case D are accepted; a lower-case d reads as index 0.
    for (const auto& t : typedSync)
    {
        speed.setValue (speed.getValueFromText (t.typed), juce::sendNotificationSync);
        EXPECT_EQ (f.raw (ParamID::gateRateDiv), t.index) << t.typed;
    }
}

TEST (EditorControls, LinkKeepsTheKnobsTravellingTogether)
{
    ControlsFixture f;
    // Anchors for the LINK: Speed at 0.2 of its travel and Mix at 0.7.
    f.setPosition (f.speed(), 0.2);
    f.setPosition (f.mix(), 0.7);
    test::clickAt (f.access.chopperLink(), { 2, 2 });
    EXPECT_EQ (f.raw (ParamID::gateSpeedMixLink), 1.0f);

    // Speed moves +0.4 from the anchor, which would take Mix to 1.1, so Mix stops at the end of
    // its travel.
    f.setPosition (f.speed(), 0.6);
    EXPECT_NEAR (f.raw (ParamID::gateMix), 1.0f, 1e-6); // held at the end of its travel
    EXPECT_NEAR (f.mix().getValue(), 1.0, 1e-6);
    // Speed at 0.4 is +0.2 from the anchor, so Mix goes to 0.7 + 0.2 = 0.9; the offset counts from
    // the anchor, not from the clamped value.
    f.setPosition (f.speed(), 0.4);
    EXPECT_NEAR (f.raw (ParamID::gateMix), 0.9f, 1e-6);

    // Moving Mix moves Speed by the same travel.
    f.setPosition (f.mix(), 0.8);
    // Mix at 0.8 is +0.1 from 0.7, so Speed goes to 0.2 + 0.1 = 0.3 of its travel.
    EXPECT_NEAR (f.speed().valueToProportionOfLength (f.speed().getValue()), 0.3, 0.001);
    // The written rate matches the knob to within one 0.01 step.
    EXPECT_NEAR (f.raw (ParamID::gateFreeRate), f.speed().getValue(), 0.01);

    // Switching to SYNC re-anchors from the new Speed position: Mix does not move.
    test::clickAt (f.access.chopperMode(), { 2, 2 });
    // The mode change, and so the new anchor, takes effect only at this tick.
    f.access.tick();
    EXPECT_NEAR (f.raw (ParamID::gateMix), 0.8f, 1e-6);

    // In SYNC a Mix move writes the nearest whole division, and Speed snaps to it.
    // Anchored at Speed 3/15 and Mix 0.8: Mix at 0.96 points Speed at 5.4 of 15.
    f.setPosition (f.mix(), 0.96);
    // 3 + (0.96 - 0.8) × 15 = 5.4, rounded to the whole division 5.
    EXPECT_EQ (f.raw (ParamID::gateRateDiv), 5.0f);
    EXPECT_EQ (f.speed().getValue(), 5.0);

    // Unlinked, the knobs move alone.
    test::clickAt (f.access.chopperLink(), { 2, 2 });
    const auto mixBefore = f.raw (ParamID::gateMix);
    f.setPosition (f.speed(), 0.0);
    EXPECT_EQ (f.raw (ParamID::gateMix), mixBefore);
}

TEST (EditorControls, AutomatedLinkAnchorsAtTheNextTick)
{
    ControlsFixture f;
    f.setPosition (f.speed(), 0.5);
    f.setPosition (f.mix(), 0.25);

    f.automate (ParamID::gateSpeedMixLink, 1.0f);
    // The link is picked up at this tick and anchored at Speed 0.5 and Mix 0.25, so Speed at 0.6
    // (+0.1) gives Mix 0.35.
    f.access.tick();
    EXPECT_TRUE (f.access.chopperLink().getToggleState());

    f.setPosition (f.speed(), 0.6);
    EXPECT_NEAR (f.raw (ParamID::gateMix), 0.35f, 1e-4);
}

TEST (EditorControls, FilterSlopeButtonFlipsTheParameterAndFollowsAtTheNextTick)
{
    ControlsFixture f;
    // The slope is set to on and shown before the click, so the click must turn it off.
    f.automate (ParamID::filterSlope, 1.0f);
    f.access.tick();

    ParameterRecorder recorder (f.processor.apvts);
    test::clickAt (f.access.filterSlope(), { 2, 2 });
    // The click writes 0 inside one begin and end pair and writes nothing else for this parameter.
    EXPECT_EQ (recorder.eventsOf ("filterSlope"),
               (std::vector<ParameterRecorder::Event> { ParameterRecorder::begin ("filterSlope"),
                                                        ParameterRecorder::valueOf ("filterSlope", 0.0f),
                                                        ParameterRecorder::end ("filterSlope") }));

    // The button text and toggle follow the new value only at the next tick.
    f.access.tick();
    EXPECT_EQ (f.access.filterSlope().getButtonText(), "12 dB/oct");
    EXPECT_FALSE (f.access.filterSlope().getToggleState());
}

TEST (EditorControls, ADragOfAHandDrivenKnobIsOneGesture)
{
    ControlsFixture f;
    f.setPosition (f.speed(), 0.2);
    f.setPosition (f.mix(), 0.5);
    test::clickAt (f.access.chopperLink(), { 2, 2 });

    // Lays out the editor so that the knobs have real bounds and a centre to press.
    f.editor->setBounds (0, 0, 900, 672);
    ParameterRecorder recorder (f.processor.apvts);
    auto& speed = f.speed();
    const auto centre = speed.getLocalBounds().getCentre().toFloat();
    // Press at the centre, drag up 6 pixels per step five times, then release 30 pixels above the
    // start.
    speed.mouseDown (test::mouseEventAt (speed, centre));
    for (int step = 1; step <= 5; ++step)
        speed.mouseDrag (test::mouseEventAt (speed, centre + juce::Point<float> (0.0f, -6.0f * (float) step)));
    speed.mouseUp (test::mouseEventAt (speed, centre + juce::Point<float> (0.0f, -30.0f)));

    for (const char* id : { "gateFreeRate", "gateMix" })
    {
        SCOPED_TRACE (id);
        const auto events = recorder.eventsOf (id);
        // The linked Mix is checked as well: its writes during the drag must form a gesture of
        // their own.
        ASSERT_GE (events.size(), 4u); // begin, at least two values, end
        EXPECT_EQ (events.front(), ParameterRecorder::begin (id));
        EXPECT_EQ (events.back(), ParameterRecorder::end (id));
        // Exactly one begin and one end, however many values the drag produced.
        EXPECT_EQ (std::count_if (events.begin(), events.end(),
                                  [] (auto& e) { return e.kind != ParameterRecorder::Event::Kind::value; }),
                   2);
    }
    // Speed started at 0.2 of its travel (about 6 Hz); ending above that shows the upward drag
    // raised it.
    EXPECT_GT (f.raw (ParamID::gateFreeRate), 0.2 * 30.0);

    // A typed value outside a drag is a gesture of its own.
    recorder.clear();
    // A value set outside a mouse drag opens and closes its own gesture.
    speed.setValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (recorder.eventsOf ("gateFreeRate").front(), ParameterRecorder::begin ("gateFreeRate"));
    EXPECT_EQ (recorder.eventsOf ("gateFreeRate").back(), ParameterRecorder::end ("gateFreeRate"));
}

TEST (EditorControls, ClosingTheWindowMidDragClosesEveryGesture)
{
    // A low knob, a chopper knob and the master knob, each one in a fresh fixture.
    for (const auto knob : { Editor::lowKnob, Editor::speedKnob, Editor::masterMixKnob })
    {
        SCOPED_TRACE (knob);
        ControlsFixture f;
        f.editor->setBounds (0, 0, 900, 672);
        ParameterRecorder recorder (f.processor.apvts);

        auto& slider = f.access.knob (knob).slider;
        const auto centre = slider.getLocalBounds().getCentre().toFloat();
        slider.mouseDown (test::mouseEventAt (slider, centre));
        slider.mouseDrag (test::mouseEventAt (slider, centre + juce::Point<float> (0.0f, -20.0f)));
        // Destroys the editor while the mouse button is still down.
        f.editor.reset();

        // Adds one for each begin and takes one away for each end; zero means every gesture that
        // opened was closed. The non-empty check shows the drag wrote something.
        int open = 0;
        for (const auto& e : recorder.events())
            open += e.kind == ParameterRecorder::Event::Kind::gestureBegin ? 1
                : e.kind == ParameterRecorder::Event::Kind::gestureEnd     ? -1
                                                                           : 0;
        EXPECT_FALSE (recorder.events().empty());
        EXPECT_EQ (open, 0);
    }
}

TEST (EditorControls, AHostRestoreWhileOpenRelaysTheCardsAndForgetsThePreset)
{
    TarvelAudioProcessor processor;
    // Names a preset against the current restore count, so the preset is tied to that state.
    processor.presetManager.setCurrentPreset ({ "Warehouse", {} }, processor.getHostStateRestoreCount());
    TarvelAudioProcessorEditor editor (processor);
    EditorTestAccess access (editor);
    access.tick();
    EXPECT_EQ (access.presetButton().getButtonText(), "Warehouse");

    TarvelAudioProcessor other;
    other.setModuleOrder ({ ModuleId::Reverb, ModuleId::Delay, ModuleId::Chop, ModuleId::Filter, ModuleId::Isolator });
    // A state with a different card order, saved from a second processor.
    const auto chunk = test::savedState (other);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
    // The restore reaches the editor at this tick: the preset name is cleared and the cards are
    // laid out again.
    access.tick();

    EXPECT_EQ (access.presetButton().getButtonText(), "(no preset)");
    EXPECT_TRUE (processor.presetManager.getCurrentPreset().name.isEmpty());
    // Slot numbers count from 1: Reverb is first in the new order and Isolator is fifth.
    EXPECT_EQ (access.dragHandle (ModuleId::Reverb).slotNumber, 1);
    EXPECT_EQ (access.dragHandle (ModuleId::Isolator).slotNumber, 5);
    // 75 and 242 are the label rows of the top and bottom cards at 900 wide.
    EXPECT_EQ (access.knob (Editor::sizeKnob).label.getY(), 75); // REVERB's knobs now in the top row
    EXPECT_EQ (access.knob (Editor::lowKnob).label.getY(), 242); // and EQ's in the bottom row

    // A chunk that restores nothing changes nothing.
    processor.presetManager.setCurrentPreset ({ "Kept", {} }, processor.getHostStateRestoreCount());
    const char garbage[] = "not a state";
    // Bytes that don't parse as a state leave the named preset in place.
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    access.tick();
    EXPECT_EQ (processor.presetManager.getCurrentPreset().name, "Kept");
}

TEST (ValueText, ShownAndTypedValues)
{
    const struct
    {
        const char* typed;
        double (*read) (const juce::String&);
        double value;
    } typed[] = {
        { "12 Hz", valueText::hzValueFromText, 12.0 },         { "99", valueText::hzValueFromText, 99.0 },
        { "letters", valueText::hzValueFromText, 0.0 },        { "50 %", valueText::masterMixValueFromText, 0.5 },
        { "100%", valueText::masterMixValueFromText, 1.0 },    { "0.75 s", valueText::secondsValueFromText, 0.75 },
        { "-1.5s", valueText::secondsValueFromText, -1.5 },    { "1.2.3 s", valueText::secondsValueFromText, 1.2 },
        { " 1/8 D ", valueText::divisionValueFromText, 10.0 }, { "1/8 d", valueText::divisionValueFromText, 0.0 },
        { "1/32 T", valueText::divisionValueFromText, 15.0 },  { "FREE", valueText::divisionValueFromText, 0.0 },
    };
    // Parsers read the leading number and otherwise give 0: "letters" and "FREE" give 0, "1.2.3 s"
    // gives 1.2, a minus sign is kept, and "50 %" gives 0.5.
    for (const auto& t : typed)
        EXPECT_DOUBLE_EQ (t.read (t.typed), t.value) << t.typed;

    const struct
    {
        juce::String shown, expected;
    } shown[] = {
        { valueText::masterMixTextFromValue (1.0), "100%" },  { valueText::masterMixTextFromValue (0.5), "50%" },
        { valueText::masterMixTextFromValue (0.125), "12%" }, { valueText::masterMixTextFromValue (0.135), "14%" },
        { valueText::secondsTextFromValue (0.75), "0.75 s" }, { valueText::hzTextFromValue (4.0), "4.00 Hz" },
        { valueText::divisionTextFromValue (2.5), "1/4" },    { valueText::divisionTextFromValue (3.5), "1/16" },
        { valueText::divisionTextFromValue (-3.0), "1/1" },   { valueText::divisionTextFromValue (16.0), "1/32 T" },
    };
    // Halves go to even: 12.5 shows 12%, 13.5 shows 14%, division 2.5 shows index 2 ("1/4") and
    // 3.5 shows index 4 ("1/16"). Indices out of range are clamped: -3 gives "1/1" and 16 gives
    // "1/32 T".
    for (const auto& s : shown)
        EXPECT_EQ (s.shown, s.expected);
}
