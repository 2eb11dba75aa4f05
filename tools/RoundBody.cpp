/*
 * Shared geometry and painting steps for a round body seen from above. locate turns a pixel
 * position into offsets from the centre, a distance and that distance as a fraction of the radius.
 * rimDrop, groove and lathe give height or texture terms from those values, and paintShadow
 * composites a soft disc into a Raster.
 */
#include "RoundBody.h"

#include "Lighting.h"

RoundBody::RoundBody (float x, float y, float r) noexcept : centreX (x), centreY (y), radius (r) {}

RoundBody::Place RoundBody::locate (float x, float y) const noexcept
{
    const auto dx = x - centreX, dy = y - centreY;
    const auto rho = std::sqrt (dx * dx + dy * dy);
    // u is 1 exactly at the body's edge.
    return { dx, dy, rho, rho / radius };
}

float RoundBody::rimDrop (float u, float rimStart) const noexcept
{
    if (u <= rimStart)
        return 0.0f;

    // e runs from 0 at rimStart to 1 at the edge. For example, with rimStart 0.86 and radius 492,
    // the rim is 68.88 px wide and has dropped by that same amount at the edge.
    const auto e = juce::jmin (1.0f, (u - rimStart) / (1.0f - rimStart));
    return (1.0f - rimStart) * radius * (1.0f - std::sqrt (1.0f - e * e));
}

float RoundBody::groove (float angle, int count, float narrowness) noexcept
{
    // The cosine is 1 at angle 0, so the raw value is 0 on a rib and 1 halfway between ribs; the
    // smoothStep lifts only values above narrowness.
    return smoothStep (narrowness, 1.0f, 0.5f - 0.5f * std::cos ((float) count * angle));
}

float RoundBody::lathe (const Noise& noise, float rho) noexcept
{
    return 0.6f * noise.smooth (rho * 0.4f, 0.5f) + 0.4f * noise.smooth (rho * 2.3f, 3.5f);
}

void RoundBody::paintShadow (Raster& raster, float offsetX, float offsetY, float alpha, float inner, float outer) const
{
    raster.paint ([&] (float x, float y) {
        const auto d = std::hypot (x - centreX - offsetX, y - centreY - offsetY);
        return Rgba { 0, 0, 0, alpha * (1.0f - smoothStep (inner, outer, d)) };
    });
}
