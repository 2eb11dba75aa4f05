/*
 * Checks the built-in skin list. makeConcrete must yield a skin named "Concrete" whose colour
 * fields match a table of expected ARGB values, read field by field through pointers-to-member.
 * allSkins must hand back one stored list holding only that skin, with its texture decoded from
 * embedded JPEG data. clampSkinIndex must map every int onto the single valid index.
 */
#include <gtest/gtest.h>

#include "Skin.h"

#include <BinaryData.h>
#include <climits>

namespace
{
// One expected colour: the field name (printed when a row fails), a pointer-to-member that selects
// that Skin field, and the expected value packed as 0xAARRGGBB.
struct ColourRow
{
    const char* field;
    juce::Colour Skin::*member;
    juce::uint32 argb;
};

const ColourRow colourTable[] {
    { "accent", &Skin::accent, 0xFFFF5A2A },
    { "track", &Skin::track, 0xFF3B4349 },
    { "knobWell", &Skin::knobWell, 0x8C0A0C0E },
    { "knobBodyHighlight", &Skin::knobBodyHighlight, 0xFF4A545A },
    { "knobBodyMid", &Skin::knobBodyMid, 0xFF2E353A },
    { "knobBodyShadow", &Skin::knobBodyShadow, 0xFF1D2226 },
    { "knobRim", &Skin::knobRim, 0xFF4A5359 },
    { "knobPointer", &Skin::knobPointer, 0xFFFFFFFF },
    { "textSecondary", &Skin::textSecondary, 0xFFA9B3B9 },
    { "textPrimary", &Skin::textPrimary, 0xFFD8DCDF },
    { "textBoxBackground", &Skin::textBoxBackground, 0x8C080A0C },
    { "textBoxOutline", &Skin::textBoxOutline, 0x1AFFFFFF },
    { "controlFill", &Skin::controlFill, 0x9E080A0C },
    { "controlOutline", &Skin::controlOutline, 0x1FFFFFFF },
    { "overlayTint", &Skin::overlayTint, 0x12FFFFFF },
    { "chipFill", &Skin::chipFill, 0x99080A0C },
    { "chipOutline", &Skin::chipOutline, 0x1CFFFFFF },
    { "chipText", &Skin::chipText, 0xFFC9D0D5 },
    { "padBackground", &Skin::padBackground, 0x1A080A0C },
    { "padDivider", &Skin::padDivider, 0x1AFFFFFF },
    { "padGridLine", &Skin::padGridLine, 0x0EFFFFFF },
    { "padCell", &Skin::padCell, 0x0FFFFFFF },
    { "mutedGrey", &Skin::mutedGrey, 0xFF7E888E },
};
} // namespace

TEST (Skin, ConcreteHasEveryColourOfTheTable)
{
    const auto skin = makeConcrete();
    EXPECT_EQ (skin.name, "Concrete");

    // Ties the row count to 23 at compile time, so adding or dropping a row also means changing
    // this number.
    static_assert (std::size (colourTable) == 23);
    for (const auto& row : colourTable)
        EXPECT_EQ ((skin.*row.member).getARGB(), row.argb) << row.field;
}

TEST (Skin, ListIsBuiltOnceAndHoldsConcrete)
{
    const auto& skins = allSkins();
    // Equal addresses prove that both calls return a reference to the same stored list, not a new
    // copy each time.
    EXPECT_EQ (&skins, &allSkins());
    ASSERT_EQ (skins.size(), 1u);
    EXPECT_EQ (skins[0].name, "Concrete");
    EXPECT_EQ (skins[0].accent, juce::Colour (0xFFFF5A2A));
}

TEST (Skin, TextureIsThePlateDecodedOnce)
{
    const auto& texture = allSkins()[0].texture;
    ASSERT_TRUE (texture.isValid());
    EXPECT_EQ (texture.getWidth(), 1800);
    EXPECT_EQ (texture.getHeight(), 1344);

    // The image cache hands back the very image the skin holds, not a second decode.
    EXPECT_EQ (juce::ImageCache::getFromMemory (BinaryData::plate_concrete_jpg, BinaryData::plate_concrete_jpgSize),
               texture);
}

TEST (Skin, IndexIsClampedIntoTheList)
{
    // The values span both int extremes, negatives and indexes past the end. With one skin, each
    // must land on 0; for example -1 gives 0 and 1000 gives 0.
    for (const auto index : { INT_MIN, -1, 0, 1, 2, 1000, INT_MAX })
        EXPECT_EQ (clampSkinIndex (index), 0) << index;
}
