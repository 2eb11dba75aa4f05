#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the knob body sits in the 1254 x 1254 unified knob artwork: the artwork program draws the
// body to fill this area, and the look-and-feel draws only this part of the image.
inline const juce::Rectangle<int> unifiedKnobArtworkArea { 133, 124, 989, 994 };
