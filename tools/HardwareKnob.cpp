#include "Artwork.h"
#include "Lighting.h"
#include "Noise.h"
#include "Raster.h"

namespace
{
constexpr float centre = 627.0f;
constexpr float radius = 560.0f;

// The indicator points along the end angle of a default rotary range: 2.8 pi clockwise from
// 12 o'clock, which is 144 degrees.
const float indicatorAngle = juce::degreesToRadians (144.0f);
const float indicatorX = std::sin (indicatorAngle);
const float indicatorY = -std::cos (indicatorAngle);

// Radial layout, as fractions of the radius: a dished cap whose edge rounds down onto a
// serrated skirt.
constexpr float capEdge = 0.62f;
constexpr float skirtStart = 0.74f;
constexpr float rimStart = 0.93f;
constexpr int serrations = 48;

constexpr float capHeight = 150.0f;
constexpr float skirtHeight = 78.0f;

constexpr float lineHalfWidth = 20.0f;

// Distance from the indicator's axis between two radii (fractions of the radius), in pixels.
float distanceFromIndicator (float dx, float dy, float from, float to)
{
    const auto along = juce::jlimit (from * radius, to * radius, dx * indicatorX + dy * indicatorY);
    return std::hypot (dx - along * indicatorX, dy - along * indicatorY);
}

// 1 inside the engraved indicator line on the cap and the notch on the skirt, 0 outside.
float engraving (float dx, float dy, float softness)
{
    const auto d =
        juce::jmin (distanceFromIndicator (dx, dy, 0.20f, 0.55f), distanceFromIndicator (dx, dy, 0.81f, 0.90f) - 2.0f);
    return 1.0f - smoothStep (lineHalfWidth - softness, lineHalfWidth + softness, d);
}

// 1 in the bottom of a groove between two ribs of the skirt, 0 on the ribs and off the skirt.
// The grooves are narrow and the ribs broad, as on a moulded grip; the indicator's notch sits
// on the middle of a rib.
float serration (float dx, float dy, float u)
{
    const auto theta = std::atan2 (dy, dx) - std::atan2 (indicatorY, indicatorX);
    const auto groove = smoothStep (0.45f, 0.8f, 0.5f - 0.5f * std::cos ((float) serrations * theta));
    return smoothStep (0.77f, 0.80f, u) * groove;
}

// The knob's surface; without detail, leaving out the serrations and the engraving, for light
// that should follow the knob's form rather than its texture.
float surfaceHeight (float x, float y, bool withDetail)
{
    const auto dx = x - centre, dy = y - centre;
    const auto u = std::sqrt (dx * dx + dy * dy) / radius;
    float h;

    if (u <= capEdge)
    {
        h = capHeight + 10.0f * (u / capEdge) * (u / capEdge);
    }
    else if (u <= skirtStart)
    {
        // A quarter round from the cap's rim down onto the skirt.
        const auto e = (u - capEdge) / (skirtStart - capEdge);
        const auto drop = capHeight + 10.0f - skirtHeight;
        h = capHeight + 10.0f - drop * (1.0f - std::sqrt (juce::jmax (0.0f, 1.0f - e * e)));
    }
    else
    {
        h = skirtHeight - 26.0f * (u - skirtStart) / (1.0f - skirtStart);
        if (u > rimStart)
        {
            const auto e = juce::jmin (1.0f, (u - rimStart) / (1.0f - rimStart));
            h -= (1.0f - rimStart) * radius * (1.0f - std::sqrt (1.0f - e * e));
        }

        if (withDetail)
            h -= 10.0f * serration (dx, dy, u);
    }

    return withDetail ? h - 8.0f * engraving (dx, dy, 3.0f) : h;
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
    raster.paint ([&] (float x, float y) {
        const auto d = std::hypot (x - centre, y - centre);
        return Rgba { 0, 0, 0, 0.75f * (1.0f - smoothStep (radius - 30.0f, 620.0f, d)) };
    });

    raster.paint ([&] (float x, float y) {
        const auto dx = x - centre, dy = y - centre;
        const auto rho = std::sqrt (dx * dx + dy * dy);
        const auto coverage = juce::jlimit (0.0f, 1.0f, radius - rho + 0.5f);
        if (coverage <= 0.0f)
            return Rgba {};

        const auto u = rho / radius;
        const auto n = normalOf (heightAt, x, y);
        const auto form = normalOf (formHeightAt, x, y);
        const auto diffuse = 0.80f * std::pow (n.z, 3.0f) + 0.05f;

        // Fine lathe marks turn the cap's sheen into faint rings.
        const auto lathe = 0.6f * rings.smooth (rho * 0.45f, 0.5f) + 0.4f * rings.smooth (rho * 2.5f, 3.5f);

        Rgba albedo;
        float highlight = 0;

        if (u < capEdge)
        {
            albedo = capColour;
            highlight = (0.07f + 0.025f * lathe) * (1.0f - 0.35f * u / capEdge);
        }
        else if (u < skirtStart)
        {
            albedo = capColour;
            highlight = 0.30f * ringLight (n, 0.55f, 0.22f) + 0.06f * ringLight (n, 0.0f, 0.3f);
        }
        else
        {
            // Dirt and shade collect in the grooves.
            const auto cavity = 1.0f - 0.55f * serration (dx, dy, u);
            albedo = { skirtColour.r * cavity, skirtColour.g * cavity, skirtColour.b * cavity, 1.0f };
            highlight = (0.12f * ringLight (form, 0.45f, 0.25f) + 0.035f * ringLight (form, 0.0f, 0.25f)) * cavity;
        }

        auto colour = Rgba { albedo.r * diffuse + highlight, albedo.g * diffuse + highlight,
                             albedo.b * diffuse + highlight, 1.0f };

        // Paint fills the engraving, its surface a little below the metal around it.
        const auto paint = engraving (dx, dy, 1.0f) * smoothStep (0.0f, 1.0f, 1.0f - 0.6f * (1.0f - n.z));
        const auto lit = 0.85f * n.z;
        colour = over ({ paintColour.r * lit, paintColour.g * lit, paintColour.b * lit, paint * 0.97f }, colour);

        const auto speck = 1.0f + 0.025f * grain.grain ((int) x, (int) y);
        return Rgba { colour.r * speck, colour.g * speck, colour.b * speck, coverage };
    });

    return raster.toImage (true);
}
