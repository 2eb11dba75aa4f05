#pragma once

#include <cmath>

// The little vector algebra the shaded artwork needs. Image axes: x right, y down, z towards
// the viewer, who looks straight down the z axis.
struct Vec3
{
    float x = 0, y = 0, z = 0;

    Vec3 operator+ (Vec3 o) const noexcept { return { x + o.x, y + o.y, z + o.z }; }
    Vec3 operator- (Vec3 o) const noexcept { return { x - o.x, y - o.y, z - o.z }; }
    Vec3 operator* (float s) const noexcept { return { x * s, y * s, z * s }; }
    float dot (Vec3 o) const noexcept { return x * o.x + y * o.y + z * o.z; }

    Vec3 normalised() const noexcept
    {
        const auto length = std::sqrt (dot (*this));
        return length > 0.0f ? *this * (1.0f / length) : Vec3 { 0, 0, 1 };
    }
};

// The surface normal of a height field h(x, y), in pixels, by central differences.
template <typename HeightFn>
Vec3 normalOf (HeightFn&& h, float x, float y, float step = 0.75f)
{
    const auto dx = (h (x + step, y) - h (x - step, y)) / (2.0f * step);
    const auto dy = (h (x, y + step) - h (x, y - step)) / (2.0f * step);
    return Vec3 { -dx, -dy, 1.0f }.normalised();
}

// Blinn-Phong highlight for light direction l, viewed from straight above.
inline float blinn (Vec3 n, Vec3 l, float shininess) noexcept
{
    const auto h = (l + Vec3 { 0, 0, 1 }).normalised();
    return std::pow (std::fmax (n.dot (h), 0.0f), shininess);
}

// Highlight of a surface brushed along tangent t (Kajiya-Kay): brightest where the
// grooves run across the half-vector.
inline float brushed (Vec3 t, Vec3 l, float shininess) noexcept
{
    const auto h = (l + Vec3 { 0, 0, 1 }).normalised();
    const auto th = t.dot (h);
    return std::pow (std::sqrt (std::fmax (1.0f - th * th, 0.0f)), shininess);
}

inline float smoothStep (float edge0, float edge1, float x) noexcept
{
    const auto t = std::fmin (std::fmax ((x - edge0) / (edge1 - edge0), 0.0f), 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
