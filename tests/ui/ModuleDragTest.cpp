/*
 * Tests reordering the five modules by pressing a card's grip, moving the pointer and releasing,
 * all with synthetic mouse events sent straight to the grip component. DragFixture builds a
 * processor and its editor, reaches the editor's internals through EditorTestAccess, and turns
 * editor-pixel points into grip-local events for mouseDown, mouseDrag and mouseUp in that order.
 * The tests check the processor's order and its state-tree copy, the cleared drag state, and the
 * relaid cards, grips and knobs. They also check that the drop outline follows the pointer before
 * release, that audio follows the new order, and how the grip draws its number and dots.
 */
#include <gtest/gtest.h>

#include "EditorLayout.h"
#include "EditorTestAccess.h"
#include "ProcessorHarness.h"
#include "RenderTestHelpers.h"
#include "SyntheticMouse.h"
#include "compat/JuceCompat.h"

// Reordering the modules by dragging a card's grip, driven with synthetic mouse events.

namespace
{
// Members are built in declaration order: the processor first, then the editor bound to it, then
// the access object wrapping the editor, and destroyed in reverse, so the editor goes before its
// processor.
struct DragFixture
{
    TarvelAudioProcessor processor;
    std::unique_ptr<TarvelAudioProcessorEditor> editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
    EditorTestAccess access { *editor };

    // Presses the module's grip at its centre, drags through `path` and releases at its last
    // point (editor pixels).
    void drag (ModuleId module, std::initializer_list<juce::Point<float>> path)
    {
        auto& grip = access.dragHandle (module);
        // Shifts an editor-pixel point by the grip's position, e.g. with the grip at (400, 100)
        // the point (450, 200) becomes (50, 100) in grip coordinates.
        const auto inGrip = [&] (juce::Point<float> p) { return p - grip.getPosition().toFloat(); };
        // The press lands at the grip's centre in its own local space, so it needs no conversion.
        grip.mouseDown (test::mouseEventAt (grip, grip.getLocalBounds().getCentre().toFloat()));
        for (const auto& p : path)
            grip.mouseDrag (test::mouseEventAt (grip, inGrip (p)));
        // The release reuses the last path point, so `path` must hold at least one point.
        grip.mouseUp (test::mouseEventAt (grip, inGrip (*(path.end() - 1))));
    }

    // Renders the processor's order as the same comma-separated names the expected strings use.
    juce::String order() const { return moduleOrderToString (processor.getModuleOrder()); }
};
} // namespace

TEST (ModuleDrag, ReleasingOnAnotherCardMovesTheModuleThere)
{
    // Each release point targets the card named by the case; the press always starts on the
    // gripped module's own slot.
    const struct
    {
        const char* name;
        ModuleId grip;
        juce::Point<float> release;
        const char* expected;
    } cases[] = {
        { "slot 0 to 4", ModuleId::Isolator, { 451, 296 }, "chop,delay,reverb,filter,isolator" },
        { "slot 4 to 0", ModuleId::Filter, { 158, 129 }, "filter,isolator,chop,delay,reverb" },
        { "slot 1 to 3", ModuleId::Chop, { 158, 296 }, "isolator,delay,reverb,chop,filter" },
        { "a tie keeps the lower slot", ModuleId::Reverb, { 304.5f, 129 }, "reverb,isolator,chop,delay,filter" },
        { "far outside the window", ModuleId::Isolator, { -500, 1000 }, "chop,delay,reverb,isolator,filter" },
        { "on the tape card: the module card above it",
          ModuleId::Isolator,
          { 744, 296 },
          "chop,delay,isolator,reverb,filter" },
        { "back on its own slot", ModuleId::Delay, { 740, 120 }, "isolator,chop,delay,reverb,filter" },
    };

    // A fresh fixture for each case, so every drag starts from the default order
    // "isolator,chop,delay,reverb,filter".
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DragFixture f;
        // The pointer first passes (450, 200), so at least one mouseDrag precedes the release.
        f.drag (c.grip, { { 450, 200 }, c.release });

        EXPECT_EQ (f.order(), c.expected);
        // The new order is also written to the state tree, so it is saved and restored with the
        // rest of the state.
        EXPECT_EQ (f.processor.apvts.state.getProperty (moduleOrderPropertyId).toString(), c.expected);
        // After the release both drag indices are back to -1, meaning no drag is in progress.
        EXPECT_EQ (f.access.dragFromSlot(), -1);
        EXPECT_EQ (f.access.dropSlot(), -1);

        // The cards are laid out again in the new order, and the grips renumbered.
        const auto order = f.processor.getModuleOrder();
        for (int slot = 0; slot < 5; ++slot)
        {
            // Grips are looked up by module but numbered by slot, counting from 1.
            auto& grip = f.access.dragHandle (order[(size_t) slot]);
            EXPECT_EQ (grip.slotNumber, slot + 1);
            // The editor opens at scale 1.0 here, so each grip must sit exactly at the scaled
            // layout of its new card.
            EXPECT_EQ (grip.getBounds(),
                       layout::dragHandleBounds (layout::scaled (layout::cardBounds[(size_t) slot], 1.0f), 1.0f));
        }
        // Slot index of the Isolator card, the card the low knob belongs to.
        const auto eqSlot = (int) (std::find (order.begin(), order.end(), ModuleId::Isolator) - order.begin());
        // The knobs move with their card: the low knob's slider takes the first knob position of
        // that card's column layout.
        EXPECT_EQ (
            f.access.knob (TarvelAudioProcessorEditor::lowKnob).slider.getBounds(),
            layout::columnCard (layout::scaled (layout::cardBounds[(size_t) eqSlot], 1.0f), 3, 0).knobs[0].slider);
    }
}

TEST (ModuleDrag, DraggingShowsTheDropSlotWithoutMovingAnything)
{
    DragFixture f;
    auto& grip = f.access.dragHandle (ModuleId::Isolator);
    const auto inGrip = [&] (float x, float y) { return juce::Point<float> (x, y) - grip.getPosition().toFloat(); };

    // Pressing already sets both the source and drop slot to the Isolator's slot 0.
    grip.mouseDown (test::mouseEventAt (grip, { 5, 5 }));
    EXPECT_EQ (f.access.dragFromSlot(), 0);
    EXPECT_EQ (f.access.dropSlot(), 0);
    EXPECT_EQ (f.access.draggedModule(), ModuleId::Isolator);

    const auto before = test::renderComponent (*f.editor);
    // The drag target is given in editor pixels; dragPosition reports it in editor pixels too, not
    // in the grip's local space.
    grip.mouseDrag (test::mouseEventAt (grip, inGrip (744, 129)));
    EXPECT_EQ (f.access.dropSlot(), 2);
    EXPECT_EQ (f.access.dragPosition(), (juce::Point<float> { 744, 129 }));
    // Hovering only marks a drop slot; the order is unchanged until release.
    EXPECT_EQ (f.order(), "isolator,chop,delay,reverb,filter");

    // The drop target follows the pointer: slot 2's card is now outlined, slot 0's no longer.
    const auto during = test::renderComponent (*f.editor);
    const auto accent = allSkins()[0].accent;
    // A pixel counts as accent when it lies within a colour distance of 40 of the first skin's
    // accent.
    const auto isAccent = [&] (juce::Colour c) { return test::colourDistance (c, accent) < 40; };
    EXPECT_TRUE (isAccent (during.getPixelAt (605, 130)));
    EXPECT_FALSE (isAccent (during.getPixelAt (19, 130)));
    EXPECT_TRUE (isAccent (before.getPixelAt (19, 130)));
    // The frame is saved under the test output folder for viewing the drag outline.
    test::writePng (during, juce::File (TARVEL_TEST_OUTPUT_DIR).getChildFile ("editor"), "editor-900-dragging.png");

    // Releasing at the same point commits the move: Isolator goes to slot 2, and the outline
    // disappears.
    grip.mouseUp (test::mouseEventAt (grip, inGrip (744, 129)));
    EXPECT_EQ (f.order(), "chop,delay,isolator,reverb,filter");
    const auto after = test::renderComponent (*f.editor);
    EXPECT_FALSE (isAccent (after.getPixelAt (605, 130)));
}

TEST (ModuleDrag, TheNextBlockRunsInTheNewOrder)
{
    // In the default order the chopper runs before the delay; dragged to the front, DELAY runs
    // first.
    const auto echoAfter = [] (std::optional<juce::Point<float>> dropDelayAt) {
        test::ProcessorHarness h;
        TarvelAudioProcessorEditor editor (h.processor);
        // A press followed directly by a release, with no mouseDrag between, is enough to commit
        // the move.
        if (dropDelayAt)
        {
            auto& grip = EditorTestAccess (editor).dragHandle (ModuleId::Delay);
            grip.mouseDown (test::mouseEventAt (grip, { 4, 4 }));
            grip.mouseUp (test::mouseEventAt (grip, *dropDelayAt - grip.getPosition().toFloat()));
        }
        // Runs audio through the harness after the drop, so the measured echo reflects the order
        // the next block uses.
        return test::echoThroughClosedChopper (h);
    };

    EXPECT_GT (echoAfter (std::nullopt), 0.9f);
    // (158, 129) is the same release point the first test uses to reach slot 0.
    EXPECT_LT (echoAfter (juce::Point<float> { 158, 129 }), 0.01f);
}

TEST (ModuleDrag, GripShowsItsSlotAndDotsAtEveryScale)
{
    for (const auto width : { 900, 1350 })
    {
        SCOPED_TRACE (width);
        TarvelAudioProcessor processor;
        // The width is stored before the editor is built, so the editor opens at that size.
        processor.apvts.state.setProperty ("uiWidth", width, nullptr);
        TarvelAudioProcessorEditor editor (processor);
        auto& grip = EditorTestAccess (editor).dragHandle (ModuleId::Delay);
        // Scale of the grip against its 40-pixel design width; every design coordinate below is
        // multiplied by it.
        const auto g = (float) grip.getWidth() / 40.0f;

        const auto image = test::renderComponent (grip);
        const auto text = allSkins()[0].chipText;
        // Six dots, two rows of three, right of the slot number.
        for (const auto row : { 4.0f, 10.0f })
            for (const auto column : { 20.0f, 25.0f, 30.0f })
            {
                // Centre of a dot in design units, scaled; e.g. with g = 1.5, column 20 and row 4
                // give (31.8, 7.8).
                const auto centre = juce::Point<float> (column + 1.2f, row + 1.2f) * g;
                EXPECT_LT (test::colourDistance (image.getPixelAt ((int) centre.x, (int) centre.y), text), 60)
                    << column << "," << row;
            }
        // The number "3" (DELAY is in slot 2) inks the left part only.
        const auto numberInk = test::inkBounds (image, 0, [&] (int x, int y) {
            // Only text-coloured pixels left of design x 18 count, so the dots to the right are
            // excluded from the number's ink.
            return test::colourDistance (image.getPixelAt (x, y), text) < 60 && x < 18 * g;
        });
        EXPECT_FALSE (numberInk.isEmpty());
        EXPECT_GE (numberInk.getX(), (int) (2 * g));
        // DELAY sits in slot index 2 by default, so its grip shows 3.
        EXPECT_EQ (grip.slotNumber, 3);
    }

    // And that number is "3": at ten times the design size its ink takes the shape of a "3" in the
    // grip's bold font, which no other digit has.
    TarvelAudioProcessor processor;
    TarvelAudioProcessorEditor editor (processor);
    auto& grip = EditorTestAccess (editor).dragHandle (ModuleId::Delay);
    // At 400 × 170 the grip is drawn ten times its design size, so the glyph is large enough to
    // compare pixel by pixel.
    grip.setSize (400, 170);
    const auto image = test::renderComponent (grip);
    const auto text = allSkins()[0].chipText;
    const auto numberInk = test::inkBounds (
        image, 0, [&] (int x, int y) { return test::colourDistance (image.getPixelAt (x, y), text) < 60 && x < 180; });
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (compat::makeFont (90.0f, juce::Font::bold), "3", 0.0f, 0.0f);
    juce::Path three;
    glyphs.createPath (three);
    // Width and height of the drawn number must match the bold "3" outline within 2.5 pixels.
    EXPECT_NEAR ((float) numberInk.getWidth(), three.getBounds().getWidth(), 2.5f);
    EXPECT_NEAR ((float) numberInk.getHeight(), three.getBounds().getHeight(), 2.5f);

    // Laid over the ink, every pixel clear of the outline's edge is inked exactly when inside it.
    three.applyTransform (juce::AffineTransform::translation ((float) numberInk.getX() - three.getBounds().getX(),
                                                              (float) numberInk.getY() - three.getBounds().getY()));
    juce::Path edge;
    // A 3-pixel band around the outline is excluded, as antialiased pixels there are neither
    // clearly inked nor clear.
    juce::PathStrokeType (3.0f).createStrokedPath (edge, three);
    int wrongPixels = 0, checkedPixels = 0;
    for (int y = numberInk.getY(); y < numberInk.getBottom(); ++y)
        for (int x = numberInk.getX(); x < numberInk.getRight(); ++x)
        {
            // Each pixel is tested at its centre against the outline.
            const juce::Point<float> centre ((float) x + 0.5f, (float) y + 0.5f);
            if (edge.contains (centre))
                continue;
            ++checkedPixels;
            const auto inked = test::colourDistance (image.getPixelAt (x, y), text) < 60;
            wrongPixels += inked != three.contains (centre) ? 1 : 0;
        }
    // Requiring over 1000 checked pixels keeps a zero wrong count from passing on an almost empty
    // comparison.
    EXPECT_GT (checkedPixels, 1000);
    EXPECT_EQ (wrongPixels, 0);
}
