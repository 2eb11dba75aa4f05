/*
 * Pure geometry for the editor window, with no components involved. Fixed design-canvas rectangles
 * are turned into window pixels by scaled() with the factor from scaleForWidth. Card layouts
 * mostly take their factor from the card's own scaled width through cardScale, not the window's,
 * so a card's insides follow its rounded size. tapeMasterCard, the per-card top controls and the
 * drag feedback take the window factor from the caller. During a drag, nearestModuleSlot picks the
 * slot under the pointer, and dropTargetBounds and ghostCardBounds size the highlight and the
 * floating card.
 */
#include "EditorLayout.h"

#include <cmath>
#include <limits>

namespace layout
{
// Design-canvas rectangles, scaled where used. nearestModuleSlot and dropTargetBounds index this
// table by slot number.
const std::array<juce::Rectangle<int>, 6> cardBounds { {
    { 17, 51, 282, 156 },
    { 310, 51, 283, 157 },
    { 603, 51, 282, 156 },
    { 17, 218, 282, 156 },
    { 310, 218, 282, 156 },
    { 603, 218, 282, 156 },
} };

// Design-canvas rectangles for the XY pad, the preset box and the reset-flow button.
// xyPadPanelBounds offsets from padBounds before scaling.
const juce::Rectangle<int> padBounds { 15, 384, 871, 276 };
const juce::Rectangle<int> presetBounds { 695, 14, 190, 26 };
const juce::Rectangle<int> resetFlowBounds { 570, 14, 116, 26 };

namespace
{
// Design width of a module card; inside a card, sizes follow the card's own width.
constexpr float cardDesignWidth = 282.0f;

float cardScale (juce::Rectangle<int> cardArea) noexcept
{
    // Example: at window width 720 the window factor is 0.8, a 282-wide card becomes 226 pixels,
    // and this returns 226 / 282 ≈ 0.801, not 0.8.
    return (float) cardArea.getWidth() / cardDesignWidth;
}

// The lower limit wins when the range is empty, so a tiny window cannot trip an assertion.
float limitLowerFirst (float lower, float upper, float value) noexcept
{
    // Example: lower 8, upper 2 (a window too small for the ghost card) and value 5 gives 8, as
    // does value 1; a clamp with lower above upper would be invalid.
    return value < lower ? lower : std::min (value, upper);
}

KnobBounds knobAt (juce::Rectangle<int> label, juce::Rectangle<int> dial, int textBoxWidth, int textBoxHeight)
{
    // Example: a 66-high dial with a 15-high text box gives a slider 81 high; the label passes
    // through unchanged.
    return { label, dial.withHeight (dial.getHeight() + textBoxHeight), textBoxWidth, textBoxHeight };
}
} // namespace

float scaleForWidth (int width) noexcept
{
    // Example: 1350 gives 1.5 and 720 gives 0.8. A width of zero or less gives 1, so the layout
    // never collapses to nothing.
    return width > 0 ? (float) width / (float) designWidth : 1.0f;
}

int scaled (float designValue, float scale) noexcept
{
    // Example: 54 at scale 0.8 is 43.2, which rounds to 43.
    return juce::roundToInt (designValue * scale);
}

juce::Rectangle<int> scaled (juce::Rectangle<int> designRect, float scale) noexcept
{
    // The four values are rounded separately, so right edges can differ by a pixel from the scaled
    // design edge. Example: {17, 51, 282, 156} at 0.8 gives x 14 and width 226, so the right edge
    // is 240, although 299 × 0.8 rounds to 239.
    return { scaled ((float) designRect.getX(), scale), scaled ((float) designRect.getY(), scale),
             scaled ((float) designRect.getWidth(), scale), scaled ((float) designRect.getHeight(), scale) };
}

juce::Point<int> windowSizeForStoredWidth (int storedWidth) noexcept
{
    // Example: a stored width of 2000 becomes 1350 with height 1008; any stored width below 720
    // becomes 720 with height 537.6, rounded to 538, which matches minHeight.
    const auto width = std::min (std::max (storedWidth, minWidth), maxWidth);
    return { width, juce::roundToInt ((width * designHeight) / (double) designWidth) };
}

ColumnCard columnCard (juce::Rectangle<int> cardArea, int numKnobs, int numExtras)
{
    ColumnCard card;
    // Besides returning an empty card, this keeps the column division below from dividing by zero.
    if (numKnobs <= 0)
        return card;

    const auto k = cardScale (cardArea);
    const auto K = [k] (float v) { return scaled (v, k); };
    const auto x = cardArea.getX(), y = cardArea.getY(), w = cardArea.getWidth(), h = cardArea.getHeight();

    const auto hasExtras = numExtras > 0;
    // Dials shrink as more knobs share the width, and again when an extras row takes space.
    // Example: two knobs with extras get 64.
    const float dialDesignSize = numKnobs >= 3 ? (hasExtras ? 60.0f : 64.0f)
        : numKnobs == 2                        ? (hasExtras ? 64.0f : 68.0f)
                                               : (hasExtras ? 66.0f : 70.0f);
    const auto size = K (dialDesignSize);
    const auto labelHeight = K (19);
    // Integer division; any remainder is left empty at the card's right. Example: a 226-wide card
    // with three knobs gets columns of 75 and one spare pixel.
    const auto columnWidth = w / numKnobs;
    const auto labelY = y + K (24);
    // Centres the dial in its column. Example: three knobs, no extras, scale 1 gives size 64,
    // column 94 and offset 15.
    const auto offset = (columnWidth - size) / 2;

    for (int j = 0; j < numKnobs; ++j)
    {
        const auto columnX = x + j * columnWidth;
        card.knobs.push_back (knobAt ({ columnX, labelY, columnWidth, labelHeight },
                                      { columnX + offset, labelY + labelHeight, size, size }, K (54), K (15)));
    }

    if (hasExtras)
    {
        // The row is inset 10 on each side and ends 8 above the card's bottom. Example at scale 1
        // for a card at y 51 and 156 high: the row is at y 177 and is 262 wide.
        const juce::Rectangle<int> row { x + K (10), y + h - K (8) - K (22), w - 2 * K (10), K (22) };
        // Integer division again. Example: 262 shared by three extras is 87 each, leaving 2 pixels
        // unused at the right.
        const auto each = row.getWidth() / numExtras;
        for (int i = 0; i < numExtras; ++i)
            card.extras.push_back (row.withX (row.getX() + i * each).withWidth (each));
    }

    return card;
}

FilterCard filterCard (juce::Rectangle<int> cardArea)
{
    const auto k = cardScale (cardArea);
    const auto K = [k] (float v) { return scaled (v, k); };
    // The high-cut knob is measured from the card's right edge, so it keeps its margin whatever
    // the card's rounded width. The slope button is centred horizontally near the bottom.
    const auto x = cardArea.getX(), y = cardArea.getY(), w = cardArea.getWidth(), h = cardArea.getHeight();
    const auto boxW = K (54), boxH = K (15);

    // The resonance dial is smaller than the two cut dials and sits a little lower.
    return {
        knobAt ({ x + K (4), y + K (24), K (88), K (19) }, { x + K (15), y + K (43), K (66), K (66) }, boxW, boxH),
        knobAt ({ x + K (95), y + K (24), K (93), K (19) }, { x + K (116), y + K (48), K (51), K (51) }, boxW, boxH),
        knobAt ({ x + w - K (92), y + K (24), K (88), K (19) }, { x + w - K (81), y + K (43), K (66), K (66) }, boxW,
                boxH),
        { x + w / 2 - K (47), y + h - K (28), K (94), K (20) },
    };
}

TapeMasterCard tapeMasterCard (juce::Rectangle<int> cardArea, float scale)
{
    // Unlike the module cards, this card is scaled by the window factor passed in, not by its own
    // width.
    const auto R = [scale] (float v) { return scaled (v, scale); };
    const auto x = cardArea.getX(), y = cardArea.getY(), w = cardArea.getWidth(), h = cardArea.getHeight();
    const auto boxW = R (54), boxH = R (15);

    return {
        { x + R (95), y + R (4), R (49), R (17) },
        knobAt ({ x + R (8), y + R (22), R (78), R (19) }, { x + R (21), y + R (39), R (52), R (52) }, boxW, boxH),
        knobAt ({ x + R (85), y + R (22), R (82), R (19) }, { x + R (100), y + R (39), R (52), R (52) }, boxW, boxH),
        knobAt ({ x + w - R (112), y + R (24), R (104), R (19) }, { x + w - R (103), y + R (42), R (82), R (82) }, boxW,
                boxH),
        { x + R (8), y + h - R (50), R (159), R (50) },
    };
}

juce::Rectangle<int> dragHandleBounds (juce::Rectangle<int> cardArea, float scale) noexcept
{
    // Anchored to the card's right edge: 48 in and 40 wide, leaving an 8-unit margin on the right.
    return { cardArea.getRight() - scaled (48, scale), cardArea.getY() + scaled (4, scale), scaled (40, scale),
             scaled (17, scale) };
}

juce::Rectangle<int> moduleBypassBounds (juce::Rectangle<int> cardArea, ModuleId module, float scale) noexcept
{
    // Each card's title chip has its own width, so each bypass button starts where its chip ends.
    static constexpr float bypassX[numReorderableModules] { 45.0f, 63.0f, 62.0f, 70.0f, 58.0f };
    // The module's integer value indexes the table, so it must be below numReorderableModules.
    return { cardArea.getX() + scaled (bypassX[(int) module], scale), cardArea.getY() + scaled (4, scale),
             scaled (49, scale), scaled (17, scale) };
}

juce::Rectangle<int> chopperLinkBounds (juce::Rectangle<int> cardArea) noexcept
{
    const auto k = cardScale (cardArea);
    // Uses the card's own scale, like the rest of the chopper card's contents.
    return { cardArea.getX() + scaled (174, k), cardArea.getY() + scaled (77, k), scaled (30, k), scaled (18, k) };
}

juce::Rectangle<int> xyPadPanelBounds (float scale) noexcept
{
    // The 12 and 10 offsets are added in design units before scaling, so the whole panel is scaled
    // as one rectangle.
    return scaled (juce::Rectangle<int> { padBounds.getX() + 12, padBounds.getY() + 10, 310, 34 }, scale);
}

juce::Rectangle<int> aboutPanelBounds (int windowWidth, int windowHeight) noexcept
{
    const auto scale = scaleForWidth (windowWidth);
    const auto w = scaled (350, scale), h = scaled (205, scale);
    // Example: a 720 x 538 window gives a 280 x 164 panel at (220, 187).
    return { (windowWidth - w) / 2, (windowHeight - h) / 2, w, h };
}

juce::Point<int> titleChipOrigin (int cardIndex) noexcept
{
    // Unscaled design units; cardIndex indexes cardBounds, so it must be 0 to 5. Example: card 0
    // gives (25, 56).
    return cardBounds[(size_t) cardIndex].getPosition() + juce::Point<int> { 8, 5 };
}

int nearestModuleSlot (juce::Point<float> point, int fromSlot, float scale) noexcept
{
    auto best = fromSlot;
    auto bestDistance = std::numeric_limits<float>::max();
    // Only the first numReorderableModules entries are compared. Each card is scaled by the
    // caller's factor, and its centre is rounded to whole pixels. Example at scale 1: slot 0's
    // centre is (158, 129).
    for (int slot = 0; slot < numReorderableModules; ++slot)
    {
        const auto card = scaled (cardBounds[(size_t) slot], scale);
        const auto centreX = (float) (card.getX() + card.getWidth() / 2);
        const auto centreY = (float) (card.getY() + card.getHeight() / 2);
        const auto distance = std::hypot (point.x - centreX, point.y - centreY);
        // A NaN distance fails this comparison, which is why a non-finite point leaves fromSlot in
        // place.
        if (bestDistance > distance)
        {
            best = slot;
            bestDistance = distance;
        }
    }
    return best;
}

juce::Rectangle<float> dropTargetBounds (int slot, float scale) noexcept
{
    const auto card = scaled (cardBounds[(size_t) slot], scale).toFloat();
    // A 2-unit inset on every side, scaled. The sizes are held at zero so that a tiny card cannot
    // give a negative rectangle.
    const auto inset = 2.0f * scale;
    return { card.getX() + inset, card.getY() + inset, std::max (card.getWidth() - 2.0f * inset, 0.0f),
             std::max (card.getHeight() - 2.0f * inset, 0.0f) };
}

juce::Rectangle<float> ghostCardBounds (juce::Point<float> pointer, int windowWidth, int windowHeight) noexcept
{
    const auto s = scaleForWidth (windowWidth);
    const auto w = 190.0f * s, h = 62.0f * s, margin = 8.0f * s;
    // The ghost is centred on the pointer. Example in a 900 x 672 window: a pointer at (890, 600)
    // gives x = 795, which is limited to 900 − 190 − 8 = 702; a pointer at (10, 10) gives x = −85,
    // which is raised to 8.
    return { limitLowerFirst (margin, (float) windowWidth - w - margin, pointer.x - w / 2.0f),
             limitLowerFirst (margin, (float) windowHeight - h - margin, pointer.y - h / 2.0f), w, h };
}
} // namespace layout
