#pragma once

#include "Noise.h"
#include "Raster.h"

// A round knob seen from straight above: the geometry and painting steps that both knob
// artworks share.
class RoundBody
{
public:
    RoundBody (float centreX, float centreY, float radius) noexcept;

    // A pixel's place on the body: its offset from the centre, its distance from it, and that
    // distance as a fraction of the radius.
    struct Place
    {
        float dx, dy, rho, u;
    };

    Place locate (float x, float y) const noexcept;

    float getRadius() const noexcept { return radius; }

    // How far a rim rounded as a quarter circle, from rimStart (a fraction of the radius) to the
    // edge, has dropped at u.
    float rimDrop (float u, float rimStart) const noexcept;

    // `count` grooves round the body: 1 at the bottom of each, 0 on the ribs between them,
    // `angle` measured from the middle of a rib. Larger `narrowness` (0 .. 1) makes the grooves
    // narrower and the ribs broader.
    static float groove (float angle, int count, float narrowness) noexcept;

    // Faint rings left by a lathe, about -1 .. 1, at distance rho from the centre.
    static float lathe (const Noise& noise, float rho) noexcept;

    // A soft round shadow of the body, its centre offset, fading out between the two radii.
    void paintShadow (Raster& raster, float offsetX, float offsetY, float alpha, float inner, float outer) const;

    // Paints the body: shade (place, x, y) gives each covered pixel's colour, and the body's
    // edge is antialiased.
    template <typename Shade>
    void paint (Raster& raster, Shade&& shade) const
    {
        raster.paint ([&] (float x, float y) {
            const auto place = locate (x, y);
            const auto coverage = juce::jlimit (0.0f, 1.0f, radius - place.rho + 0.5f);
            if (coverage <= 0.0f)
                return Rgba {};

            auto colour = shade (place, x, y);
            colour.a = coverage;
            return colour;
        });
    }

private:
    float centreX, centreY, radius;
};
