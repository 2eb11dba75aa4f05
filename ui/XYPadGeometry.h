#pragma once

#include <juce_graphics/juce_graphics.h>
#include <optional>

// Where things sit on the XY pad and its control panel, and what the pad's chips say, as plain
// functions of the sizes involved, so that they can be checked without a window.
namespace xyPadGeometry
{
// The pad's size unit: its width over its design width of 871 pixels, or 1 for a pad with no
// width. At the designed proportions it equals the editor's scale.
float sizeUnit (float width) noexcept;

// Height of the strip of column labels along the pad's bottom edge.
float chipStripHeight (float width) noexcept;

// Height of the playing area above the label strip, never negative.
float playingHeight (float width, float height) noexcept;

// The column a horizontal position in 0..1 selects: 5x rounded to the nearest index, an exact tie
// going to the even one. The decisions therefore fall at 0.1, 0.3, 0.5, 0.7 and 0.9, not at the
// drawn column edges, and each column's centre selects that column.
int divisionAt (float x) noexcept;

// What a press at `point` (in the pad's own pixels) means: the pad position, both coordinates
// clamped to 0..1 with y = 1 at the top of the playing area, and the column it selects.
struct Touch
{
    juce::Point<float> position;
    int division = 0;

    float pitch() const noexcept { return position.y; }
};

// Nothing for a pad with no width or no playing area: such a press sets no length or pitch.
std::optional<Touch> touchAt (juce::Point<float> point, float width, float height) noexcept;

// The information chip's text: the held column and its transposition in semitones (negative
// with reverse), or the hint shown while the pad is free.
juce::String infoText (bool holding, juce::Point<float> position, bool reverse);

// The marker: its radius, larger while held, and its centre at the pad position, kept inside the
// playing area by the radius.
struct Marker
{
    juce::Point<float> centre;
    float radius = 0.0f;
};

Marker markerFor (juce::Point<float> position, float width, float height, bool holding) noexcept;

// A chip of the pad: sized to its text in the pad's chip font (not limited to `area`), at the
// area's top, placed at its right edge, centred, or at its left edge. `unit` is sizeUnit.
juce::Rectangle<float> chipBounds (float textWidth, juce::Rectangle<float> area, juce::Justification justification,
                                   float unit) noexcept;

// The control panel's areas, in its own pixels, for a panel of the given size.
struct PanelLayout
{
    juce::Rectangle<int> caption, rise, reverse, bypass;
};

PanelLayout panelLayout (int width, int height) noexcept;
} // namespace xyPadGeometry
