/*
 * Draws the transport key and its bezel into a 2172 × 724 linear-light raster with alpha. Three
 * rounded-box distance functions describe the bezel, the slot and the key, and heightAt turns them
 * into one height field whose normals shade every layer. The symbol and slot-gap masks, with their
 * blurred copies, are built before painting. Two paint passes follow: first the bezel's shadow,
 * then the key over either the slot floor or the brushed bezel. With switchedOn set, the masks add
 * an accent glow to the symbol, the key and the gap.
 */
#include "Artwork.h"
#include "Lighting.h"
#include "Noise.h"
#include "Raster.h"

namespace
{
constexpr int width = 2172;
constexpr int height = 724;
constexpr float centreX = width / 2.0f;
// The key sits 14 px above the image's vertical middle (362); the bezel then spans y 22 .. 674,
// leaving 50 px below it for the shadow.
constexpr float centreY = 348.0f;

// Signed distance to a rounded rectangle centred on the key, negative inside.
float roundedBoxDistance (float x, float y, float halfW, float halfH, float corner)
{
    // Rounded-box signed distance: q is how far the point lies beyond the box shrunk by the corner
    // radius, and subtracting the corner radius rounds it off.
    const auto qx = std::abs (x - centreX) - halfW + corner;
    const auto qy = std::abs (y - centreY) - halfH + corner;
    return std::hypot (std::fmax (qx, 0.0f), std::fmax (qy, 0.0f)) + std::fmin (std::fmax (qx, qy), 0.0f) - corner;
}

// The bezel frames a slot in which the key sits with a narrow gap all round.
constexpr float keyHalfWidth = 998.0f, keyHalfHeight = 260.0f;

float bezelDistance (float x, float y)
{
    return roundedBoxDistance (x, y, 1064.0f, 326.0f, 150.0f);
}

float slotDistance (float x, float y)
{
    return roundedBoxDistance (x, y, 1016.0f, 278.0f, 108.0f);
}

float keyDistance (float x, float y)
{
    return roundedBoxDistance (x, y, keyHalfWidth, keyHalfHeight, 92.0f);
}

float heightAt (float x, float y)
{
    // Inside the key, height rises from 24 at its edge to 72 once 70 px in, plus the swell of up
    // to 8 at the centre.
    const auto key = keyDistance (x, y);
    if (key < 0.0f)
    {
        // A rounded edge, then a top that swells very slightly towards the middle.
        const auto e = juce::jmin (1.0f, -key / 70.0f);
        const auto px = (x - centreX) / keyHalfWidth, py = (y - centreY) / keyHalfHeight;
        const auto swell = 8.0f * (1.0f - std::pow (px, 6.0f)) * (1.0f - py * py * py * py);
        return 24.0f + 48.0f * std::sqrt (1.0f - (1.0f - e) * (1.0f - e)) + swell;
    }

    const auto slot = slotDistance (x, y);
    const auto bezel = bezelDistance (x, y);
    // Inside the slot but outside the key, and outside the bezel, the height is 0.
    if (slot < 0.0f || bezel > 0.0f)
        return 0.0f;

    // A chamfered inner lip and a rounded outer edge.
    const auto inner = juce::jmin (1.0f, slot / 16.0f);
    const auto outer = juce::jmin (1.0f, -bezel / 28.0f);
    return 40.0f * juce::jmin (inner, std::sqrt (1.0f - (1.0f - outer) * (1.0f - outer)));
}

// A play triangle beside a stop square, centred on the key, corners softened.
Mask symbolMask()
{
    // The group is 226.8 + 112 + 252 = 590.8 px wide, so its left edge is at 1086 - 295.4 = 790.6.
    constexpr float size = 252.0f, gap = 112.0f, triangleWidth = 0.9f * size;
    const auto left = centreX - (triangleWidth + gap + size) / 2.0f;

    juce::Path symbol;
    symbol.addTriangle (left, centreY - size / 2.0f, left, centreY + size / 2.0f, left + triangleWidth, centreY);
    symbol.addRectangle (left + triangleWidth + gap, centreY - size / 2.0f, size, size);

    // A blur followed by a steep smoothStep about 0.5 keeps the outline but rounds its corners.
    auto mask = Mask::fromPath (symbol, width, height).blurred (7.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask (x, y) = smoothStep (0.44f, 0.56f, mask (x, y));
    return mask;
}

} // namespace

juce::Image drawTransportKey (bool switchedOn)
{
    Raster raster (width, height);
    // Fixed seeds give identical artwork on every run.
    const Noise texture (71), grain (73);

    // Successively wider copies of the symbol feed the switched-on glow and spill.
    const auto symbol = symbolMask();
    const auto symbolCore = symbol.blurred (22.0f);
    const auto symbolHalo = symbol.blurred (36.0f);
    const auto symbolBloom = symbol.blurred (110.0f);

    Mask slotMask (width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto px = (float) x + 0.5f, py = (float) y + 0.5f;
            // 1 only in the gap between the slot's edge and the key.
            slotMask (x, y) = slotDistance (px, py) < 0.0f && keyDistance (px, py) > 0.0f ? 1.0f : 0.0f;
        }
    const auto slotGlow = slotMask.blurred (12.0f);

    const auto light = Vec3 { -0.15f, -0.75f, 0.64f }.normalised();
    const auto rubber = linearFromSrgb (juce::Colour (0xFF2D3134));
    const auto bezelColour = linearFromSrgb (juce::Colour (0xFF3A4044));
    const auto printColour = linearFromSrgb (juce::Colour (0xFFB4BBBF));
    const auto accent = linearFromSrgb (juce::Colour (0xFFFF5A2A));
    const auto hot = linearFromSrgb (juce::Colour (0xFFFF9050));

    // The bezel's shadow on the panel below it.
    raster.paint ([&] (float x, float y) {
        const auto d = bezelDistance (x, y - 14.0f);
        // The bezel outline is shifted down 14 px; the shadow is full at 18 px inside that outline
        // and gone 30 px outside it.
        return Rgba { 0, 0, 0, 0.65f * (1.0f - smoothStep (-18.0f, 30.0f, d)) };
    });

    raster.paint ([&] (float x, float y) {
        const auto bezel = bezelDistance (x, y);
        // Coverage falls from 1 to 0 across the pixel centred on the bezel's outline.
        const auto coverage = juce::jlimit (0.0f, 1.0f, 0.5f - bezel);
        if (coverage <= 0.0f)
            return Rgba {};

        const auto ix = (int) x, iy = (int) y;
        const auto n = normalOf (heightAt, x, y);
        // 0.10 × n.z adds an ambient term that is strongest on flat areas.
        const auto diffuse = std::fmax (n.dot (light), 0.0f) + 0.10f * n.z;

        Rgba colour;
        const auto key = keyDistance (x, y);
        // Includes the half-pixel band outside the key's outline, whose alpha set below blends the
        // key edge over the layer beneath.
        if (key < 0.5f)
        {
            // Soft-touch rubber lit from above: a dull sheen and a brighter top edge.
            const auto py = (y - centreY) / keyHalfHeight;
            const auto tex = (1.0f + 0.05f * texture.fractal (x / 2.5f, y / 2.5f, 2)) * (1.0f - 0.08f * py);
            const auto sheen = 0.05f * blinn (n, light, 12.0f) + 0.10f * blinn (n, light, 90.0f);
            colour = lit (rubber, diffuse * tex, sheen);

            const auto ink = symbol.at (ix, iy);
            if (switchedOn)
            {
                // Light from behind the symbol spills onto the key around it.
                colour = plus (colour, accent, 0.45f * symbolHalo.at (ix, iy) + 0.12f * symbolBloom.at (ix, iy));
                colour = plus (colour, accent, 0.30f * slotGlow.at (ix, iy));
                const auto core = smoothStep (0.45f, 0.95f, symbolCore.at (ix, iy));
                // Glow alpha is the symbol's ink, so only the symbol shape is tinted, moving from
                // accent to hot where the core blur is dense.
                const Rgba glow { juce::jmap (core, accent.r, hot.r), juce::jmap (core, accent.g, hot.g),
                                  juce::jmap (core, accent.b, hot.b), ink };
                colour = over (scaled (glow, 1.15f), colour);
            }
            else
            {
                auto print = scaled (printColour, diffuse + 0.05f);
                print.a = ink;
                colour = over (print, colour);
            }

            colour.a = juce::jlimit (0.0f, 1.0f, 0.5f - key);
        }

        // The layer beneath is shaded only where the key leaves the pixel partly uncovered.
        if (colour.a < 1.0f)
        {
            Rgba below;
            if (slotDistance (x, y) < 0.0f)
            {
                below = { 0.012f, 0.012f, 0.013f, 1.0f };
                if (switchedOn)
                    below = plus (below, accent, 1.3f * slotGlow.at (ix, iy));
            }
            else
            {
                // Horizontally brushed aluminium.
                const auto brush = 1.0f + 0.06f * texture.smooth (x / 260.0f, y * 1.4f);
                const auto satin = 0.10f * blinn (n, light, 16.0f) + 0.20f * blinn (n, light, 60.0f);
                below = lit (bezelColour, diffuse * brush, satin);
                if (switchedOn)
                    below = plus (below, accent, 0.30f * slotGlow.at (ix, iy));
            }
            colour = over (colour, below);
        }

        // Up to ±2 % brightness per pixel from the grain hash.
        colour = scaled (colour, 1.0f + 0.02f * grain.grain (ix, iy));
        // The final alpha is the bezel coverage, replacing what the composites left.
        colour.a = coverage;
        return colour;
    });

    return raster.toImage (true);
}
