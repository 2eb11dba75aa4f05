#include "Artwork.h"
#include "Lighting.h"
#include "Noise.h"
#include "Raster.h"

juce::Image drawConcretePlate()
{
    const Noise cloud (11), sand (23), pores (37), aggregate (41);
    Raster raster (1800, 1344);

    // Air holes are dark pits whose lower lip catches the light from above: many small ones
    // and a few larger.
    const auto pitAt = [&] (float x, float y) {
        const auto small = smoothStep (0.55f, 0.75f, pores.smooth (x / 3.2f, y / 3.2f));
        const auto large = smoothStep (0.70f, 0.86f, pores.smooth (x / 9.0f + 311.0f, y / 9.0f));
        return juce::jmax (small, large);
    };

    const auto base = linearFromSrgb (juce::Colour (0xFF303335));

    raster.paint ([&] (float x, float y) {
        auto v = 1.0f;
        v *= 1.0f + 0.45f * cloud.fractal (x / 480.0f, y / 480.0f, 5);
        v *= 1.0f + 0.25f * cloud.fractal (x / 80.0f + 40.0f, y / 80.0f, 4);

        // Sand: white noise softened over its neighbours, plus a slightly coarser layer on
        // a rotated lattice so that no grid shows.
        const auto ix = (int) x, iy = (int) y;
        const auto fine = 0.5f * sand.grain (ix, iy)
            + 0.125f
                * (sand.grain (ix - 1, iy) + sand.grain (ix + 1, iy) + sand.grain (ix, iy - 1)
                   + sand.grain (ix, iy + 1));
        v *= 1.0f + 0.40f * fine;
        v *= 1.0f + 0.14f * sand.smooth ((0.8f * x + 0.6f * y) / 3.5f, (0.8f * y - 0.6f * x) / 3.5f);

        // Lighter and darker grains of the aggregate.
        const auto grainTone = aggregate.smooth (x / 5.0f, y / 5.0f);
        v *= 1.0f + 0.35f * smoothStep (0.45f, 0.75f, grainTone) - 0.20f * smoothStep (0.45f, 0.75f, -grainTone);

        const auto pit = pitAt (x, y);
        const auto lip = juce::jmax (0.0f, pitAt (x, y - 2.5f) - pit);
        v *= (1.0f - 0.65f * pit) * (1.0f + 0.45f * lip);

        return Rgba { base.r * v, base.g * v, base.b * v, 1.0f };
    });

    return raster.toImage (false);
}
