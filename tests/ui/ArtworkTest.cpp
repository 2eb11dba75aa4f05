#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

#include "KnobArtworkArea.h"

// The drawing code places and rotates the artwork on assumptions about what the pictures show:
// these tests hold the images to them.

namespace
{
juce::Image decode (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

float brightness (juce::Colour c)
{
    return (c.getRed() + c.getGreen() + c.getBlue()) / 3.0f;
}

// Mean brightness of opaque pixels along a ray from the centre, angle clockwise from 12 o'clock.
float rayBrightness (const juce::Image& image, float cx, float cy, float angle, float from, float to)
{
    auto sum = 0.0f;
    auto count = 0;
    for (auto d = from; d <= to; d += 1.0f)
    {
        sum += brightness (image.getPixelAt (juce::roundToInt (cx + d * std::sin (angle)),
                                             juce::roundToInt (cy - d * std::cos (angle))));
        ++count;
    }
    return sum / (float) count;
}
} // namespace

TEST (Artwork, KnobBodyFillsTheDrawnAreaAndIsRound)
{
    const auto knob = decode (BinaryData::knob_unified_v1_png, BinaryData::knob_unified_v1_pngSize);
    const auto area = unifiedKnobArtworkArea;
    const auto centre = area.getCentre();

    // Opaque across the middle of the area out to a few pixels from each side.
    for (const auto& p :
         { centre, juce::Point<int> { area.getX() + 6, centre.y }, juce::Point<int> { area.getRight() - 6, centre.y },
           juce::Point<int> { centre.x, area.getY() + 6 }, juce::Point<int> { centre.x, area.getBottom() - 6 } })
        EXPECT_EQ (knob.getPixelAt (p.x, p.y).getAlpha(), 255) << p.toString();

    // Round: the area's upper corners and the image's corners show no body.
    EXPECT_LT (knob.getPixelAt (area.getX() + 30, area.getY() + 30).getAlpha(), 64);
    EXPECT_LT (knob.getPixelAt (area.getRight() - 30, area.getY() + 30).getAlpha(), 64);
    EXPECT_EQ (knob.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (knob.getPixelAt (1253, 1253).getAlpha(), 0);
}

TEST (Artwork, HardwareKnobPointsAtTheEndOfTheRotaryRange)
{
    const auto knob = decode (BinaryData::master_mix_hardware_v1_png, BinaryData::master_mix_hardware_v1_pngSize);
    const auto c = knob.getWidth() / 2.0f;

    for (const auto& corner : { juce::Point<int> { 0, 0 }, { 1253, 0 }, { 0, 1253 }, { 1253, 1253 } })
        EXPECT_EQ (knob.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
    EXPECT_EQ (knob.getPixelAt ((int) c, (int) c).getAlpha(), 255);

    // A juce::Slider's default rotary range ends at 2.8 pi; drawn unrotated there, the
    // indicator must point 144 degrees clockwise from 12 o'clock.
    const auto end = 2.8f * juce::MathConstants<float>::pi;
    const auto along = rayBrightness (knob, c, c, end, 0.25f * c, 0.55f * c);
    auto brightestElsewhere = 0.0f;
    for (int degrees = 0; degrees < 360; degrees += 6)
    {
        const auto angle = juce::degreesToRadians ((float) degrees);
        if (std::abs (juce::radiansToDegrees (std::remainder (angle - end, juce::MathConstants<float>::twoPi))) > 10.0f)
            brightestElsewhere = std::max (brightestElsewhere, rayBrightness (knob, c, c, angle, 0.25f * c, 0.55f * c));
    }
    EXPECT_GT (along, brightestElsewhere + 60.0f);
}

TEST (Artwork, TransportKeyStatesShareTheOutlineAndOnlyTheOnStateGlows)
{
    const auto off =
        decode (BinaryData::transport_start_stop_off_v2_png, BinaryData::transport_start_stop_off_v2_pngSize);
    const auto on = decode (BinaryData::transport_start_stop_on_v2_png, BinaryData::transport_start_stop_on_v2_pngSize);

    auto differentAlpha = 0;
    for (int y = 0; y < off.getHeight(); y += 3)
        for (int x = 0; x < off.getWidth(); x += 3)
            differentAlpha += std::abs (off.getPixelAt (x, y).getAlpha() - on.getPixelAt (x, y).getAlpha()) > 1;
    EXPECT_EQ (differentAlpha, 0);

    // Orange-red when lit, a neutral grey when not, over the centre of the key.
    const auto warmth = [] (const juce::Image& image) {
        auto sum = 0;
        for (int y = 300; y < 420; y += 4)
            for (int x = 800; x < 1380; x += 4)
            {
                const auto p = image.getPixelAt (x, y);
                sum += p.getRed() - p.getBlue();
            }
        return sum / (30 * 145);
    };
    EXPECT_LT (std::abs (warmth (off)), 12);
    EXPECT_GT (warmth (on), 60);
}
