/*
 * Turns the pad's and panel's sizes into positions, column choices and chip text. sizeUnit scales
 * every size from the width, and chipStripHeight and playingHeight build on it. touchAt maps
 * pixels to a 0..1 position with y rising upwards, and markerFor maps back the other way.
 * divisionAt is shared by touchAt and infoText, so the column that is shown is the one that was
 * chosen. panelLayout cuts the panel from the left and the right.
 */
#include "XYPadGeometry.h"

#include "XYPad.h"

namespace xyPadGeometry
{
namespace
{
constexpr float designWidth = 871.0f;
constexpr int lastDivision = 5;
} // namespace

float sizeUnit (float width) noexcept
{
    // For example, a width of 1742 gives 2, which makes the label strip 52 pixels high.
    return width > 0.0f ? width / designWidth : 1.0f;
}

float chipStripHeight (float width) noexcept
{
    return 26.0f * sizeUnit (width);
}

float playingHeight (float width, float height) noexcept
{
    // For example, a height of 20 at width 871 gives 0, not -6.
    return std::max (0.0f, height - chipStripHeight (width));
}

int divisionAt (float x) noexcept
{
    // For example, x = 0.62 gives 3.1, which selects column 3.
    return juce::roundToInt ((float) lastDivision * x);
}

std::optional<Touch> touchAt (juce::Point<float> point, float width, float height) noexcept
{
    if (width <= 0.0f)
        return std::nullopt;

    const auto playing = playingHeight (width, height);
    if (playing <= 0.0f)
        return std::nullopt;

    // For example, at width 871 and height 226 the playing height is 200, so (522.6, 50) becomes
    // (0.6, 0.75) and selects column 3. A press on the label strip clamps y to 0.
    const juce::Point<float> position { juce::jlimit (0.0f, 1.0f, point.x / width),
                                        juce::jlimit (0.0f, 1.0f, 1.0f - point.y / playing) };
    return Touch { position, divisionAt (position.x) };
}

juce::String infoText (bool holding, juce::Point<float> position, bool reverse)
{
    if (! holding)
        return "hold to roll  -  X length, Y pitch";

    // The clamp keeps the index within 0..5 even for a position outside 0..1.
    const auto division = juce::jlimit (0, lastDivision, divisionAt (position.x));
    // For example, y = 0.75 gives "+9.0 st", or "-9.0 st" with reverse.
    const auto magnitude = position.y * 12.0f;
    // Adding zero turns the -0 of a reversed bottom edge into +0, which reads "+0.0", not "+-0.0".
    const auto semitones = (reverse ? -magnitude : magnitude) + 0.0f;
    return XYPad::divisionNames[division] + "   " + (semitones >= 0.0f ? "+" : "") + juce::String (semitones, 1)
        + " st";
}

Marker markerFor (juce::Point<float> position, float width, float height, bool holding) noexcept
{
    const auto k = sizeUnit (width);
    const auto playing = playingHeight (width, height);
    // At width 871 the radius is 7.5 pixels while free and 9 while held.
    const auto radius = (holding ? 9.0f : 7.5f) * k;
    // The lower bound wins when the pad is narrower than the marker.
    const auto limit = [radius] (float v, float upper) { return v < radius ? radius : std::min (v, upper); };

    // y is flipped back to pixels measured down. For example, position (0, 0) at width 871 and
    // playing height 200 puts the centre at (7.5, 192.5).
    return { { limit (width * position.x, width - radius), limit (playing * (1.0f - position.y), playing - radius) },
             radius };
}

juce::Rectangle<float> chipBounds (float textWidth, juce::Rectangle<float> area, juce::Justification justification,
                                   float unit) noexcept
{
    // The chip gets 9 units of padding on each side of the text and is 17 units tall.
    const auto width = textWidth + 18.0f * unit;
    auto x = area.getX();
    if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - width;
    else if (justification.getFlags() >= juce::Justification::horizontallyCentred)
        x = area.getCentreX() - width / 2.0f;

    return { x, area.getY(), width, 17.0f * unit };
}

PanelLayout panelLayout (int width, int height) noexcept
{
    auto inner = juce::Rectangle<int> (width, height).reduced (6);

    PanelLayout layout;
    layout.caption = inner.removeFromLeft (std::min (inner.getWidth(), 54));
    // The bypass button is at least 76 pixels wide, or 2.2 times the height when that is larger,
    // so a height of 40 gives 88. It never takes more than the width that remains.
    layout.bypass =
        inner.removeFromRight (std::min (inner.getWidth(), std::max (76, juce::roundToInt ((float) height * 2.2f))));
    inner.removeFromRight (std::min (inner.getWidth(), 5));
    // A panel too narrow for the gap gives RISE no width rather than a negative one.
    layout.rise = inner.removeFromLeft (juce::jlimit (0, inner.getWidth(), (inner.getWidth() - 5) / 2));
    inner.removeFromLeft (std::min (inner.getWidth(), 5));
    layout.reverse = inner;
    return layout;
}
} // namespace xyPadGeometry
