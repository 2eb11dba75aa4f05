/*
 * Renders drawTextOnChip with the first skin into a 220 by 60 image and measures the drawn pixels.
 * A chip is its text's width plus 18 wide and 18 high, centred vertically in the area. Left and
 * centred-left justification pin it to the area's left edge, while centred, right and
 * centred-right centre it. The tests also check that an area too small clips the chip, that long
 * text is cut without an ellipsis, and that the skin's chip colours are used.
 */
#include <gtest/gtest.h>

#include "LookAndFeel.h"
#include "RenderTestHelpers.h"
#include "compat/JuceCompat.h"

// Text chips: their size follows the text and the area, their place the justification.

namespace
{
// Sets the font on the context before drawing, so the chip is drawn in the same font that
// chipWidthFor measures with.
juce::Image drawChip (const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
                      float fontHeight = 12.0f)
{
    return test::render (220, 60, [&] (juce::Graphics& g) {
        g.setFont (compat::makeFont (fontHeight));
        drawTextOnChip (g, allSkins().front(), text, area, justification);
    });
}

// Expected chip width is the text width in that font plus 18 pixels of padding; for example, text
// measuring 50 gives a chip 68 wide.
float chipWidthFor (const juce::String& text, float fontHeight = 12.0f)
{
    return compat::stringWidth (compat::makeFont (fontHeight), text) + 18.0f;
}
} // namespace

TEST (TextChip, SizeAndPlaceFollowTextAreaAndJustification)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> area;
        juce::Justification justification;
        bool left; // the chip starts at the area's left; otherwise it is centred
    };
    const Case cases[] = {
        { "left", { 10, 5, 200, 40 }, juce::Justification::left, true },
        { "centred-left", { 10, 5, 200, 40 }, juce::Justification::centredLeft, true },
        { "centred", { 10, 5, 200, 40 }, juce::Justification::centred, false },
        { "right also centres", { 10, 5, 200, 40 }, juce::Justification::right, false },
        { "centred-right also centres", { 3, 20, 150, 18 }, juce::Justification::centredRight, false },
    };

    const juce::String text = "CUTOFF";
    const auto w = chipWidthFor (text);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto area = c.area.toFloat();
        // For area {10, 5, 200, 40}, the centre x is 110, so a centred chip starts at 110 - w / 2.
        // A left-anchored chip starts at 10.
        const auto left = c.left ? area.getX() : area.getCentreX() - w / 2.0f;
        const auto top = area.getCentreY() - 9.0f; // never higher than 18

        const auto ink = test::inkBounds (drawChip (text, c.area, c.justification));
        EXPECT_NEAR (ink.getX(), left, 1.0f);
        EXPECT_NEAR (ink.getRight(), left + w, 1.0f);
        // Area {10, 5, 200, 40} has centre y 25, so the chip spans 16 to 34. Area {3, 20, 150, 18}
        // has centre y 29, so the chip spans 20 to 38 and exactly fills that area's height.
        EXPECT_NEAR (ink.getY(), top, 1.0f);
        EXPECT_NEAR (ink.getBottom(), top + 18.0f, 1.0f);
    }

    // Whole images must match, so right justification draws the same pixels as centred, not just
    // the same bounds.
    EXPECT_TRUE (test::imagesMatch (drawChip (text, { 10, 5, 200, 40 }, juce::Justification::right),
                                    drawChip (text, { 10, 5, 200, 40 }, juce::Justification::centred)));
}

TEST (TextChip, StaysInsideAnAreaTooSmallForIt)
{
    const juce::String text = "MMMMMMMMMMMMMMMM";
    // Guards the premise: if the text fitted in 60 pixels, the clipping check below would prove
    // nothing.
    ASSERT_GT (chipWidthFor (text), 60.0f);

    for (const auto justification : { juce::Justification::left, juce::Justification::centred })
    {
        const juce::Rectangle<int> area { 20, 10, 60, 12 };
        // For both justifications, the drawn pixels fill the 60 by 12 area exactly, so the chip
        // neither spills out of the area nor leaves a gap inside it.
        EXPECT_EQ (test::inkBounds (drawChip (text, area, justification)), area);
    }
}

TEST (TextChip, CutsLongTextWithoutAnEllipsis)
{
    // Cut without an ellipsis, the long text shows exactly the glyphs that fit, as if only
    // they had been given; an ellipsis would replace the last of them with dots.
    const juce::String text = "MMMMMMMMMMMMMMMM";
    const juce::Rectangle<int> area { 10, 10, 70, 30 };
    auto fitting = text;
    // Drops the last character until the 16-pixel text is no wider than the area plus 1 pixel;
    // what remains is the reference text.
    while (compat::stringWidth (compat::makeFont (16.0f), fitting) > (float) area.getWidth() + 1.0f)
        fitting = fitting.dropLastCharacters (1);
    // At least four glyphs must remain, so an ellipsis replacing the last of them would change the
    // image.
    ASSERT_GT (fitting.length(), 3);
    ASSERT_GE (chipWidthFor (fitting, 16.0f), (float) area.getWidth());

    EXPECT_TRUE (test::imagesMatch (drawChip (text, area, juce::Justification::centred, 16.0f),
                                    drawChip (fitting, area, juce::Justification::centred, 16.0f)));
}

TEST (TextChip, UsesTheSkinsChipColours)
{
    const auto& skin = allSkins().front();
    const juce::Rectangle<int> area { 0, 0, 200, 30 };
    const auto image = drawChip ("LEVEL", area, juce::Justification::left, 16.0f);

    // Padding (fill), the 1-pixel border over it, and fully covered glyph pixels (text).
    EXPECT_LE (test::colourDistance (image.getPixelAt (4, 15), skin.chipFill), 2);
    // The border at x 0 is the outline blended over the fill; it gets a tolerance of 3 instead of
    // 2.
    EXPECT_LE (test::colourDistance (image.getPixelAt (0, 15), skin.chipFill.overlaidWith (skin.chipOutline)), 3);
    // A found centroid means some pixels match chipText within a distance of 2, so the glyphs are
    // drawn in that colour.
    EXPECT_TRUE (test::centroidOf (image, skin.chipText, 2).has_value());
}
