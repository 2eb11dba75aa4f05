/*
 * Pins the layout functions to rectangles worked out by hand: the scale for a window width,
 * rounding of canvas values, cards, pad and buttons, the split of a card into knob columns and an
 * extras row, the hand-laid FILTER and TAPE/MASTER cards, and the geometry of dragging a card
 * between slots. Cards come from layout::cardBounds, scaled through the local card() helper; every
 * other rectangle is checked at the scale it is given. Each test lists its cases in a table and
 * compares them one by one, naming each case in any failure.
 */
#include <gtest/gtest.h>

#include "EditorLayout.h"

// The window's geometry at the smallest, design and largest widths. Expected values are worked
// out by hand from the design canvas; halves round to even (424.5 gives 424, 235.5 gives 236).

namespace
{
using Rect = juce::Rectangle<int>;

struct RectCase
{
    const char* name;
    Rect actual;
    Rect expected;
};

// Uses EXPECT and not ASSERT, so every mismatch in the list is reported rather than only the
// first.
void expectRects (std::initializer_list<RectCase> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.name;
}

// Index 5 is the TAPE/MASTER card and 0 to 4 are the movable slots.
Rect card (int index, int width)
{
    return layout::scaled (layout::cardBounds[(size_t) index], layout::scaleForWidth (width));
}
} // namespace

TEST (EditorLayout, ScaleAndWindowSize)
{
    // Scale is width / 900; a zero or negative width falls back to 1 instead of giving a zero or
    // negative scale.
    EXPECT_FLOAT_EQ (layout::scaleForWidth (900), 1.0f);
    EXPECT_FLOAT_EQ (layout::scaleForWidth (1350), 1.5f);
    EXPECT_FLOAT_EQ (layout::scaleForWidth (0), 1.0f);
    EXPECT_FLOAT_EQ (layout::scaleForWidth (-20), 1.0f);

    EXPECT_EQ (layout::scaled (25.5f, 1.0f), 26);
    EXPECT_EQ (layout::scaled (76.5f, 1.0f), 76);

    const struct
    {
        int stored;
        juce::Point<int> size;
    } sizes[] = { { 900, { 900, 672 } }, { 500, { 720, 538 } },    { 2000, { 1350, 1008 } }, { 1000, { 1000, 747 } },
                  { 720, { 720, 538 } }, { 1350, { 1350, 1008 } }, { -5, { 720, 538 } },     { 1100, { 1100, 821 } } };
    // The stored width is clamped to 720 to 1350, and the height is 672 × scale rounded: 1000
    // gives 746.67, so 747; 1100 gives 821.33, so 821; 720 gives 537.6, so 538.
    for (const auto& c : sizes)
        EXPECT_EQ (layout::windowSizeForStoredWidth (c.stored), c.size) << c.stored;
}

TEST (EditorLayout, CardsPadAndButtonsAtThreeWidths)
{
    expectRects ({
        // 900: the design values themselves.
        { "900 slot 0", card (0, 900), { 17, 51, 282, 156 } },
        { "900 slot 1", card (1, 900), { 310, 51, 283, 157 } },
        { "900 tape", card (5, 900), { 603, 218, 282, 156 } },
        { "900 pad", layout::scaled (layout::padBounds, 1.0f), { 15, 384, 871, 276 } },
        { "900 pad panel", layout::xyPadPanelBounds (1.0f), { 27, 394, 310, 34 } },
        { "900 about", layout::aboutPanelBounds (900, 672), { 275, 233, 350, 205 } },
        { "900 preset", layout::scaled (layout::presetBounds, 1.0f), { 695, 14, 190, 26 } },
        { "900 reset", layout::scaled (layout::resetFlowBounds, 1.0f), { 570, 14, 116, 26 } },
        { "900 slot 0 handle", layout::dragHandleBounds (card (0, 900), 1.0f), { 251, 55, 40, 17 } },
        { "900 slot 1 handle", layout::dragHandleBounds (card (1, 900), 1.0f), { 545, 55, 40, 17 } },
        { "900 slot 4 handle", layout::dragHandleBounds (card (4, 900), 1.0f), { 544, 222, 40, 17 } },
        { "900 EQ bypass in slot 0",
          layout::moduleBypassBounds (card (0, 900), ModuleId::Isolator, 1.0f),
          { 62, 55, 49, 17 } },
        { "900 CHOP bypass in slot 1",
          layout::moduleBypassBounds (card (1, 900), ModuleId::Chop, 1.0f),
          { 368, 55, 49, 17 } },

        // 1350: scale 1.5, halves to even.
        { "1350 slot 0", card (0, 1350), { 26, 76, 423, 234 } },
        { "1350 slot 1", card (1, 1350), { 465, 76, 424, 236 } },
        { "1350 slot 4", card (4, 1350), { 465, 327, 423, 234 } },
        { "1350 pad", layout::scaled (layout::padBounds, 1.5f), { 22, 576, 1306, 414 } },
        { "1350 pad panel", layout::xyPadPanelBounds (1.5f), { 40, 591, 465, 51 } },
        { "1350 about", layout::aboutPanelBounds (1350, 1008), { 412, 350, 525, 308 } },
        { "1350 slot 0 handle", layout::dragHandleBounds (card (0, 1350), 1.5f), { 377, 82, 60, 26 } },
        { "1350 FILTER bypass in slot 4",
          layout::moduleBypassBounds (card (4, 1350), ModuleId::Filter, 1.5f),
          { 559, 333, 74, 26 } },

        // 720: scale 0.8; all six cards come out 226 wide.
        { "720 slot 0", card (0, 720), { 14, 41, 226, 125 } },
        { "720 slot 1", card (1, 720), { 248, 41, 226, 126 } },
        { "720 slot 2", card (2, 720), { 482, 41, 226, 125 } },
        { "720 slot 3", card (3, 720), { 14, 174, 226, 125 } },
        { "720 slot 4", card (4, 720), { 248, 174, 226, 125 } },
        { "720 tape", card (5, 720), { 482, 174, 226, 125 } },
        { "720 about", layout::aboutPanelBounds (720, 538), { 220, 187, 280, 164 } },
    });
}

TEST (EditorLayout, ColumnCards)
{
    // One row per call to columnCard: the card, how many knobs and extras, and the rectangles and
    // text box size expected for each column.
    struct Case
    {
        const char* name;
        Rect cardArea;
        int numKnobs, numExtras;
        std::vector<Rect> labels, sliders, extras;
        int textBoxWidth, textBoxHeight;
    };
    const Case cases[] = {
        { "DELAY in slot 2 at 900",
          card (2, 900),
          3,
          3,
          { { 603, 75, 94, 19 }, { 697, 75, 94, 19 }, { 791, 75, 94, 19 } },
          { { 620, 94, 60, 75 }, { 714, 94, 60, 75 }, { 808, 94, 60, 75 } },
          { { 613, 177, 87, 22 }, { 700, 177, 87, 22 }, { 787, 177, 87, 22 } },
          54,
          15 },
        { "EQ in slot 0 at 900",
          card (0, 900),
          3,
          0,
          { { 17, 75, 94, 19 }, { 111, 75, 94, 19 }, { 205, 75, 94, 19 } },
          { { 32, 94, 64, 79 }, { 126, 94, 64, 79 }, { 220, 94, 64, 79 } },
          {},
          54,
          15 },
        { "CHOP in the wider slot 1 at 900",
          card (1, 900),
          3,
          3,
          { { 310, 75, 94, 19 }, { 404, 75, 94, 19 }, { 498, 75, 94, 19 } },
          { { 327, 94, 60, 75 }, { 421, 94, 60, 75 }, { 515, 94, 60, 75 } },
          { { 320, 178, 87, 22 }, { 407, 178, 87, 22 }, { 494, 178, 87, 22 } },
          54,
          15 },
        { "EQ in slot 0 at 1350",
          card (0, 1350),
          3,
          0,
          { { 26, 112, 141, 28 }, { 167, 112, 141, 28 }, { 308, 112, 141, 28 } },
          { { 48, 140, 96, 118 }, { 189, 140, 96, 118 }, { 330, 140, 96, 118 } },
          {},
          81,
          22 },
        { "DELAY in slot 2 at 720",
          card (2, 720),
          3,
          3,
          { { 482, 60, 75, 15 }, { 557, 60, 75, 15 }, { 632, 60, 75, 15 } },
          { { 495, 75, 48, 60 }, { 570, 75, 48, 60 }, { 645, 75, 48, 60 } },
          { { 490, 142, 70, 18 }, { 560, 142, 70, 18 }, { 630, 142, 70, 18 } },
          43,
          12 },
        { "REVERB with two extras in slot 3 at 900",
          card (3, 900),
          3,
          2,
          { { 17, 242, 94, 19 }, { 111, 242, 94, 19 }, { 205, 242, 94, 19 } },
          { { 34, 261, 60, 75 }, { 128, 261, 60, 75 }, { 222, 261, 60, 75 } },
          { { 27, 344, 131, 22 }, { 158, 344, 131, 22 } },
          54,
          15 },
        { "two knobs, no extras: dial 68",
          card (0, 900),
          2,
          0,
          { { 17, 75, 141, 19 }, { 158, 75, 141, 19 } },
          { { 53, 94, 68, 83 }, { 194, 94, 68, 83 } },
          {},
          54,
          15 },
        { "one knob with extras: dial 66, one extra takes the row",
          card (0, 900),
          1,
          1,
          { { 17, 75, 282, 19 } },
          { { 125, 94, 66, 81 } },
          { { 27, 177, 262, 22 } },
          54,
          15 },
        { "no knobs: nothing, extras included", card (0, 900), 0, 3, {}, {}, {}, 0, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto laid = layout::columnCard (c.cardArea, c.numKnobs, c.numExtras);
        // ASSERT stops this case before the loop would index past the expected vectors.
        ASSERT_EQ (laid.knobs.size(), c.labels.size());
        for (size_t j = 0; j < laid.knobs.size(); ++j)
        {
            EXPECT_EQ (laid.knobs[j].label, c.labels[j]) << "label " << j;
            EXPECT_EQ (laid.knobs[j].slider, c.sliders[j]) << "slider " << j;
            EXPECT_EQ (laid.knobs[j].textBoxWidth, c.textBoxWidth);
            EXPECT_EQ (laid.knobs[j].textBoxHeight, c.textBoxHeight);
        }
        EXPECT_EQ (laid.extras, c.extras);
    }
}

TEST (EditorLayout, HandLaidCards)
{
    // FILTER sits in slot 4 and TAPE/MASTER in slot 5, both at scale 1; the large TAPE card checks
    // the 1.5 scale.
    const auto filter = layout::filterCard (card (4, 900));
    const auto tape = layout::tapeMasterCard (card (5, 900), 1.0f);
    const auto tapeLarge = layout::tapeMasterCard (card (5, 1350), 1.5f);
    expectRects ({
        { "FILTER low cut label", filter.lowCut.label, { 314, 242, 88, 19 } },
        { "FILTER low cut slider", filter.lowCut.slider, { 325, 261, 66, 81 } },
        { "FILTER resonance label", filter.resonance.label, { 405, 242, 93, 19 } },
        { "FILTER resonance slider", filter.resonance.slider, { 426, 266, 51, 66 } },
        { "FILTER high cut label", filter.highCut.label, { 500, 242, 88, 19 } },
        { "FILTER high cut slider", filter.highCut.slider, { 511, 261, 66, 81 } },
        { "FILTER slope", filter.slopeButton, { 404, 346, 94, 20 } },
        { "LINK in slot 1", layout::chopperLinkBounds (card (1, 900)), { 485, 128, 30, 18 } },

        { "TAPE bypass", tape.bypassButton, { 698, 222, 49, 17 } },
        { "TAPE stop label", tape.stopTime.label, { 611, 240, 78, 19 } },
        { "TAPE stop slider", tape.stopTime.slider, { 624, 257, 52, 67 } },
        { "TAPE start label", tape.startTime.label, { 688, 240, 82, 19 } },
        { "TAPE start slider", tape.startTime.slider, { 703, 257, 52, 67 } },
        { "TAPE transport", tape.transportButton, { 611, 324, 159, 50 } },
        { "MASTER label", tape.masterMix.label, { 773, 242, 104, 19 } },
        { "MASTER slider", tape.masterMix.slider, { 782, 260, 82, 97 } },

        { "1350 TAPE transport", tapeLarge.transportButton, { 916, 486, 238, 75 } },
        { "1350 MASTER slider", tapeLarge.masterMix.slider, { 1173, 390, 123, 145 } },
    });
    EXPECT_EQ (filter.resonance.textBoxWidth, 54);
    // The master text box scales like the column cards: 54 × 1.5 = 81 and 15 × 1.5 = 22.5, rounded
    // to 22.
    EXPECT_EQ (tapeLarge.masterMix.textBoxWidth, 81);
    EXPECT_EQ (tapeLarge.masterMix.textBoxHeight, 22);
}

TEST (EditorLayout, NearestSlotForADraggedCard)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        juce::Point<float> pointer;
        int fromSlot;
        float scale;
        int expected;
    } cases[] = {
        { "centre of slot 0", { 158, 129 }, 4, 1.0f, 0 },
        { "centre of slot 1", { 451, 129 }, 0, 1.0f, 1 },
        { "centre of slot 2", { 744, 129 }, 0, 1.0f, 2 },
        { "centre of slot 3", { 158, 296 }, 0, 1.0f, 3 },
        { "centre of slot 4", { 451, 296 }, 0, 1.0f, 4 },
        { "a tie keeps the lower slot", { 304.5f, 129 }, 4, 1.0f, 0 },
        { "far outside the window", { -500, 1000 }, 0, 1.0f, 3 },
        { "the tape card never counts", { 744, 296 }, 0, 1.0f, 2 },
        { "1350: slot 1's centre", { 677, 194 }, 0, 1.5f, 1 },
        { "1350: slot 4's centre", { 676, 444 }, 0, 1.5f, 4 },
        { "not a number keeps the start slot", { nan, 100 }, 3, 1.0f, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (layout::nearestModuleSlot (c.pointer, c.fromSlot, c.scale), c.expected) << c.name;
}

TEST (EditorLayout, DragFeedbackStaysInsideTheWindow)
{
    const struct
    {
        const char* name;
        juce::Point<float> pointer;
        int width, height;
        juce::Point<float> topLeft;
    } cases[] = {
        { "pointer at the origin", { 0, 0 }, 900, 672, { 8, 8 } },
        { "pointer far outside", { 2000, 2000 }, 900, 672, { 702, 602 } },
        { "centred on the pointer", { 451, 296 }, 900, 672, { 356, 265 } },
        { "at 1350 the margin scales", { 0, 0 }, 1350, 1008, { 12, 12 } },
        { "a window too low: the lower limit first", { 450, 0 }, 900, 50, { 355, 8 } },
        { "a window too low: then the upper limit", { 450, 500 }, 900, 50, { 355, -20 } },
    };
    for (const auto& c : cases)
    {
        const auto ghost = layout::ghostCardBounds (c.pointer, c.width, c.height);
        EXPECT_FLOAT_EQ (ghost.getX(), c.topLeft.x) << c.name;
        EXPECT_FLOAT_EQ (ghost.getY(), c.topLeft.y) << c.name;
    }
    EXPECT_EQ (layout::ghostCardBounds ({}, 1350, 1008).getWidth(), 285.0f);

    // The drop target is the card inset by 2 design pixels, scaled and left unrounded: slot 1 at
    // 1.5 is 465, 76, 424, 236 less 3 on every side.
    EXPECT_EQ (layout::dropTargetBounds (4, 1.0f), (juce::Rectangle<float> { 312, 220, 278, 152 }));
    EXPECT_EQ (layout::dropTargetBounds (1, 1.5f), (juce::Rectangle<float> { 468, 79, 418, 230 }));
}
