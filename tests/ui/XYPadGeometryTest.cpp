/*
 * Tests the pure layout functions behind the pad and its panel. sizeUnit scales with pad width
 * against an 871-pixel design width. It sets the label strip's height, and the strip in turn sets
 * the playing height above it. touchAt and markerFor map between normalised positions and pixels
 * inside that playing height. divisionAt's column rule feeds both touchAt and infoText, while
 * chipBounds and panelLayout place chips and buttons for a given size.
 */
#include <gtest/gtest.h>

#include "XYPad.h"
#include "XYPadGeometry.h"

// Where the pad's pointer, marker and chips and the panel's buttons fall, as plain functions.

TEST (XYPadGeometry, ColumnDecisionsFallAtOddTenthsWithTiesToTheEvenColumn)
{
    struct Case
    {
        float x;
        int division;
    };
    // The exact ties at 0.1, 0.3, ... (5x formed in single precision lands on n + 0.5) go to the
    // even neighbour; each drawn column's centre selects that column.
    const Case cases[] = {
        { 0.0f, 0 },        { 0.1f, 0 },        { 0.3f, 2 },        { 0.5f, 2 },        { 0.7f, 4 },
        { 0.9f, 4 },        { 1.0f, 5 },        { 0.5f / 6.0f, 0 }, { 1.5f / 6.0f, 1 }, { 2.5f / 6.0f, 2 },
        { 3.5f / 6.0f, 3 }, { 4.5f / 6.0f, 4 }, { 5.5f / 6.0f, 5 }, { 1.0f / 6.0f, 1 }, { 5.0f / 6.0f, 4 },
        { 0.1001f, 1 },     { 0.0999f, 0 },     { 0.9001f, 5 },     { 0.8999f, 4 },
    };
    // Each expected division equals 5x rounded with exact halves going to even: 0.3 gives 1.5 and
    // expects 2, 0.9 gives 4.5 and expects 4, 1/6 gives 0.83 and expects 1, and 0.1001 gives
    // 0.5005 and expects 1.
    for (const auto& c : cases)
        EXPECT_EQ (xyPadGeometry::divisionAt (c.x), c.division) << c.x;

    // The same rule through a press on a pad 1000 pixels wide, where 100 / 1000 is exactly 0.1f.
    for (const auto& [px, division] : { std::pair { 100.0f, 0 }, std::pair { 300.0f, 2 }, std::pair { 500.0f, 2 },
                                        std::pair { 700.0f, 4 }, std::pair { 900.0f, 4 } })
        EXPECT_EQ (xyPadGeometry::touchAt ({ px, 0.0f }, 1000.0f, 300.0f)->division, division) << px;
}

TEST (XYPadGeometry, APressNeedsAWidthAndAPlayingAreaAboveTheLabelStrip)
{
    // A zero or negative width yields no touch. So do heights equal to the strip: 26 at width 871,
    // and 52 at width 1742.
    EXPECT_FALSE (xyPadGeometry::touchAt ({ 1.0f, 1.0f }, 0.0f, 276.0f));
    EXPECT_FALSE (xyPadGeometry::touchAt ({ 1.0f, 1.0f }, -5.0f, 276.0f));
    EXPECT_FALSE (xyPadGeometry::touchAt ({ 1.0f, 1.0f }, 871.0f, 26.0f));
    EXPECT_FALSE (xyPadGeometry::touchAt ({ 1.0f, 1.0f }, 1742.0f, 52.0f)); // the strip grows with the width

    // One pixel of playing area: its top is pitch 1, everything below pitch 0.
    const auto thin = xyPadGeometry::touchAt ({ 871.0f, 0.0f }, 1742.0f, 53.0f);
    ASSERT_TRUE (thin);
    // A press at x 871 of 1742 is at 0.5. At y 0, the top of the one-pixel playing area, pitch is
    // 1, so position.y carries the pitch.
    EXPECT_EQ (thin->position, juce::Point<float> (0.5f, 1.0f));
    // 0.5 times 5 is the tie 2.5, which goes to the even column 2.
    EXPECT_EQ (thin->division, 2);
    EXPECT_EQ (xyPadGeometry::touchAt ({ 871.0f, 1.0f }, 1742.0f, 53.0f)->pitch(), 0.0f);
}

TEST (XYPadGeometry, SizesFollowThePadWidth)
{
    struct Case
    {
        float width, height;
        float unit, strip, playing;
    };
    // The rows follow unit = width / 871, strip = 26 * unit and playing = height - strip. Width 0
    // keeps unit 1 instead of 0, and height 20 gives playing 0, not -6.
    const Case cases[] = {
        { 871.0f, 276.0f, 1.0f, 26.0f, 250.0f },
        { 697.0f, 221.0f, 697.0f / 871.0f, 26.0f * 697.0f / 871.0f, 221.0f - 26.0f * 697.0f / 871.0f },
        { 1742.0f, 552.0f, 2.0f, 52.0f, 500.0f },
        { 0.0f, 276.0f, 1.0f, 26.0f, 250.0f },
        { 871.0f, 20.0f, 1.0f, 26.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        EXPECT_FLOAT_EQ (xyPadGeometry::sizeUnit (c.width), c.unit);
        EXPECT_FLOAT_EQ (xyPadGeometry::chipStripHeight (c.width), c.strip);
        EXPECT_FLOAT_EQ (xyPadGeometry::playingHeight (c.width, c.height), c.playing);
    }
}

TEST (XYPadGeometry, TheMarkerGrowsWhileHeldAndStaysInsideThePlayingArea)
{
    struct Case
    {
        const char* name;
        juce::Point<float> position;
        float width, height;
        bool holding;
        juce::Point<float> centre;
        float radius;
    };
    // Radius is 7.5 free or 9 held, times the unit. The centre is x times width and (1 - y) times
    // playing height, then pulled in by the radius. For example, (0, 0) at 871 by 276 gives x 0
    // raised to 7.5, and y 250 lowered to 242.5. Held at twice the width, the radius is 18 and y
    // 500 becomes 482. With a 4-pixel playing area, the upper limit of -3.5 loses to the lower
    // limit of 7.5.
    const Case cases[] = {
        { "centre, free", { 0.5f, 0.5f }, 871.0f, 276.0f, false, { 435.5f, 125.0f }, 7.5f },
        { "centre, held", { 0.5f, 0.5f }, 871.0f, 276.0f, true, { 435.5f, 125.0f }, 9.0f },
        { "1/1 at the bottom, pulled in", { 0.0f, 0.0f }, 871.0f, 276.0f, false, { 7.5f, 242.5f }, 7.5f },
        { "1/32 at the top, pulled in", { 1.0f, 1.0f }, 871.0f, 276.0f, true, { 862.0f, 9.0f }, 9.0f },
        { "twice the design width, free", { 0.0f, 1.0f }, 1742.0f, 552.0f, false, { 15.0f, 15.0f }, 15.0f },
        { "twice the design width, held", { 0.5f, 0.0f }, 1742.0f, 552.0f, true, { 871.0f, 482.0f }, 18.0f },
        // A playing area lower than the marker: the lower bound wins.
        { "playing area too low for the marker", { 0.5f, 0.0f }, 871.0f, 30.0f, false, { 435.5f, 7.5f }, 7.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto marker = xyPadGeometry::markerFor (c.position, c.width, c.height, c.holding);
        EXPECT_NEAR (marker.radius, c.radius, 1e-5f);
        EXPECT_NEAR (marker.centre.x, c.centre.x, 1e-4f);
        EXPECT_NEAR (marker.centre.y, c.centre.y, 1e-4f);
    }
}

TEST (XYPadGeometry, ChipsAreSizedToTheirTextAndPlacedByJustification)
{
    const juce::Rectangle<float> area { 100.0f, 40.0f, 200.0f, 17.0f };
    struct Case
    {
        const char* name;
        juce::Justification justification;
        float unit, x, width, height;
    };
    // With 50 as the first argument, the chip is 50 + 18 * unit wide and 17 * unit high, with its
    // top at the area's top. At unit 1 it is 68 wide, so right gives 300 - 68 and centred gives
    // 200 - 34. At unit 6 it is 158 by 102, larger than the area.
    const Case cases[] = {
        { "right: at the area's right edge", juce::Justification::right, 1.0f, 300.0f - 68.0f, 68.0f, 17.0f },
        { "centred", juce::Justification::horizontallyCentred, 1.0f, 200.0f - 34.0f, 68.0f, 17.0f },
        { "any other flag of 4 or more centres", juce::Justification::top, 1.0f, 200.0f - 34.0f, 68.0f, 17.0f },
        { "left", juce::Justification::left, 1.0f, 100.0f, 68.0f, 17.0f },
        { "twice the design width: 34 high", juce::Justification::left, 2.0f, 100.0f, 86.0f, 34.0f },
        { "wider than the area, not limited", juce::Justification::right, 6.0f, 300.0f - 158.0f, 158.0f, 102.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (xyPadGeometry::chipBounds (50.0f, area, c.justification, c.unit),
                   juce::Rectangle<float> (c.x, 40.0f, c.width, c.height));
    }
}

TEST (XYPadGeometry, TheInformationChipNamesTheColumnAndTheSemitones)
{
    struct Case
    {
        bool holding;
        juce::Point<float> position;
        bool reverse;
        const char* text;
    };
    // The column comes from the x rule and the semitones are y times 12 with one decimal place,
    // negated when reverse is on. For example, (0.15, 0.25) gives column 1, "1/2", and 3
    // semitones, so "-3.0". Also, 0.123 times 12 is 1.476, shown as "+1.5". When not held, the
    // text is a fixed hint whatever the position.
    const Case cases[] = {
        { true, { 0.6f, 0.5f }, false, "1/8   +6.0 st" },
        { true, { 1.0f, 1.0f }, true, "1/32   -12.0 st" },
        { true, { 1.0f, 1.0f }, false, "1/32   +12.0 st" },
        { true, { 0.15f, 0.25f }, true, "1/2   -3.0 st" },
        { true, { 0.0f, 0.0f }, false, "1/1   +0.0 st" },
        { true, { 0.0f, 0.0f }, true, "1/1   +0.0 st" }, // never "+-0.0"
        { true, { 0.3f, 0.123f }, false, "1/4   +1.5 st" },
        { false, { 0.6f, 0.5f }, false, "hold to roll  -  X length, Y pitch" },
        { false, { 1.0f, 1.0f }, true, "hold to roll  -  X length, Y pitch" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (xyPadGeometry::infoText (c.holding, c.position, c.reverse), juce::String (c.text));

    EXPECT_EQ (XYPad::divisionNames, juce::StringArray ({ "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" }));
}

TEST (XYPadGeometry, PanelButtonsShareTheRowRightOfTheCaption)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<int> caption, rise, reverse, bypass;
    };
    // In every row, the caption stays at x 6 and 54 wide, and heights are the panel's height minus
    // 12. The rows show BYPASS at no less than 76 wide, growing with height, and the two other
    // buttons sharing what is left. At 248 wide, BYPASS starts at 166, leaving 48 and 48 after a
    // 5-pixel gap.
    const Case cases[] = {
        // The designed size, and the editor at scale 1.5 where BYPASS is roundToInt (51 x 2.2) wide.
        { 310, 34, { 6, 6, 54, 22 }, { 60, 6, 79, 22 }, { 144, 6, 79, 22 }, { 228, 6, 76, 22 } },
        { 465, 51, { 6, 6, 54, 39 }, { 60, 6, 138, 39 }, { 203, 6, 139, 39 }, { 347, 6, 112, 39 } },
        // The smallest editor scale (0.8): BYPASS keeps its 76.
        { 248, 27, { 6, 6, 54, 15 }, { 60, 6, 48, 15 }, { 113, 6, 48, 15 }, { 166, 6, 76, 15 } },
        // Too narrow for everything: the caption and BYPASS take what there is, nothing goes negative.
        { 100, 20, { 6, 6, 54, 8 }, { 60, 6, 0, 8 }, { 60, 6, 0, 8 }, { 60, 6, 34, 8 } },
        { 8, 8, { 6, 6, 0, 0 }, { 6, 6, 0, 0 }, { 6, 6, 0, 0 }, { 6, 6, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        const auto layout = xyPadGeometry::panelLayout (c.width, c.height);
        EXPECT_EQ (layout.caption, c.caption);
        EXPECT_EQ (layout.rise, c.rise);
        EXPECT_EQ (layout.reverse, c.reverse);
        EXPECT_EQ (layout.bypass, c.bypass);
    }
}
