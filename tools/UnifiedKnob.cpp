#include "Artwork.h"
#include "Lighting.h"
#include "Noise.h"
#include "Raster.h"

namespace
{
// The drawn area is (133, 124, 989, 994): the knob is centred in it and fills it.
constexpr float centreX = 133.0f + 989.0f / 2.0f;
constexpr float centreY = 124.0f + 994.0f / 2.0f;
constexpr float radius = 492.0f;

// Radial layout, as fractions of the radius: a spun cap, a polished chamfer, then a fluted
// grip ring that rounds off at the rim.
constexpr float capEdge = 0.73f;
constexpr float chamferEnd = 0.775f;
constexpr float rimStart = 0.86f;
constexpr int flutes = 48;

constexpr float capHeight = 120.0f;
constexpr float gripHeight = 84.0f;

const auto keyLight = Vec3 { -0.45f, -0.58f, 0.68f }.normalised();
const auto fillLight = Vec3 { 0.55f, 0.45f, 0.70f }.normalised();

// 1 in the bottom of a flute of the grip, 0 on the ribs between them and off the grip.
float flute (float dx, float dy, float u)
{
    const auto groove = 0.5f + 0.5f * std::cos ((float) flutes * std::atan2 (dy, dx));
    return smoothStep (chamferEnd + 0.01f, chamferEnd + 0.05f, u) * groove * groove * groove;
}

float heightAt (float x, float y)
{
    const auto dx = x - centreX, dy = y - centreY;
    const auto u = std::sqrt (dx * dx + dy * dy) / radius;

    if (u <= capEdge)
        return capHeight - 6.0f * (u / capEdge) * (u / capEdge);

    if (u <= chamferEnd)
        return juce::jmap (smoothStep (capEdge, chamferEnd, u), capHeight - 6.0f, gripHeight);

    auto h = gripHeight - 8.0f * (u - chamferEnd) / (1.0f - chamferEnd);
    if (u > rimStart)
    {
        const auto e = juce::jmin (1.0f, (u - rimStart) / (1.0f - rimStart));
        h -= (1.0f - rimStart) * radius * (1.0f - std::sqrt (1.0f - e * e));
    }
    return h - 12.0f * flute (dx, dy, u);
}

// The raised cap shades the grip on the side away from the light.
float capShadow (float dx, float dy)
{
    constexpr float reach = 26.0f;
    const auto sx = dx + keyLight.x / std::hypot (keyLight.x, keyLight.y) * reach;
    const auto sy = dy + keyLight.y / std::hypot (keyLight.x, keyLight.y) * reach;
    return 1.0f - smoothStep (capEdge * radius - 10.0f, capEdge * radius + 14.0f, std::hypot (sx, sy));
}
} // namespace

juce::Image drawUnifiedKnob()
{
    Raster raster (1254, 1254);
    const Noise rings (53), grain (59);

    const auto capColour = linearFromSrgb (juce::Colour (0xFF5A6166));
    const auto chamferColour = linearFromSrgb (juce::Colour (0xFF8D959A));
    const auto gripColour = linearFromSrgb (juce::Colour (0xFF25292C));

    // Soft contact shadow towards the lower right, away from the light.
    raster.paint ([&] (float x, float y) {
        const auto d = std::hypot (x - centreX - 12.0f, y - centreY - 18.0f);
        return Rgba { 0, 0, 0, 0.6f * (1.0f - smoothStep (radius - 40.0f, radius + 36.0f, d)) };
    });

    raster.paint ([&] (float x, float y) {
        const auto dx = x - centreX, dy = y - centreY;
        const auto rho = std::sqrt (dx * dx + dy * dy);
        const auto coverage = juce::jlimit (0.0f, 1.0f, radius - rho + 0.5f);
        if (coverage <= 0.0f)
            return Rgba {};

        const auto u = rho / radius;
        const auto n = normalOf (heightAt, x, y);
        auto key = std::fmax (n.dot (keyLight), 0.0f);
        const auto fill = 0.18f * std::fmax (n.dot (fillLight), 0.0f) + 0.08f * n.z;

        Rgba albedo;
        float highlight = 0;

        if (u < capEdge + 0.005f)
        {
            // Spun aluminium: the lathe's concentric marks throw a bow-tie highlight along
            // the light's direction, broken into faint rings.
            const auto lathe = 0.6f * rings.smooth (rho * 0.35f, 0.5f) + 0.4f * rings.smooth (rho * 2.2f, 3.5f);
            const auto tangent = Vec3 { -dy, dx, 0.0f }.normalised();
            const auto tone = 1.0f + 0.05f * lathe;
            albedo = { capColour.r * tone, capColour.g * tone, capColour.b * tone, 1.0f };
            highlight = (0.16f * brushed (tangent, keyLight, 24.0f) + 0.10f * brushed (tangent, keyLight, 140.0f))
                    * (1.0f + 0.4f * lathe)
                + 0.03f * brushed (tangent, fillLight, 30.0f);
        }
        else if (u < chamferEnd)
        {
            albedo = chamferColour;
            highlight = 1.0f * blinn (n, keyLight, 60.0f) + 0.10f * blinn (n, keyLight, 8.0f);
        }
        else
        {
            const auto shade = 1.0f - 0.75f * capShadow (dx, dy);
            const auto cavity = 1.0f - 0.5f * flute (dx, dy, u);
            key *= shade;
            albedo = { gripColour.r * cavity, gripColour.g * cavity, gripColour.b * cavity, 1.0f };
            highlight = (0.28f * blinn (n, keyLight, 28.0f) + 0.05f * blinn (n, keyLight, 4.0f)) * shade * cavity
                + 0.04f * blinn (n, fillLight, 10.0f);
        }

        const auto diffuse = key + fill;
        const auto speck = 1.0f + 0.02f * grain.grain ((int) x, (int) y);
        const auto lit = [&] (float a) { return (a * diffuse + highlight) * speck; };
        return Rgba { lit (albedo.r), lit (albedo.g), lit (albedo.b), coverage };
    });

    return raster.toImage (true);
}
