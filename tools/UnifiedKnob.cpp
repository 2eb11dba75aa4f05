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

// Radial layout, as fractions of the radius: a brushed cap, a polished chamfer, then a
// fluted grip ring that rounds off at the rim.
constexpr float capEdge = 0.73f;
constexpr float chamferEnd = 0.785f;
constexpr float rimStart = 0.88f;
constexpr int flutes = 48;

constexpr float capHeight = 120.0f;
constexpr float gripHeight = 84.0f;
constexpr float fluteDepth = 11.0f;

float heightAt (float x, float y)
{
    const auto dx = x - centreX, dy = y - centreY;
    const auto u = std::sqrt (dx * dx + dy * dy) / radius;

    if (u <= capEdge)
        return capHeight - 8.0f * (u / capEdge) * (u / capEdge);

    if (u <= chamferEnd)
        return juce::jmap (smoothStep (capEdge, chamferEnd, u), capHeight - 8.0f, gripHeight);

    auto h = gripHeight - 10.0f * (u - chamferEnd) / (1.0f - chamferEnd);

    if (u > rimStart)
    {
        const auto e = juce::jmin (1.0f, (u - rimStart) / (1.0f - rimStart));
        h -= (1.0f - rimStart) * radius * (1.0f - std::sqrt (1.0f - e * e));
    }

    const auto theta = std::atan2 (dy, dx);
    const auto ridge = std::pow (0.5f + 0.5f * std::cos ((float) flutes * theta), 0.7f);
    const auto fadeIn = smoothStep (chamferEnd + 0.01f, chamferEnd + 0.05f, u);
    return h - fluteDepth * fadeIn * (1.0f - ridge);
}
} // namespace

juce::Image drawUnifiedKnob()
{
    Raster raster (1254, 1254);
    const Noise rings (53), grain (59);

    const auto key = Vec3 { -0.45f, -0.58f, 0.68f }.normalised();
    const auto fill = Vec3 { 0.55f, 0.45f, 0.70f }.normalised();

    const auto capColour = linearFromSrgb (juce::Colour (0xFF6A7176));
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
        const auto diffuse = std::fmax (n.dot (key), 0.0f) + 0.18f * std::fmax (n.dot (fill), 0.0f) + 0.10f * n.z;

        Rgba albedo;
        float highlight = 0;

        if (u < capEdge + 0.005f)
        {
            // Spun aluminium: concentric lathe marks give a bow-tie highlight along the light.
            const auto lathe = 0.6f * rings.smooth (rho * 0.35f, 0.5f) + 0.4f * rings.smooth (rho * 2.2f, 3.5f);
            const auto tangent = Vec3 { -dy, dx, 0.0f }.normalised();
            albedo = capColour;
            albedo.r *= 1.0f + 0.05f * lathe;
            albedo.g *= 1.0f + 0.05f * lathe;
            albedo.b *= 1.0f + 0.05f * lathe;
            highlight = 0.32f * brushed (tangent, key, 90.0f) * (1.0f + 0.35f * lathe)
                + 0.05f * brushed (tangent, fill, 60.0f) + 0.06f * blinn (n, key, 20.0f);
        }
        else if (u < chamferEnd)
        {
            albedo = chamferColour;
            highlight = 1.1f * blinn (n, key, 70.0f) + 0.12f * blinn (n, key, 8.0f);
        }
        else
        {
            albedo = gripColour;
            highlight = 0.30f * blinn (n, key, 28.0f) + 0.06f * blinn (n, key, 4.0f) + 0.04f * blinn (n, fill, 10.0f);
        }

        const auto speck = 1.0f + 0.02f * grain.grain ((int) x, (int) y);
        const auto shade = [&] (float a) { return (a * diffuse + highlight) * speck; };
        return Rgba { shade (albedo.r), shade (albedo.g), shade (albedo.b), coverage };
    });

    return raster.toImage (true);
}
