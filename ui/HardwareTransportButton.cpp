/*
 * Paints the tape transport key from two photographs and nothing else. paintButton chooses the
 * image by toggle state, gets the area for the press state from imageArea, and fits the image into
 * it with fittedImageBounds. It then draws the image at the opacity for the hover and press state.
 * The helpers take plain sizes and flags, so they can be checked without a button.
 */
#include "HardwareTransportButton.h"

#include <BinaryData.h>

namespace transportKey
{
juce::Rectangle<int> imageArea (int width, int height, bool down)
{
    if (! down)
        return { 0, 0, width, height };

    // Example: a 40 x 30 button pressed gives {1, 2, 38, 28}, whose bottom stays at 30. The sizes
    // are held at zero so that a tiny button gives an empty area rather than a negative one.
    return { 1, 2, std::max (width - 2, 0), std::max (height - 2, 0) };
}

juce::Rectangle<float> fittedImageBounds (juce::Rectangle<int> area, int imageWidth, int imageHeight)
{
    if (area.isEmpty() || imageWidth <= 0 || imageHeight <= 0)
        return {};

    const auto areaF = area.toFloat();
    // The smaller ratio makes the whole image fit. Example: an area of 100 x 50 and an image of
    // 400 x 100 give scale 0.25, so the image is 100 x 25, placed 12.5 down.
    const auto scale = std::min (areaF.getWidth() / static_cast<float> (imageWidth),
                                 areaF.getHeight() / static_cast<float> (imageHeight));
    const auto w = scale * static_cast<float> (imageWidth);
    const auto h = scale * static_cast<float> (imageHeight);
    return { areaF.getX() + (areaF.getWidth() - w) / 2.0f, areaF.getY() + (areaF.getHeight() - h) / 2.0f, w, h };
}

float opacity (bool highlighted, bool down)
{
    if (down)
        return 0.9f;
    return highlighted ? 1.0f : 0.96f;
}
} // namespace transportKey

// Both photographs come through juce::ImageCache::getFromMemory, so images already decoded into
// the cache for the same data are reused here.
HardwareTransportButton::HardwareTransportButton()
    : HardwareTransportButton (juce::ImageCache::getFromMemory (BinaryData::transport_start_stop_off_v2_png,
                                                                BinaryData::transport_start_stop_off_v2_pngSize),
                               juce::ImageCache::getFromMemory (BinaryData::transport_start_stop_on_v2_png,
                                                                BinaryData::transport_start_stop_on_v2_pngSize))
{}

HardwareTransportButton::HardwareTransportButton (juce::Image off, juce::Image on)
    : juce::Button ("Tape Start Stop"),
      offImage (std::move (off)),
      onImage (std::move (on))
{
    // The toggle state is what paintButton uses to choose the lit photograph.
    setClickingTogglesState (true);
}

HardwareTransportButton::~HardwareTransportButton() = default;

void HardwareTransportButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                                           bool shouldDrawButtonAsDown)
{
    const auto& image = getToggleState() && onImage.isValid() ? onImage : offImage;
    if (! image.isValid())
        return;

    const auto target = transportKey::fittedImageBounds (
        transportKey::imageArea (getWidth(), getHeight(), shouldDrawButtonAsDown), image.getWidth(), image.getHeight());
    // There is nothing to draw when the image has no room or the clip region is empty.
    if (target.isEmpty() || g.isClipEmpty())
        return;

    g.setOpacity (transportKey::opacity (shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown));
    // stretchToFit only scales, because target already has the image's aspect ratio.
    g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);
}
