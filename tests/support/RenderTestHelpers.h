#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace test
{
// A transparent ARGB image of the given size, drawn into by `draw` with the software renderer
// (no display needed).
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw);

// The component and its children painted at their current size, as the framework would.
juce::Image renderComponent (juce::Component& component);

// Largest difference of any channel, alpha included, between two colours.
int colourDistance (juce::Colour a, juce::Colour b);

// True when no pixel of the image has any alpha.
bool isFullyTransparent (const juce::Image& image);

// True when both images have the same size and every pixel is within `tolerance`.
bool imagesMatch (const juce::Image& a, const juce::Image& b, int tolerance = 0);

// Smallest rectangle holding every pixel whose alpha exceeds `minAlpha` (and that `where`, when
// given, accepts); empty when there is none.
juce::Rectangle<int> inkBounds (const juce::Image& image, int minAlpha = 0,
                                const std::function<bool (int x, int y)>& where = {});

// Centre of the pixels within `tolerance` of `colour`, or nothing when there are none.
std::optional<juce::Point<float>> centroidOf (const juce::Image& image, juce::Colour colour, int tolerance);

// Writes the image as PNG into `folder` (created if missing) and returns the file.
juce::File writePng (const juce::Image& image, const juce::File& folder, const juce::String& fileName);
} // namespace test
