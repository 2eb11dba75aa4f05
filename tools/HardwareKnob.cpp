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

// Radial layout, as fractions of the radius: a domed cap with a recessed centre, a rounded
// cap edge, then a fluted skirt.
constexpr float hubEdge = 0.16f;
constexpr float capEdge = 0.66f;
constexpr float skirtStart = 0.76f;
constexpr float rimStart = 0.92f;
constexpr int flutes = 40;

constexpr float capHeight = 150.0f;
constexpr float skirtHeight = 94.0f;

// Distance from the indicator stroke on the cap, in pixels, and the same for the tick on the skirt.
float indicatorDistance (float dx, float dy, float from, float to)
{
    const auto along = juce::jlimit (from * radius, to * radius, dx * indicatorX + dy * indicatorY);
    return std::hypot (dx - along * indicatorX, dy - along * indicatorY);
}

constexpr float indicatorHalfWidth = 22.0f;

float heightAt (float x, float y)
{
    const auto dx = x - centre, dy = y - centre;
    const auto u = std::sqrt (dx * dx + dy * dy) / radius;

    if (u <= capEdge)
    {
        auto h = capHeight - 18.0f * (u / capEdge) * (u / capEdge);
        h -= 5.0f * (1.0f - smoothStep (hubEdge - 0.01f, hubEdge + 0.01f, u));
        h -= 7.0f
            * (1.0f
               - smoothStep (indicatorHalfWidth - 3.0f, indicatorHalfWidth + 1.0f,
                             indicatorDistance (dx, dy, 0.22f, 0.60f)));
        return h;
    }

    if (u <= skirtStart)
    {
        // A quarter round from the cap down to the skirt.
        const auto e = (u - capEdge) / (skirtStart - capEdge);
        return capHeight - 18.0f - (capHeight - 18.0f - skirtHeight) * (1.0f - std::sqrt (1.0f - e * e));
    }

    auto h = skirtHeight - 22.0f * (u - skirtStart) / (1.0f - skirtStart);
    if (u > rimStart)
    {
        const auto e = juce::jmin (1.0f, (u - rimStart) / (1.0f - rimStart));
        h -= (1.0f - rimStart) * radius * (1.0f - std::sqrt (1.0f - e * e));
    }

    const auto theta = std::atan2 (dy, dx);
    const auto ridge = std::pow (0.5f + 0.5f * std::cos ((float) flutes * theta), 0.6f);
    h -= 12.0f * smoothStep (0.80f, 0.86f, u) * (1.0f - ridge);
    return h;
}

// Light that does not depend on direction around the view axis, so the knob looks right at
// every rotation: a broad overhead source plus a ring light whose reflection forms circles.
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

    const auto capColour = linearFromSrgb (juce::Colour (0xFF50565A));
    const auto hubColour = linearFromSrgb (juce::Colour (0xFF3A3F43));
    const auto skirtColour = linearFromSrgb (juce::Colour (0xFF1F2225));
    const auto paintColour = linearFromSrgb (juce::Colour (0xFFEDE9E0));

    // A shadow all around: the knob stands on the panel under even light.
    raster.paint ([&] (float x, float y) {
        const auto d = std::hypot (x - centre, y - centre);
        return Rgba { 0, 0, 0, 0.7f * (1.0f - smoothStep (radius - 24.0f, 618.0f, d)) };
    });

    raster.paint ([&] (float x, float y) {
        const auto dx = x - centre, dy = y - centre;
        const auto rho = std::sqrt (dx * dx + dy * dy);
        const auto coverage = juce::jlimit (0.0f, 1.0f, radius - rho + 0.5f);
        if (coverage <= 0.0f)
            return Rgba {};

        const auto u = rho / radius;
        const auto n = normalOf (heightAt, x, y);
        const auto diffuse = 0.78f * n.z * n.z + 0.08f;
        const auto lathe = 0.6f * rings.smooth (rho * 0.3f, 0.5f) + 0.4f * rings.smooth (rho * 2.0f, 3.5f);

        Rgba albedo;
        float highlight = 0;

        if (u < hubEdge)
        {
            albedo = hubColour;
            highlight = 0.25f * ringLight (n, 0.0f, 0.05f) + 0.02f * lathe;
        }
        else if (u < capEdge)
        {
            albedo = capColour;
            highlight = (0.10f + 0.04f * lathe) * (1.0f - 0.4f * u) + 0.22f * ringLight (n, 0.06f, 0.012f);
        }
        else if (u < skirtStart)
        {
            albedo = capColour;
            highlight = 0.9f * ringLight (n, 0.55f, 0.16f) + 0.1f * ringLight (n, 0.0f, 0.2f);
        }
        else
        {
            albedo = skirtColour;
            highlight = 0.22f * ringLight (n, 0.5f, 0.2f) + 0.05f * ringLight (n, 0.0f, 0.3f);
        }

        auto colour = Rgba { albedo.r * diffuse + highlight, albedo.g * diffuse + highlight,
                             albedo.b * diffuse + highlight, 1.0f };

        const auto paintCover = 1.0f
            - smoothStep (indicatorHalfWidth - 5.0f, indicatorHalfWidth - 3.0f,
                          indicatorDistance (dx, dy, 0.22f, 0.60f));
        if (paintCover > 0.0f)
        {
            const auto lit = 0.85f * n.z + 0.06f;
            colour = over ({ paintColour.r * lit, paintColour.g * lit, paintColour.b * lit, paintCover }, colour);
        }

        const auto speck = 1.0f + 0.02f * grain.grain ((int) x, (int) y);
        return Rgba { colour.r * speck, colour.g * speck, colour.b * speck, coverage };
    });

    return raster.toImage (true);
}
