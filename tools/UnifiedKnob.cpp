#include "Artwork.h"
#include "KnobArtworkArea.h"
#include "Lighting.h"
#include "RoundBody.h"

namespace
{
// The knob is centred in its area and fills it.
const RoundBody body { unifiedKnobArtworkArea.toFloat().getCentreX(), unifiedKnobArtworkArea.toFloat().getCentreY(),
                       492.0f };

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

float gripFlute (const RoundBody::Place& p)
{
    return smoothStep (chamferEnd + 0.01f, chamferEnd + 0.05f, p.u)
        * RoundBody::groove (std::atan2 (p.dy, p.dx), flutes, 0.35f);
}

float heightAt (float x, float y)
{
    const auto p = body.locate (x, y);

    if (p.u <= capEdge)
        return capHeight - 6.0f * (p.u / capEdge) * (p.u / capEdge);

    if (p.u <= chamferEnd)
        return juce::jmap (smoothStep (capEdge, chamferEnd, p.u), capHeight - 6.0f, gripHeight);

    return gripHeight - 8.0f * (p.u - chamferEnd) / (1.0f - chamferEnd) - body.rimDrop (p.u, rimStart)
        - 12.0f * gripFlute (p);
}

// The raised cap shades the grip on the side away from the light.
float capShadow (const RoundBody::Place& p)
{
    constexpr float reach = 26.0f;
    const auto towardsLight = reach / std::hypot (keyLight.x, keyLight.y);
    const auto edge = capEdge * body.getRadius();
    return 1.0f
        - smoothStep (edge - 10.0f, edge + 14.0f,
                      std::hypot (p.dx + keyLight.x * towardsLight, p.dy + keyLight.y * towardsLight));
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
    const auto radius = body.getRadius();
    body.paintShadow (raster, 12.0f, 18.0f, 0.6f, radius - 40.0f, radius + 36.0f);

    body.paint (raster, [&] (const RoundBody::Place& p, float x, float y) {
        const auto n = normalOf (heightAt, x, y);
        const auto key = std::fmax (n.dot (keyLight), 0.0f);
        const auto fill = 0.18f * std::fmax (n.dot (fillLight), 0.0f) + 0.08f * n.z;

        Rgba colour;
        if (p.u < capEdge + 0.005f)
        {
            // Spun aluminium: the lathe's concentric marks throw a bow-tie highlight along
            // the light's direction, broken into faint rings.
            const auto lathe = RoundBody::lathe (rings, p.rho);
            const auto tangent = Vec3 { -p.dy, p.dx, 0.0f }.normalised();
            const auto bowTie =
                (0.16f * brushed (tangent, keyLight, 24.0f) + 0.10f * brushed (tangent, keyLight, 140.0f))
                * (1.0f + 0.4f * lathe);
            colour = lit (scaled (capColour, 1.0f + 0.05f * lathe), key + fill,
                          bowTie + 0.03f * brushed (tangent, fillLight, 30.0f));
        }
        else if (p.u < chamferEnd)
        {
            colour = lit (chamferColour, key + fill, blinn (n, keyLight, 60.0f) + 0.10f * blinn (n, keyLight, 8.0f));
        }
        else
        {
            const auto shade = 1.0f - 0.75f * capShadow (p);
            const auto cavity = 1.0f - 0.5f * gripFlute (p);
            const auto sheen = (0.28f * blinn (n, keyLight, 28.0f) + 0.05f * blinn (n, keyLight, 4.0f)) * shade * cavity
                + 0.04f * blinn (n, fillLight, 10.0f);
            colour = lit (scaled (gripColour, cavity), key * shade + fill, sheen);
        }

        return scaled (colour, 1.0f + 0.02f * grain.grain ((int) x, (int) y));
    });

    return raster.toImage (true);
}
