/*
 * Builds a fresh processor and editor for each case and checks the result. Each check sets the
 * processor's state or module order before `open()`, because the editor reads them while it is
 * constructed. Private controls are reached through `EditorTestAccess`. Expected bounds come from
 * the same `layout::` functions, applied to the design-unit rectangles at the window's scale.
 * Painting checks render the editor to an image, write it as a PNG under the test output folder,
 * and sample chosen pixels against the first skin's colours.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "EditorLayout.h"
#include "EditorTestAccess.h"
#include "RenderTestHelpers.h"
#include "StateTestHelpers.h"
#include "SyntheticMouse.h"

// The plug-in window built off screen on a real processor: its size and skin from the state, its
// controls bound to their parameters and laid out for the module order, and what it draws.

namespace
{
using Rect = juce::Rectangle<int>;
using Editor = TarvelAudioProcessorEditor;

// Properties of the processor's state tree that the editor reads when it opens and writes back
// after clamping them.
const juce::Identifier uiWidth { "uiWidth" }, uiHeight { "uiHeight" }, skinIndex { "skinIndex" };

// Holds `processor` before `editor`, so the editor is destroyed first and never outlives the
// processor it was built on.
struct EditorFixture
{
    TarvelAudioProcessor processor;
    std::unique_ptr<TarvelAudioProcessorEditor> editor;

    // Builds the editor from whatever state the processor holds now. A second call replaces the
    // first editor.
    TarvelAudioProcessorEditor& open()
    {
        editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
        return *editor;
    }

    // Dereferences `editor`, so `open()` must have run first.
    EditorTestAccess access() { return EditorTestAccess (*editor); }

    // The id must name a parameter in the processor's tree; the returned pointer is dereferenced
    // without a check.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.apvts.getParameter (id); }

    // Returns a void var when the property was never set.
    juce::var state (const juce::Identifier& property) { return processor.apvts.state.getProperty (property); }
};

// Where the knobs, extras and grips of each module card must stand when the module is in `slot`.
struct CardExpectation
{
    // In the order the layout functions list their knob bounds, so index j here pairs with index j
    // there.
    std::vector<EditorTestAccess::Knob*> knobs;
    // In the order of the layout's extras rectangles, for the same index pairing.
    std::vector<juce::Component*> extras;
};

// Maps a module to its dials and extra controls, ordered as `filterCard` and `columnCard` return
// their rectangles. Isolator has no extras. The filter's dials are listed as Low Cut, Resonance,
// High Cut.
CardExpectation cardOf (const EditorTestAccess& a, ModuleId module)
{
    // Turns editor knob indices into pointers to the access object's knobs.
    const auto knobs = [&] (std::initializer_list<int> indices) {
        std::vector<EditorTestAccess::Knob*> list;
        for (auto i : indices)
            list.push_back (&a.knob (i));
        return list;
    };
    switch (module)
    {
        case ModuleId::Isolator: return { knobs ({ Editor::lowKnob, Editor::midKnob, Editor::highKnob }), {} };
        case ModuleId::Filter:
            return { knobs ({ Editor::lowCutKnob, Editor::resonanceKnob, Editor::highCutKnob }), { &a.filterSlope() } };
        case ModuleId::Delay:
            return { knobs ({ Editor::feedbackKnob, Editor::toneKnob, Editor::delayMixKnob }),
                     { &a.delayTimeDiv(), &a.delayCharacter(), &a.pingPong() } };
        case ModuleId::Reverb:
            return { knobs ({ Editor::sizeKnob, Editor::decayKnob, Editor::reverbMixKnob }),
                     { &a.reverbMode(), &a.reverbColour() } };
        case ModuleId::Chop:
            return { knobs ({ Editor::depthKnob, Editor::speedKnob, Editor::chopMixKnob }),
                     { &a.gateWaveform(), &a.chopperMode(), &a.chopperStereo() } };
    }
    // An id outside the five cases gets an empty expectation.
    return {};
}

// Derives the card rectangle for `slot` at `scale` and compares every control on the module's card
// with it. The filter card uses its own layout. The other cards use a three-knob column with as
// many extras as `cardOf` lists, so Delay and Chop get three and Isolator none.
void expectCardLaidOut (const EditorTestAccess& a, ModuleId module, int slot, float scale)
{
    SCOPED_TRACE (juce::String (moduleKey (module)) + " in slot " + juce::String (slot));
    // The slot's design rectangle is scaled; at scale 1.5 a slot's bounds grow by half in every
    // coordinate.
    const auto area = layout::scaled (layout::cardBounds[(size_t) slot], scale);
    const auto card = cardOf (a, module);

    std::vector<layout::KnobBounds> knobs;
    std::vector<Rect> extras;
    if (module == ModuleId::Filter)
    {
        const auto filter = layout::filterCard (area);
        knobs = { filter.lowCut, filter.resonance, filter.highCut };
        extras = { filter.slopeButton };
    }
    else
    {
        // The extras count comes from `cardOf`, so the column leaves room for exactly the controls
        // that card carries.
        const auto column = layout::columnCard (area, 3, (int) card.extras.size());
        knobs = column.knobs;
        extras = column.extras;
    }

    // Loops over the layout's knobs and indexes `card.knobs` with the same j, relying on both
    // lists having three entries.
    for (size_t j = 0; j < knobs.size(); ++j)
    {
        EXPECT_EQ (card.knobs[j]->label.getBounds(), knobs[j].label) << "label " << j;
        EXPECT_EQ (card.knobs[j]->slider.getBounds(), knobs[j].slider) << "slider " << j;
        EXPECT_EQ (card.knobs[j]->slider.getTextBoxWidth(), knobs[j].textBoxWidth);
        EXPECT_EQ (card.knobs[j]->slider.getTextBoxHeight(), knobs[j].textBoxHeight);
    }
    for (size_t i = 0; i < extras.size(); ++i)
        EXPECT_EQ (card.extras[i]->getBounds(), extras[i]) << "extra " << i;
    // Only the Chop card carries the link button, placed from the same card area.
    if (module == ModuleId::Chop)
    {
        EXPECT_EQ (a.chopperLink().getBounds(), layout::chopperLinkBounds (area));
    }

    EXPECT_EQ (a.dragHandle (module).getBounds(), layout::dragHandleBounds (area, scale));
    // Slots count from 0 here but the grip shows them from 1, so slot 0 displays 1.
    EXPECT_EQ (a.dragHandle (module).slotNumber, slot + 1);
    EXPECT_EQ (a.moduleBypass (module).getBounds(), layout::moduleBypassBounds (area, module, scale));
}

// Any component's index among its siblings; a larger index is drawn in front.
int zIndex (juce::Component& c)
{
    // The component must have a parent, which is dereferenced directly.
    return c.getParentComponent()->getIndexOfChildComponent (&c);
}

juce::File outputFolder()
{
    // The base folder comes from the build's `TARVEL_TEST_OUTPUT_DIR`. Rendered images go in its
    // `editor` subfolder.
    return juce::File (TARVEL_TEST_OUTPUT_DIR).getChildFile ("editor");
}

// Which pixels of a card's title chip are its letters, at the window's scale: those near the
// skin's chip text colour in the chip's first 36 design units, short of every BYPASS button.
std::vector<bool> titleInk (const juce::Image& image, int card, float scale)
{
    // The chip origin is in design units and is scaled to pixels. At scale 1.5 the 36 x 16 unit
    // strip covers 54 x 24 pixels.
    const auto origin = layout::titleChipOrigin (card).toFloat() * scale;
    const auto strip = juce::Rectangle<float> (origin.x, origin.y, 36.0f * scale, 16.0f * scale).toNearestInt();
    // Compares with the first skin, the one every editor here opens with.
    const auto text = allSkins()[0].chipText;
    std::vector<bool> ink;
    for (int y = strip.getY(); y < strip.getBottom(); ++y)
        for (int x = strip.getX(); x < strip.getRight(); ++x)
            ink.push_back (test::colourDistance (image.getPixelAt (x, y), text) < 70);
    return ink;
}

long inkCount (const std::vector<bool>& ink)
{
    return std::count (ink.begin(), ink.end(), true);
}

// Pixels inked in one and not the other; strips of different sizes differ everywhere.
long differences (const std::vector<bool>& a, const std::vector<bool>& b)
{
    // The larger size counts every pixel of the longer strip as a difference.
    if (a.size() != b.size())
        return (long) std::max (a.size(), b.size());
    long count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}
} // namespace

// Each case opens a new editor, so the stored width alone decides the size. Heights keep 900:672.
// 500 is raised to 720 and gives 720 × 672 / 900 = 537.6, rounded to 538. 2000 is cut to 1350 and
// gives 1008. 1000 gives 746.67, rounded to 747.
TEST (Editor, WindowSizeFollowsTheStoredWidth)
{
    const struct
    {
        const char* name;
        juce::var stored;
        int width, height;
    } cases[] = {
        { "none", {}, 900, 672 },
        { "below the minimum", 500, 720, 538 },
        { "above the maximum", 2000, 1350, 1008 },
        { "in range", 1000, 1000, 747 },
        { "the minimum", 720, 720, 538 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorFixture f;
        // The "none" case leaves the property absent, so the default 900 applies.
        if (! c.stored.isVoid())
            f.processor.apvts.state.setProperty (uiWidth, c.stored, nullptr);

        auto& editor = f.open();
        EXPECT_EQ (editor.getWidth(), c.width);
        EXPECT_EQ (editor.getHeight(), c.height);
        // The clamped size is written back to the state, not only applied to the window.
        EXPECT_EQ ((int) f.state (uiWidth), c.width);
        EXPECT_EQ ((int) f.state (uiHeight), c.height);

        auto* constrainer = editor.getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        // The constrainer keeps the design ratio for later user resizes, within the same 720 to
        // 1350 width range.
        EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 900.0 / 672.0);
        EXPECT_EQ (constrainer->getMinimumWidth(), 720);
        EXPECT_EQ (constrainer->getMinimumHeight(), 538);
        EXPECT_EQ (constrainer->getMaximumWidth(), 1350);
        EXPECT_EQ (constrainer->getMaximumHeight(), 1008);
        EXPECT_TRUE (editor.isResizable());
    }
}

// Absent, negative, too large and in-range values all end on the first skin.
TEST (Editor, StoredSkinIndexIsClampedAndWrittenBack)
{
    for (const auto& stored : { juce::var(), juce::var (-3), juce::var (7), juce::var (0) })
    {
        SCOPED_TRACE (stored.toString());
        EditorFixture f;
        if (! stored.isVoid())
            f.processor.apvts.state.setProperty (skinIndex, stored, nullptr);

        f.open();
        EXPECT_EQ (f.access().currentSkin(), &allSkins()[0]);
        // The value is written back as an int 0, not left as the stored value.
        EXPECT_TRUE (f.state (skinIndex).isInt());
        EXPECT_EQ ((int) f.state (skinIndex), 0);
    }
}

// Checks that the skin's accent reaches the about panel. The panel's close button and links are
// compared against literal colours.
TEST (Editor, SkinColoursReachTheAboutPanelAndTheCaptions)
{
    EditorFixture f;
    f.open();
    auto a = f.access();
    const auto& skin = allSkins()[0];

    auto& about = a.aboutPanel();
    EXPECT_EQ (about.accentColour, skin.accent);
    EXPECT_EQ (about.closeButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xFFD44B23));
    EXPECT_EQ (about.closeButton.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xFFFF5A2A));
    EXPECT_EQ (about.titleLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xFFFF734A));
    EXPECT_EQ (about.creditLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xFFFF734A));

    // Every knob caption takes the skin's secondary text colour.
    for (auto* knob : a.allKnobs())
        EXPECT_EQ (knob->label.findColour (juce::Label::textColourId), skin.textSecondary);
}

TEST (Editor, ControlsCarryTheirCaptionsPropertiesAndVisibility)
{
    EditorFixture f;
    auto& editor = f.open();
    auto a = f.access();

    const char* captions[] = { "Low",      "Mid",   "High", "Low Cut",    "High Cut",  "Resonance",
                               "Feedback", "Tone",  "Mix",  "Size",       "Decay",     "Mix",
                               "Depth",    "Speed", "Mix",  "MASTER MIX", "Stop Time", "Start Time" };
    // The loop index is the knob index, so `captions[i]` is the caption of `knob(i)`.
    for (int i = 0; i < 18; ++i)
    {
        SCOPED_TRACE (i);
        auto& knob = a.knob (i);
        EXPECT_EQ (knob.label.getText(), captions[i]);
        EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_TRUE (knob.slider.isTextBoxEditable());
        // Only the master mix dial uses the hardware artwork; every other knob uses the plain
        // artwork.
        EXPECT_EQ ((int) knob.slider.getProperties()[knobArtworkFlag],
                   i == Editor::masterMixKnob ? knobArtwork::hardware : knobArtwork::artwork);
        // Only knobs with an index up to `highKnob` are bipolar: the Low, Mid and High gains.
        EXPECT_EQ (knob.slider.getProperties().contains (bipolarFlag), i <= Editor::highKnob);
        EXPECT_TRUE (knob.label.getProperties().contains (onArtworkFlag));
        // Speed and chop Mix are the only knobs without an attachment. The binding checks below
        // leave both out.
        EXPECT_EQ (knob.attachment == nullptr, i == Editor::speedKnob || i == Editor::chopMixKnob);
    }

    // The filter card's dials stand in the order Low Cut, Resonance, High Cut.
    ASSERT_EQ (a.allKnobs().size(), 18u);
    // `allKnobs` differs from knob index order here: index 4 is Resonance, while `captions[4]`,
    // which follows the knob index, is High Cut.
    EXPECT_EQ (a.allKnobs()[4], &a.knob (Editor::resonanceKnob));
    EXPECT_EQ (a.allKnobs()[5], &a.knob (Editor::highCutKnob));

    // Every child is shown on opening except the about panel and the tooltip window.
    for (auto* child : editor.getChildren())
    {
        if (child == &a.aboutPanel() || child == &a.tooltipWindow())
            EXPECT_FALSE (child->isVisible());
        else
            EXPECT_TRUE (child->isVisible()) << child->getComponentID() << " " << child->getName();
    }

    EXPECT_EQ (a.tapeMasterBypass().getComponentID(), "moduleBypassButton");
    EXPECT_EQ (a.tapeMasterBypass().getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (a.tapeTransport().getComponentID(), "tapeTransportButton");
    EXPECT_EQ (a.chopperLink().getTooltip(), "Link Speed and Mix from their current positions");
    EXPECT_TRUE (a.chopperLink().getClickingTogglesState());
    EXPECT_FALSE (a.filterSlope().getClickingTogglesState());
    EXPECT_EQ (a.resetFlow().getButtonText(), "RESET ALL");
    EXPECT_EQ (a.presetButton().getButtonText(), "(no preset)");
    EXPECT_EQ (a.delayTimeDiv().getNumItems(), 16);
    EXPECT_EQ (a.delayTimeDiv().getItemText (10), "1/8 D");
    // Item ids start at 1, since a JUCE ComboBox reserves id 0 for no selection.
    EXPECT_EQ (a.delayTimeDiv().getItemId (0), 1);

    const char* titles[] = { "EQ", "FILTER", "DELAY", "REVERB", "CHOP" };
    // Casting 0 to 4 to `ModuleId` walks the modules in the order of `titles`. Each grip's
    // component id ends with that number.
    for (int m = 0; m < 5; ++m)
    {
        auto& handle = a.dragHandle ((ModuleId) m);
        EXPECT_EQ (handle.getComponentID(), "moduleDragHandle" + juce::String (m));
        EXPECT_EQ (handle.getTooltip(), "Drag to reorder this module in the signal flow");
        EXPECT_EQ (handle.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::DraggingHandCursor));
        auto& bypass = a.moduleBypass ((ModuleId) m);
        EXPECT_EQ (bypass.getTooltip(), juce::String ("Bypass ") + titles[m] + " without changing its settings");
        EXPECT_TRUE (bypass.getClickingTogglesState());
    }
}

// Each control must follow its parameter and also write it.
TEST (Editor, ControlsFollowTheirParametersAndWriteThem)
{
    EditorFixture f;
    f.open();
    auto a = f.access();

    struct SliderCase
    {
        Editor::KnobIndex knob;
        const char* parameter;
    };
    const SliderCase sliders[] = {
        { Editor::lowKnob, "isoLowGain" },         { Editor::midKnob, "isoMidGain" },
        { Editor::highKnob, "isoHighGain" },       { Editor::lowCutKnob, "filterLowCut" },
        { Editor::highCutKnob, "filterCutoff" },   { Editor::resonanceKnob, "filterReso" },
        { Editor::feedbackKnob, "delayFeedback" }, { Editor::toneKnob, "delayTone" },
        { Editor::delayMixKnob, "delayMix" },      { Editor::sizeKnob, "reverbSize" },
        { Editor::decayKnob, "reverbDecay" },      { Editor::reverbMixKnob, "reverbMix" },
        { Editor::depthKnob, "gateDepth" },        { Editor::masterMixKnob, "masterMix" },
        { Editor::stopTimeKnob, "tapeStopTime" },  { Editor::startTimeKnob, "tapeStartTime" },
    };
    for (const auto& c : sliders)
    {
        SCOPED_TRACE (c.parameter);
        auto& parameter = f.parameter (c.parameter);
        auto& slider = a.knob (c.knob).slider;

        // Sets the normalised value; the slider must show the matching real value within 1e-4.
        parameter.setValueNotifyingHost (0.25f);
        EXPECT_NEAR (slider.getValue(), parameter.convertFrom0to1 (0.25f), 1e-4);

        // Sends a synchronous change so the attachment writes the parameter before the check.
        // Normalised 0.02 is allowed.
        slider.setValue (parameter.convertFrom0to1 (0.75f), juce::sendNotificationSync);
        EXPECT_NEAR (parameter.getValue(), 0.75f, 0.02f);
    }

    struct ButtonCase
    {
        juce::Button* button;
        const char* parameter;
    };
    const ButtonCase buttons[] = {
        { &a.xyPadPanel().rollRiseButton, "rollPitchMode" },
        { &a.xyPadPanel().rollReverseButton, "rollReverse" },
        { &a.xyPadPanel().rollBypassButton, "rollBypass" },
        { &a.tapeTransport(), "tapeStopActive" },
        { &a.tapeMasterBypass(), "tapeMasterBypass" },
        { &a.pingPong(), "delayPingPong" },
        { &a.chopperMode(), "gateFreeMode" },
        { &a.chopperStereo(), "gateStereo" },
        { &a.moduleBypass (ModuleId::Isolator), "isoBypass" },
        { &a.moduleBypass (ModuleId::Filter), "filterBypass" },
        { &a.moduleBypass (ModuleId::Delay), "delayBypass" },
        { &a.moduleBypass (ModuleId::Reverb), "reverbBypass" },
        { &a.moduleBypass (ModuleId::Chop), "gateBypass" },
    };
    for (const auto& c : buttons)
    {
        SCOPED_TRACE (c.parameter);
        auto& parameter = f.parameter (c.parameter);
        // A toggle parameter counts as on above normalised 0.5.
        const auto initial = parameter.getValue() > 0.5f;
        EXPECT_EQ (c.button->getToggleState(), initial);

        // Flips the parameter so the button must follow the host side.
        parameter.setValueNotifyingHost (initial ? 0.0f : 1.0f);
        EXPECT_EQ (c.button->getToggleState(), ! initial);

        // A click must toggle the button back and write it. The parameter ends at its starting
        // state, which proves the click reached it.
        test::clickAt (*c.button, { 2, 2 });
        EXPECT_EQ (parameter.getValue() > 0.5f, initial);
    }

    struct BoxCase
    {
        juce::ComboBox* box;
        const char* parameter;
        int numItems;
    };
    const BoxCase boxes[] = {
        { &a.delayTimeDiv(), "delayTimeDiv", 16 }, { &a.delayCharacter(), "delayCharacter", 3 },
        { &a.reverbMode(), "reverbMode", 3 },      { &a.reverbColour(), "reverbColour", 3 },
        { &a.gateWaveform(), "gateWaveform", 3 },
    };
    for (const auto& c : boxes)
    {
        SCOPED_TRACE (c.parameter);
        auto& parameter = f.parameter (c.parameter);
        EXPECT_EQ (c.box->getNumItems(), c.numItems);

        // Choice 2 is turned into its normalised value; the box's selected index equals the choice
        // number.
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (2.0f));
        EXPECT_EQ (c.box->getSelectedItemIndex(), 2);

        // Selecting index 1 synchronously must write choice 1 back through the attachment.
        c.box->setSelectedItemIndex (1, juce::sendNotificationSync);
        EXPECT_EQ (parameter.convertFrom0to1 (parameter.getValue()), 1.0f);
    }
}

// Checks two module orders at the minimum, default and maximum widths.
TEST (Editor, CardsFollowTheModuleOrderAtEveryWidth)
{
    const ModuleOrder reordered { ModuleId::Filter, ModuleId::Reverb, ModuleId::Isolator, ModuleId::Chop,
                                  ModuleId::Delay };
    // Each order is checked in a fresh editor at each width, so no state carries over.
    for (const auto& order : { defaultModuleOrder, reordered })
    {
        for (const auto width : { 720, 900, 1350 })
        {
            SCOPED_TRACE (moduleOrderToString (order) + " at " + juce::String (width));
            EditorFixture f;
            f.processor.setModuleOrder (order);
            f.processor.apvts.state.setProperty (uiWidth, width, nullptr);
            f.open();
            auto a = f.access();

            const auto scale = layout::scaleForWidth (width);
            for (int slot = 0; slot < 5; ++slot)
                expectCardLaidOut (a, order[(size_t) slot], slot, scale);

            // The tape master card always uses `cardBounds[5]`, whatever the module order.
            const auto tape = layout::tapeMasterCard (layout::scaled (layout::cardBounds[5], scale), scale);
            EXPECT_EQ (a.tapeTransport().getBounds(), tape.transportButton);
            EXPECT_EQ (a.tapeMasterBypass().getBounds(), tape.bypassButton);
            EXPECT_EQ (a.knob (Editor::masterMixKnob).slider.getBounds(), tape.masterMix.slider);
            EXPECT_EQ (a.knob (Editor::stopTimeKnob).label.getBounds(), tape.stopTime.label);
            EXPECT_EQ (a.knob (Editor::startTimeKnob).slider.getBounds(), tape.startTime.slider);
            EXPECT_EQ (a.knob (Editor::masterMixKnob).slider.getTextBoxWidth(), tape.masterMix.textBoxWidth);

            EXPECT_EQ (a.xyPad().getBounds(), layout::scaled (layout::padBounds, scale));
            EXPECT_EQ (a.xyPadPanel().getBounds(), layout::xyPadPanelBounds (scale));
            EXPECT_EQ (a.presetButton().getBounds(), layout::scaled (layout::presetBounds, scale));
            EXPECT_EQ (a.resetFlow().getBounds(), layout::scaled (layout::resetFlowBounds, scale));
            // The about panel is placed from the window's actual size, not from the design canvas.
            EXPECT_EQ (a.aboutPanel().getBounds(),
                       layout::aboutPanelBounds (f.editor->getWidth(), f.editor->getHeight()));
        }
    }

    // A few places checked against the design canvas itself.
    EditorFixture f;
    // Opens at the default width with the default order, so the literal rectangles below are in
    // design units at scale 1.
    f.open();
    auto a = f.access();
    EXPECT_EQ (a.knob (Editor::lowCutKnob).slider.getBounds(), Rect (325, 261, 66, 81));  // FILTER in slot 4
    EXPECT_EQ (a.knob (Editor::feedbackKnob).slider.getBounds(), Rect (620, 94, 60, 75)); // DELAY in slot 2
    EXPECT_EQ (a.chopperLink().getBounds(), Rect (485, 128, 30, 18));                     // CHOP in slot 1
    EXPECT_EQ (a.dragHandle (ModuleId::Chop).getBounds(), Rect (545, 55, 40, 17));
    EXPECT_EQ (a.moduleBypass (ModuleId::Isolator).getBounds(), Rect (62, 55, 49, 17));
    // This matches a 350 x 205 panel centred in 900 x 672: (900 − 350) / 2 = 275, and (672 − 205)
    // / 2 = 233.5 gives 233.
    EXPECT_EQ (a.aboutPanel().getBounds(), Rect (275, 233, 350, 205));
}

TEST (Editor, GripsBypassesAndPadPanelStayInFrontAndTheAboutPanelAboveThem)
{
    EditorFixture f;
    auto& editor = f.open();
    auto a = f.access();

    // The start time slider's child index is taken as the highest among the knobs.
    const auto knobsTop = zIndex (a.knob (Editor::startTimeKnob).slider);
    for (int m = 0; m < 5; ++m)
    {
        EXPECT_GT (zIndex (a.dragHandle ((ModuleId) m)), knobsTop);
        EXPECT_GT (zIndex (a.moduleBypass ((ModuleId) m)), knobsTop);
    }
    EXPECT_GT (zIndex (a.xyPadPanel()), zIndex (a.xyPad()));

    a.showAboutPanel();
    // Resizes after showing the panel, so the stacking must still hold after the layout runs
    // again.
    editor.setSize (1000, 747);
    for (int m = 0; m < 5; ++m)
        EXPECT_GT (zIndex (a.aboutPanel()), zIndex (a.dragHandle ((ModuleId) m)));
    EXPECT_GT (zIndex (a.aboutPanel()), zIndex (a.xyPadPanel()));
    EXPECT_GT (zIndex (a.aboutPanel()), zIndex (a.tapeMasterBypass()));

    // Clicking Close must hide the panel again.
    test::clickAt (a.aboutPanel().closeButton, { 2, 2 });
    EXPECT_FALSE (a.aboutPanel().isVisible());
}

TEST (Editor, ClosingTheWindowWhileThePadIsHeldEndsTheRoll)
{
    EditorFixture f;
    f.open();
    auto& pad = f.access().xyPad();
    const auto centre = pad.getLocalBounds().getCentre().toFloat();
    // Calls `mouseDown` directly with a synthetic event at the pad's centre, which must start the
    // roll parameter.
    pad.mouseDown (test::mouseEventAt (pad, centre));
    EXPECT_GT (test::rawValue (f.processor.apvts, "rollActive"), 0.5f);

    // Destroying only the editor while the pad is held must clear `rollActive` in the processor,
    // which lives on.
    f.editor.reset();
    EXPECT_LT (test::rawValue (f.processor.apvts, "rollActive"), 0.5f);
}

TEST (Editor, TheProcessorOpensThisWindow)
{
    TarvelAudioProcessor processor;
    // The processor outlives the editor here: it is declared first and destroyed last.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    EXPECT_NE (dynamic_cast<TarvelAudioProcessorEditor*> (editor.get()), nullptr);
}

TEST (Editor, PaintsTheTextureTitleChipsAndDragFeedback)
{
    outputFolder().createDirectory();
    const ModuleOrder reordered { ModuleId::Chop, ModuleId::Delay, ModuleId::Filter, ModuleId::Isolator,
                                  ModuleId::Reverb };
    const struct
    {
        const char* file;
        int width;
        ModuleOrder order;
        bool about;
    } shots[] = {
        { "editor-720.png", 720, defaultModuleOrder, false },
        { "editor-900.png", 900, defaultModuleOrder, false },
        { "editor-1350.png", 1350, defaultModuleOrder, false },
        { "editor-900-reordered.png", 900, reordered, false },
        { "editor-1350-reordered-about.png", 1350, reordered, true },
    };
    // Keyed by file name, so the two 900-wide shots can be compared after the loop.
    std::map<juce::String, juce::Image> images;
    for (const auto& shot : shots)
    {
        SCOPED_TRACE (shot.file);
        EditorFixture f;
        f.processor.setModuleOrder (shot.order);
        f.processor.apvts.state.setProperty (uiWidth, shot.width, nullptr);
        f.open();
        if (shot.about)
            f.access().showAboutPanel();

        const auto image = test::renderComponent (*f.editor);
        test::writePng (image, outputFolder(), shot.file);
        images[shot.file] = image;
        EXPECT_EQ (image.getWidth(), shot.width);
        // The window is opaque everywhere, and the texture covers it: the gap between the first
        // two cards is not one flat colour.
        EXPECT_EQ (image.getPixelAt (2, image.getHeight() - 3).getAlpha(), 255);
        // The gap column sits at design x 303, between the first two cards. Rows from 60 to 200
        // design units must give more than ten distinct colours.
        const auto s = layout::scaleForWidth (shot.width);
        std::set<juce::uint32> gapColours;
        for (int y = juce::roundToInt (60 * s); y < juce::roundToInt (200 * s); ++y)
            gapColours.insert (image.getPixelAt (juce::roundToInt (303 * s), y).getARGB());
        EXPECT_GT (gapColours.size(), 10u);

        // Every card carries its title chip, scaled with the window.
        for (int card = 0; card < (int) layout::cardBounds.size(); ++card)
            EXPECT_GT (inkCount (titleInk (image, card, s)), 10) << "card " << card;
    }

    // Each module's title goes with its card: the same letters in the slot it takes in either
    // order, and other letters than any other module's.
    const auto slotOf = [] (const ModuleOrder& order, ModuleId m) {
        // Gives the slot index of `m`. A module missing from the order gives 5.
        return (int) std::distance (order.begin(), std::find (order.begin(), order.end(), m));
    };
    const auto& inOrder = images["editor-900.png"];
    const auto& inOtherOrder = images["editor-900-reordered.png"];
    for (const auto m : defaultModuleOrder)
    {
        SCOPED_TRACE (moduleKey (m));
        // Both compared shots are 900 wide, so the strips are taken at scale 1.
        const auto title = titleInk (inOrder, slotOf (defaultModuleOrder, m), 1.0f);
        // A module's title may differ by at most 4 pixels between orders. It must differ from
        // every other module's title by more than 20.
        EXPECT_LE (differences (title, titleInk (inOtherOrder, slotOf (reordered, m), 1.0f)), 4);
        for (const auto other : defaultModuleOrder)
        {
            if (other != m)
            {
                EXPECT_GT (differences (title, titleInk (inOrder, slotOf (defaultModuleOrder, other), 1.0f)), 20)
                    << moduleKey (other);
            }
        }
    }
    // The tape card's index is fixed, so its chip is compared at the same place in both orders.
    const auto tape = titleInk (inOrder, layout::tapeMasterCardIndex, 1.0f);
    EXPECT_LE (differences (tape, titleInk (inOtherOrder, layout::tapeMasterCardIndex, 1.0f)), 4);

    // A card dragged by its grip in the largest window: the ghost card with its title follows
    // the pointer, the drop slot's card is outlined, and both go on release.
    EditorFixture f;
    // At width 1350 the drop target is computed with scale 1.5.
    f.processor.apvts.state.setProperty (uiWidth, 1350, nullptr);
    f.open();
    auto& grip = f.access().dragHandle (ModuleId::Delay);
    // Converts editor coordinates to the grip's own by subtracting its position within its parent.
    const auto toGrip = [&] (juce::Point<float> p) { return p - grip.getPosition().toFloat(); };
    const auto start = grip.getBounds().getCentre().toFloat();
    grip.mouseDown (test::mouseEventAt (grip, toGrip (start)));
    // The pointer moves to (676, 444) in editor coordinates, over slot 4's card.
    grip.mouseDrag (test::mouseEventAt (grip, toGrip ({ 676, 444 })));
    const auto dragging = test::renderComponent (*f.editor);
    test::writePng (dragging, outputFolder(), "editor-1350-dragging.png");

    const auto accent = allSkins()[0].accent;
    // Samples the drop outline at the left edge, halfway down slot 4's target; it must be within
    // 40 of the accent.
    const auto target = layout::dropTargetBounds (4, 1.5f).toNearestInt();
    const auto outlineAt = juce::Point<int> (target.getX(), target.getCentreY());
    EXPECT_LT (test::colourDistance (dragging.getPixelAt (outlineAt.x, outlineAt.y), accent), 40);
    // The ghost card is placed from the pointer and the window size. White title pixels must lie 4
    // pixels inside it, and its left interior must be dark.
    const auto ghost = layout::ghostCardBounds ({ 676, 444 }, 1350, 1008).toNearestInt();
    const auto white = test::inkBounds (dragging, 0, [&] (int x, int y) {
        return ghost.reduced (4).contains (x, y)
            && test::colourDistance (dragging.getPixelAt (x, y), juce::Colours::white) < 30;
    });
    EXPECT_FALSE (white.isEmpty()) << "the dragged module's title on the ghost card";
    EXPECT_LT (dragging.getPixelAt (ghost.getX() + 6, ghost.getCentreY()).getBrightness(), 0.15f);

    // Releasing back at the start drops the card into its own slot. The order is unchanged and the
    // outline's pixel moves away from the accent.
    grip.mouseUp (test::mouseEventAt (grip, toGrip (start)));
    const auto dropped = test::renderComponent (*f.editor);
    EXPECT_GT (test::colourDistance (dropped.getPixelAt (outlineAt.x, outlineAt.y), accent), 40);
    EXPECT_EQ (f.processor.getModuleOrder(), defaultModuleOrder);
}

// Accepted values start, after any spaces, with a non-zero integer, as in "12abc", "  3" and "-1".
// "0", letters, empty and unset are refused.
TEST (Editor, SimulatedDragIsReadFromTheEnvironmentOnce)
{
    const struct
    {
        const char* value;
        bool requested;
    } values[] = { { "1", true },  { "7", true },    { "-1", true }, { "12abc", true }, { "  3", true },
                   { "0", false }, { "abc", false }, { "", false },  { nullptr, false } };
    for (const auto& v : values)
        EXPECT_EQ (isSimulatedDragRequested (v.value), v.requested) << (v.value ? v.value : "(unset)");

    EditorFixture f;
    ::setenv ("TARVEL_RENDER_DRAG", "1", 1);
    f.open();
    ::unsetenv ("TARVEL_RENDER_DRAG");
    auto a = f.access();

    // The simulated drag holds Delay taken from slot 2 toward slot 4 at (451, 296), without any
    // mouse events.
    EXPECT_EQ (a.draggedModule(), ModuleId::Delay);
    EXPECT_EQ (a.dragFromSlot(), 2);
    EXPECT_EQ (a.dropSlot(), 4);
    EXPECT_EQ (a.dragPosition(), (juce::Point<float> { 451, 296 }));

    const auto image = test::renderComponent (*f.editor);
    test::writePng (image, outputFolder(), "editor-900-drag.png");

    // The ghost card stands at (356, 265), 190 x 62, nearly opaque and near black inside its outline.
    const auto inside = image.getPixelAt (362, 296);
    // The pixel lies inside the ghost card and must be dark, brightness below 0.15.
    EXPECT_LT (inside.getBrightness(), 0.15f);
    // The drop target's outline runs along slot 4's card, 2 pixels in: (312, 220) to (590, 372).
    const auto outline = image.getPixelAt (312, 300);
    // Alpha is forced to full before comparing, so only the outline's colour is tested against the
    // accent.
    EXPECT_LT (test::colourDistance (outline.withAlpha ((juce::uint8) 255), allSkins()[0].accent), 40);
    // Nothing is moved by the simulation.
    EXPECT_EQ (f.processor.getModuleOrder(), defaultModuleOrder);
}
