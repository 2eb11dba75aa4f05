/*
 * Renders drawings and components into in-memory software images and measures the result. It gives
 * the per-channel colour distance, the bounding box of drawn pixels, the centre of a colour and a
 * whole-image comparison, and it can save an image as PNG for inspection. Every measuring function
 * reads pixels through a read-only BitmapData and scans the whole image row by row.
 */
#include "RenderTestHelpers.h"

namespace test
{
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    {
        // The Graphics lives in its own scope, so it is gone before the image is handed back.
        juce::Graphics g (image);
        draw (g);
    }
    return image;
}

juce::Image renderComponent (juce::Component& component)
{
    // The true argument ignores the component's own alpha level, so the image shows the component
    // fully drawn.
    return render (component.getWidth(), component.getHeight(),
                   [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
}

int colourDistance (juce::Colour a, juce::Colour b)
{
    // For example, (255,0,0,255) against (250,3,0,255) gives 5: the largest single-channel gap,
    // not a sum.
    return std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
}

bool isFullyTransparent (const juce::Image& image)
{
    return inkBounds (image).isEmpty();
}

bool imagesMatch (const juce::Image& a, const juce::Image& b, int tolerance)
{
    // Comparing bounds also compares sizes, so images of different sizes never match, whatever the
    // tolerance.
    if (a.getBounds() != b.getBounds())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < da.height; ++y)
        for (int x = 0; x < da.width; ++x)
            if (colourDistance (da.getPixelColour (x, y), db.getPixelColour (x, y)) > tolerance)
                return false;
    return true;
}

juce::Rectangle<int> inkBounds (const juce::Image& image, int minAlpha, const std::function<bool (int, int)>& where)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> bounds;
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.getPixelColour (x, y).getAlpha() > minAlpha && (! where || where (x, y)))
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
    return bounds;
}

std::optional<juce::Point<float>> centroidOf (const juce::Image& image, juce::Colour colour, int tolerance)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (colourDistance (data.getPixelColour (x, y), colour) <= tolerance)
            {
                // Pixel centres are summed, not corners, so a lone matching pixel at (2,3) gives
                // (2.5, 3.5).
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }

    if (n == 0)
        return std::nullopt;
    return juce::Point<float> ((float) (sx / n), (float) (sy / n));
}

juce::File writePng (const juce::Image& image, const juce::File& folder, const juce::String& fileName)
{
    folder.createDirectory();
    auto file = folder.getChildFile (fileName);
    // The old file is deleted first because a FileOutputStream on an existing file writes from its
    // end.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return file;
}
} // namespace test
