#include "Artwork.h"
#include "Lighting.h"
#include "RoundBody.h"

namespace
{
const RoundBody body { 627.0f, 627.0f, 560.0f };

// The indicator points along the end angle of a default rotary range: 2.8 pi clockwise from
// 12 o'clock, which is 144 degrees.
const float indicatorAngle = juce::degreesToRadians (144.0f);
const float indicatorX = std::sin (indicatorAngle);
const float indicatorY = -std::cos (indicatorAngle);

// Radial layout, as fractions of the radius: a dished cap whose edge rounds down onto a
// ribbed skirt.
constexpr float capEdge = 0.62f;
constexpr float skirtStart = 0.74f;
constexpr float rimStart = 0.93f;
constexpr int ribs = 48;

constexpr float capHeight = 160.0f;
constexpr float skirtHeight = 78.0f;

constexpr float lineHalfWidth = 20.0f;

// Distance from the indicator's axis between two radii (fractions of the radius), in pixels.
float distanceFromIndicator (const RoundBody::Place& p, float from, float to)
{
    const auto radius = body.getRadius();
    const auto along = juce::jlimit (from * radius, to * radius, p.dx * indicatorX + p.dy * indicatorY);
    return std::hypot (p.dx - along * indicatorX, p.dy - along * indicatorY);
}

// 1 inside the engraved indicator line on the cap and the notch on the skirt, 0 outside.
float engraving (const RoundBody::Place& p, float softness)
{
    const auto d = juce::jmin (distanceFromIndicator (p, 0.20f, 0.55f), distanceFromIndicator (p, 0.81f, 0.90f) - 2.0f);
    return 1.0f - smoothStep (lineHalfWidth - softness, lineHalfWidth + softness, d);
}

// The grooves between the skirt's ribs; the indicator's notch sits on the middle of a rib.
float skirtGroove (const RoundBody::Place& p)
{
    const auto angle = std::atan2 (p.dy, p.dx) - std::atan2 (indicatorY, indicatorX);
    return smoothStep (0.77f, 0.80f, p.u) * RoundBody::groove (angle, ribs, 0.45f);
}

// The knob's surface; without detail, leaving out the grooves and the engraving, for light
// that should follow the knob's form rather than its texture.
float surfaceHeight (float x, float y, bool withDetail)
{
    const auto p = body.locate (x, y);
    float h;

    if (p.u <= capEdge)
    {
        h = capHeight - 10.0f * (1.0f - (p.u / capEdge) * (p.u / capEdge));
    }
    else if (p.u <= skirtStart)
    {
        // A quarter round from the cap's rim down onto the skirt.
        const auto e = (p.u - capEdge) / (skirtStart - capEdge);
        h = capHeight - (capHeight - skirtHeight) * (1.0f - std::sqrt (juce::jmax (0.0f, 1.0f - e * e)));
    }
    else
    {
        h = skirtHeight - 26.0f * (p.u - skirtStart) / (1.0f - skirtStart) - body.rimDrop (p.u, rimStart);
        if (withDetail)
            h -= 10.0f * skirtGroove (p);
    }

    return withDetail ? h - 8.0f * engraving (p, 3.0f) : h;
}

float heightAt (float x, float y)
{
    return surfaceHeight (x, y, true);
}

float formHeightAt (float x, float y)
{
    return surfaceHeight (x, y, false);
}

// Light that does not depend on direction around the view axis, so that the knob looks right
// at every rotation: its reflection is a circle at the given tilt of the surface.
float ringLight (Vec3 n, float tilt, float width) noexcept
{
    const auto t = std::acos (juce::jlimit (-1.0f, 1.0f, n.z));
    return std::exp (-(t - tilt) * (t - tilt) / (width * width));
}
} // namespace

juce::Image drawHardwareKnob()
{
    Raster raster (1254, 1254);
    const Noise rings (61), grain (67);

    const auto capColour = linearFromSrgb (juce::Colour (0xFF33383C));
    const auto skirtColour = linearFromSrgb (juce::Colour (0xFF222528));
    const auto paintColour = linearFromSrgb (juce::Colour (0xFFECE8DF));

    // A shadow all round: the knob stands on the panel under even light.
    body.paintShadow (raster, 0.0f, 0.0f, 0.75f, body.getRadius() - 30.0f, 620.0f);

    body.paint (raster, [&] (const RoundBody::Place& p, float x, float y) {
        const auto n = normalOf (heightAt, x, y);
        const auto form = normalOf (formHeightAt, x, y);
        const auto diffuse = 0.80f * std::pow (n.z, 3.0f) + 0.05f;

        Rgba colour;
        if (p.u < capEdge)
        {
            // Fine lathe marks turn the cap's sheen into faint rings.
            const auto sheen = 0.07f + 0.025f * RoundBody::lathe (rings, p.rho);
            colour = lit (capColour, diffuse, sheen * (1.0f - 0.35f * p.u / capEdge));
        }
        else if (p.u < skirtStart)
        {
            colour = lit (capColour, diffuse, 0.30f * ringLight (n, 0.55f, 0.22f) + 0.06f * ringLight (n, 0.0f, 0.3f));
        }
        else
        {
            // Dirt and shade collect in the grooves.
            const auto cavity = 1.0f - 0.55f * skirtGroove (p);
            const auto sheen = 0.12f * ringLight (form, 0.45f, 0.25f) + 0.035f * ringLight (form, 0.0f, 0.25f);
            colour = lit (scaled (skirtColour, cavity), diffuse, sheen * cavity);
        }

        // Paint fills the engraving, its surface a little below the metal around it.
        const auto paint = engraving (p, 1.0f) * smoothStep (0.0f, 1.0f, 1.0f - 0.6f * (1.0f - n.z));
        auto paintLit = scaled (paintColour, 0.85f * n.z);
        paintLit.a = 0.97f * paint;
        colour = over (paintLit, colour);

        return scaled (colour, 1.0f + 0.025f * grain.grain ((int) x, (int) y));
    });

    return raster.toImage (true);
}
