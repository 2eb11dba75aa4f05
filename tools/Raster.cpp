/*
 * Holds the pixel arithmetic and buffers the artwork is drawn with. Rgba values stay in linear
 * light with straight alpha, combined by over, scaled, plus and lit. Raster collects those colours
 * and encodes them to 8-bit sRGB only in toImage. Mask carries one float channel: fromPath
 * rasterises a path's coverage through a JUCE single-channel image, and blurred smooths it with
 * repeated box filters.
 */
#include "Raster.h"

#include <cmath>

Rgba over (Rgba top, Rgba bottom) noexcept
{
    // Straight-alpha compositing: for example, a top alpha of 0.5 over an opaque bottom gives 1,
    // and each channel becomes the average of the two.
    const auto a = top.a + bottom.a * (1.0f - top.a);
    // Both inputs fully transparent: returns transparent black instead of dividing by zero.
    if (a <= 0.0f)
        return {};

    const auto mix = [&] (float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return { mix (top.r, bottom.r), mix (top.g, bottom.g), mix (top.b, bottom.b), a };
}

Rgba scaled (Rgba colour, float s) noexcept
{
    return { colour.r * s, colour.g * s, colour.b * s, colour.a };
}

Rgba plus (Rgba colour, Rgba light, float amount) noexcept
{
    return { colour.r + light.r * amount, colour.g + light.g * amount, colour.b + light.b * amount, colour.a };
}

Rgba lit (Rgba albedo, float diffuse, float highlight) noexcept
{
    // The white light has zero alpha, and plus keeps the albedo's alpha, so the highlight only
    // brightens the channels.
    return plus (scaled (albedo, diffuse), { 1.0f, 1.0f, 1.0f, 0.0f }, highlight);
}

// Pixels are stored row by row and start as transparent black, so the first paint composites over
// nothing.
Raster::Raster (int w, int h) : width (w), height (h), pixels ((size_t) (w * h)) {}

namespace
{
juce::uint8 srgbByte (float linear) noexcept
{
    const auto v = juce::jlimit (0.0f, 1.0f, linear);
    // The sRGB transfer curve: linear below 0.0031308, a 1/2.4 power above it.
    const auto encoded = v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow (v, 1.0f / 2.4f) - 0.055f;
    return (juce::uint8) juce::roundToInt (encoded * 255.0f);
}
} // namespace

juce::Image Raster::toImage (bool withAlpha) const
{
    // The image is not cleared, because the loop below writes every pixel.
    juce::Image image (withAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto& p = at (x, y);
            const auto alpha = withAlpha ? (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, p.a) * 255.0f)
                                         : (juce::uint8) 255;
            data.setPixelColour (x, y, juce::Colour (srgbByte (p.r), srgbByte (p.g), srgbByte (p.b), alpha));
        }

    return image;
}

Mask::Mask (int w, int h) : width (w), height (h), values ((size_t) (w * h)) {}

Mask Mask::fromPath (const juce::Path& path, int width, int height)
{
    // The true clears the image to zero, so any pixel the path misses reads as no coverage.
    juce::Image image (juce::Image::SingleChannel, width, height, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        g.fillPath (path);
    }

    Mask mask (width, height);
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask (x, y) = (float) *data.getPixelPointer (x, y) / 255.0f;

    return mask;
}

// Coordinates are clamped, so a read outside the mask repeats the nearest edge value; operator()
// does no such check.
float Mask::at (int x, int y) const noexcept
{
    x = juce::jlimit (0, width - 1, x);
    y = juce::jlimit (0, height - 1, y);
    return values[(size_t) (y * width + x)];
}

Mask Mask::blurred (float sigma) const
{
    // Three box passes per axis approximate a Gaussian.
    const auto radius = juce::jmax (1, juce::roundToInt (std::sqrt (3.0f * sigma * sigma + 1.0f) - 0.5f));

    // One sliding-window box filter along each line; edge samples are clamped. With stride width
    // and step 1 it filters rows, and with stride 1 and step width it filters columns.
    auto pass = [] (const std::vector<float>& in, std::vector<float>& out, int length, int count, int stride, int step,
                    int r) {
        const auto norm = 1.0f / (float) (2 * r + 1);
        for (int line = 0; line < count; ++line)
        {
            const auto base = line * stride;
            const auto sample = [&] (int i) { return in[(size_t) (base + juce::jlimit (0, length - 1, i) * step)]; };

            auto sum = 0.0f;
            for (int i = -r; i <= r; ++i)
                sum += sample (i);

            for (int i = 0; i < length; ++i)
            {
                out[(size_t) (base + i * step)] = sum * norm;
                // Adds the sample entering the window and drops the one leaving it, so each output
                // costs constant time whatever the radius.
                sum += sample (i + r + 1) - sample (i - r);
            }
        }
    };

    Mask result (*this);
    std::vector<float> scratch (values.size());
    // Each pass filters the rows into scratch and then the columns back into result, three times
    // over.
    for (int i = 0; i < 3; ++i)
    {
        pass (result.values, scratch, width, height, width, 1, radius);
        pass (scratch, result.values, height, width, 1, width, radius);
    }
    return result;
}

float linearFromSrgb (int value) noexcept
{
    const auto v = (float) value / 255.0f;
    // Inverse of the encoding used by toImage: linear below 0.04045, a 2.4 power above it.
    return v <= 0.04045f ? v / 12.92f : std::pow ((v + 0.055f) / 1.055f, 2.4f);
}

Rgba linearFromSrgb (juce::Colour colour) noexcept
{
    return { linearFromSrgb (colour.getRed()), linearFromSrgb (colour.getGreen()), linearFromSrgb (colour.getBlue()),
             colour.getFloatAlpha() };
}
