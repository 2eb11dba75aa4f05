#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// A colour in linear light with straight (not premultiplied) alpha.
struct Rgba
{
    float r = 0, g = 0, b = 0, a = 0;
};

// `top` composited over `bottom`.
Rgba over (Rgba top, Rgba bottom) noexcept;

// The colour channels multiplied by s; alpha kept.
Rgba scaled (Rgba colour, float s) noexcept;

// `light` added in proportion to amount; alpha kept.
Rgba plus (Rgba colour, Rgba light, float amount) noexcept;

// A surface of the given albedo under diffuse light, plus a white highlight.
Rgba lit (Rgba albedo, float diffuse, float highlight) noexcept;

// An image being drawn, in linear light, converted to 8-bit sRGB only when written out, so
// that shading and blending stay physically plausible.
class Raster
{
public:
    Raster (int width, int height);

    int getWidth() const noexcept { return width; }
    int getHeight() const noexcept { return height; }

    Rgba& at (int x, int y) noexcept { return pixels[(size_t) (y * width + x)]; }
    const Rgba& at (int x, int y) const noexcept { return pixels[(size_t) (y * width + x)]; }

    // Calls shade (x, y) for every pixel centre and composites its result over the pixel.
    template <typename Fn>
    void paint (Fn&& shade)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                at (x, y) = over (shade ((float) x + 0.5f, (float) y + 0.5f), at (x, y));
    }

    // 8-bit sRGB; ARGB when withAlpha, else RGB (alpha ignored).
    juce::Image toImage (bool withAlpha) const;

private:
    int width, height;
    std::vector<Rgba> pixels;
};

// One channel of coverage or height, 0 .. 1 for masks.
class Mask
{
public:
    Mask (int width, int height);

    // The antialiased coverage of a filled path.
    static Mask fromPath (const juce::Path& path, int width, int height);

    float at (int x, int y) const noexcept;
    float& operator() (int x, int y) noexcept { return values[(size_t) (y * width + x)]; }

    // Approximately Gaussian blur of the given standard deviation, in pixels.
    Mask blurred (float sigma) const;

private:
    int width, height;
    std::vector<float> values;
};

// sRGB byte to linear light, for giving colours the way a designer picks them.
float linearFromSrgb (int value) noexcept;
Rgba linearFromSrgb (juce::Colour colour) noexcept;
