#include "Artwork.h"
#include "Lighting.h"
#include "Noise.h"
#include "Raster.h"

juce::Image drawConcretePlate()
{
    const Noise cloud (11), sand (23), pores (37), aggregate (41);
    Raster raster (1800, 1344);

    // Pores are dark pits whose lower lip catches the light from above.
    const auto pitAt = [&] (float x, float y) { return smoothStep (0.58f, 0.78f, pores.smooth (x / 4.5f, y / 4.5f)); };

    const auto base = linearFromSrgb (juce::Colour (0xFF2E3133));

    raster.paint ([&] (float x, float y) {
        auto v = 1.0f;
        v *= 1.0f + 0.16f * cloud.fractal (x / 520.0f, y / 520.0f, 5);
        v *= 1.0f + 0.07f * cloud.fractal (x / 70.0f + 40.0f, y / 70.0f, 3);
        v *= 1.0f + 0.10f * sand.fractal (x / 1.7f, y / 1.7f, 2);
        v *= 1.0f + 0.05f * sand.grain ((int) x, (int) y);

        const auto fleck = smoothStep (0.50f, 0.70f, aggregate.smooth (x / 7.0f, y / 7.0f));
        v *= 1.0f + 0.10f * fleck;

        const auto pit = pitAt (x, y);
        const auto lip = juce::jmax (0.0f, pitAt (x, y - 2.5f) - pit);
        v *= (1.0f - 0.6f * pit) * (1.0f + 0.35f * lip);

        return Rgba { base.r * v, base.g * v, base.b * v, 1.0f };
    });

    return raster.toImage (false);
}
