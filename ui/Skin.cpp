/*
 * Builds the fixed set of skins. makeConcrete fills every colour of one Skin and loads its texture
 * from the embedded image. allSkins keeps the only copies in a function-local static const vector,
 * which is never resized, so pointers into it stay valid. clampSkinIndex maps any index onto that
 * vector.
 */
#include "Skin.h"

#include <BinaryData.h>

Skin makeConcrete()
{
    const auto white = juce::Colours::white;

    Skin skin;
    skin.name = "Concrete";
    skin.texture = juce::ImageCache::getFromMemory (BinaryData::plate_concrete_jpg, BinaryData::plate_concrete_jpgSize);

    skin.accent = juce::Colour (0xFFFF5A2A);
    skin.track = juce::Colour (0xFF3B4349);
    skin.knobWell = juce::Colour (0x8C0A0C0E);
    skin.knobBodyHighlight = juce::Colour (0xFF4A545A);
    skin.knobBodyMid = juce::Colour (0xFF2E353A);
    skin.knobBodyShadow = juce::Colour (0xFF1D2226);
    skin.knobRim = juce::Colour (0xFF4A5359);
    skin.knobPointer = juce::Colour (0xFFFFFFFF);
    skin.textSecondary = juce::Colour (0xFFA9B3B9);
    skin.textPrimary = juce::Colour (0xFFD8DCDF);
    skin.textBoxBackground = juce::Colour (0x8C080A0C);
    // These colours are translucent white with a byte alpha, so they lighten whatever texture lies
    // beneath rather than painting a fixed colour.
    skin.textBoxOutline = white.withAlpha ((juce::uint8) 0x1A);
    skin.controlFill = juce::Colour (0x9E080A0C);
    skin.controlOutline = white.withAlpha ((juce::uint8) 0x1F);
    skin.overlayTint = white.withAlpha ((juce::uint8) 0x12);
    skin.chipFill = juce::Colour (0x99080A0C);
    skin.chipOutline = white.withAlpha ((juce::uint8) 0x1C);
    skin.chipText = juce::Colour (0xFFC9D0D5);
    skin.padBackground = juce::Colour (0x1A080A0C);
    skin.padDivider = white.withAlpha ((juce::uint8) 0x1A);
    skin.padGridLine = white.withAlpha ((juce::uint8) 0x0E);
    skin.padCell = white.withAlpha ((juce::uint8) 0x0F);
    skin.mutedGrey = juce::Colour (0xFF7E888E);
    return skin;
}

const std::vector<Skin>& allSkins()
{
    // Built on the first call, so no skin or texture exists until a caller asks for one.
    static const std::vector<Skin> skins { makeConcrete() };
    return skins;
}

int clampSkinIndex (int index)
{
    // With one skin the range is 0..0, so every index gives 0; for example, both -3 and 5 give 0.
    return juce::jlimit (0, (int) allSkins().size() - 1, index);
}
