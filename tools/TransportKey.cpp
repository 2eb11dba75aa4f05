#include "Artwork.h"
#include "Lighting.h"
#include "Noise.h"
#include "Raster.h"

namespace
{
constexpr int width = 2172;
constexpr int height = 724;
constexpr float centreX = width / 2.0f;
constexpr float centreY = 350.0f;

// Signed distance to a rounded rectangle centred on the key, negative inside.
float roundedBoxDistance (float x, float y, float halfW, float halfH, float corner)
{
    const auto qx = std::abs (x - centreX) - halfW + corner;
    const auto qy = std::abs (y - centreY) - halfH + corner;
    return std::hypot (std::fmax (qx, 0.0f), std::fmax (qy, 0.0f)) + std::fmin (std::fmax (qx, qy), 0.0f) - corner;
}

// The bezel frames a slot in which the key sits with a narrow gap all round.
float bezelDistance (float x, float y)
{
    return roundedBoxDistance (x, y, 1062.0f, 322.0f, 150.0f);
}
float slotDistance (float x, float y)
{
    return roundedBoxDistance (x, y, 1012.0f, 272.0f, 104.0f);
}
float keyDistance (float x, float y)
{
    return roundedBoxDistance (x, y, 994.0f, 254.0f, 88.0f);
}

constexpr float bezelHeight = 40.0f;
constexpr float keyHeight = 70.0f;

float heightAt (float x, float y)
{
    const auto key = keyDistance (x, y);
    if (key < 0.0f)
    {
        // A rounded edge then a faintly pillowed top.
        const auto e = juce::jmin (1.0f, -key / 60.0f);
        const auto pillow = 10.0f * smoothStep (0.0f, 240.0f, -key);
        return 20.0f + (keyHeight - 20.0f) * std::sqrt (1.0f - (1.0f - e) * (1.0f - e)) + pillow;
    }

    const auto slot = slotDistance (x, y);
    if (slot < 0.0f)
        return 0.0f;

    const auto bezel = bezelDistance (x, y);
    if (bezel > 0.0f)
        return 0.0f;

    // A chamfered inner lip and a rounded outer edge.
    const auto inner = juce::jmin (1.0f, slot / 14.0f);
    const auto outer = juce::jmin (1.0f, -bezel / 26.0f);
    return bezelHeight * juce::jmin (inner, std::sqrt (1.0f - (1.0f - outer) * (1.0f - outer)));
}

// A play triangle beside a stop square, centred on the key.
juce::Path symbolPath()
{
    constexpr float size = 236.0f, gap = 104.0f;
    const auto left = centreX - (size * 0.88f + gap + size) / 2.0f;

    juce::Path triangle;
    triangle.addTriangle (left, centreY - size / 2.0f, left, centreY + size / 2.0f, left + size * 0.88f, centreY);

    juce::Path symbol = triangle.createPathWithRoundedCorners (14.0f);
    symbol.addRoundedRectangle (left + size * 0.88f + gap, centreY - size / 2.0f, size, size, 14.0f);
    return symbol;
}
} // namespace

juce::Image drawTransportKey (bool lit)
{
    Raster raster (width, height);
    const Noise texture (71), grain (73);

    const auto symbol = Mask::fromPath (symbolPath(), width, height);
    const auto symbolGlow = symbol.blurred (34.0f);

    Mask slotMask (width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto px = (float) x + 0.5f, py = (float) y + 0.5f;
            slotMask (x, y) = slotDistance (px, py) < 0.0f && keyDistance (px, py) > 0.0f ? 1.0f : 0.0f;
        }
    const auto slotGlow = slotMask.blurred (14.0f);

    const auto light = Vec3 { -0.22f, -0.72f, 0.66f }.normalised();
    const auto rubber = linearFromSrgb (juce::Colour (0xFF2B2F32));
    const auto bezelColour = linearFromSrgb (juce::Colour (0xFF3C4246));
    const auto printColour = linearFromSrgb (juce::Colour (0xFFC3C9CC));
    const auto accent = linearFromSrgb (juce::Colour (0xFFFF5A2A));
    const auto hotCore = linearFromSrgb (juce::Colour (0xFFFFC09A));

    // The bezel's shadow on the panel below it.
    raster.paint ([&] (float x, float y) {
        const auto d = bezelDistance (x, y - 12.0f);
        return Rgba { 0, 0, 0, 0.65f * (1.0f - smoothStep (-18.0f, 30.0f, d)) };
    });

    raster.paint ([&] (float x, float y) {
        const auto bezel = bezelDistance (x, y);
        const auto coverage = juce::jlimit (0.0f, 1.0f, 0.5f - bezel);
        if (coverage <= 0.0f)
            return Rgba {};

        const auto ix = (int) x, iy = (int) y;
        const auto n = normalOf (heightAt, x, y);
        const auto diffuse = std::fmax (n.dot (light), 0.0f) + 0.12f * n.z;
        const auto speck = 1.0f + 0.025f * grain.grain (ix, iy);

        Rgba colour;
        const auto key = keyDistance (x, y);
        if (key < 0.5f)
        {
            // Soft-touch rubber: a dull sheen, and the printed or lit symbol.
            const auto tex = 1.0f + 0.04f * texture.fractal (x / 3.0f, y / 3.0f, 2);
            const auto sheen = 0.05f * blinn (n, light, 10.0f) + 0.05f * blinn (n, light, 60.0f);
            colour = { rubber.r * diffuse * tex + sheen, rubber.g * diffuse * tex + sheen,
                       rubber.b * diffuse * tex + sheen, 1.0f };

            const auto ink = symbol.at (ix, iy);
            if (lit)
            {
                const auto glow = 0.5f * symbolGlow.at (ix, iy) + 0.25f * slotGlow.at (ix, iy);
                colour.r += accent.r * glow;
                colour.g += accent.g * glow;
                colour.b += accent.b * glow;
                colour =
                    over ({ juce::jmap (ink, accent.r, hotCore.r) * 1.6f, juce::jmap (ink, accent.g, hotCore.g) * 1.6f,
                            juce::jmap (ink, accent.b, hotCore.b) * 1.6f, ink },
                          colour);
            }
            else
            {
                const auto printLit = diffuse + 0.05f;
                colour = over ({ printColour.r * printLit, printColour.g * printLit, printColour.b * printLit, ink },
                               colour);
            }

            // Antialias the key's edge against the slot below it.
            const auto edge = juce::jlimit (0.0f, 1.0f, 0.5f - key);
            if (edge < 1.0f)
                colour.a = edge;
        }

        if (colour.a < 1.0f)
        {
            Rgba below;
            if (slotDistance (x, y) < 0.0f)
            {
                const auto depth = 0.015f;
                below = { depth, depth, depth, 1.0f };
                if (lit)
                {
                    const auto glow = 1.4f * slotGlow.at (ix, iy);
                    below = { depth + accent.r * glow, depth + accent.g * glow, depth + accent.b * glow, 1.0f };
                }
            }
            else
            {
                const auto brush = 1.0f + 0.05f * texture.smooth (x / 220.0f, y * 1.3f);
                const auto satin = 0.10f * blinn (n, light, 16.0f) + 0.35f * blinn (n, light, 90.0f);
                below = { bezelColour.r * diffuse * brush + satin, bezelColour.g * diffuse * brush + satin,
                          bezelColour.b * diffuse * brush + satin, 1.0f };
                if (lit)
                {
                    const auto spill = 0.35f * slotGlow.at (ix, iy);
                    below.r += accent.r * spill;
                    below.g += accent.g * spill;
                    below.b += accent.b * spill;
                }
            }
            colour = over (colour, below);
        }

        return Rgba { colour.r * speck, colour.g * speck, colour.b * speck, coverage };
    });

    return raster.toImage (true);
}
