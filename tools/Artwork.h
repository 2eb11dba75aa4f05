#pragma once

#include <juce_graphics/juce_graphics.h>

// The five embedded images. Each function draws one at its final pixel size and is
// deterministic: the same program writes the same pixels.

// 1800 x 1344, opaque: dark, fine-grained concrete.
juce::Image drawConcretePlate();

// 1254 x 1254: a knob body lit from the upper left, filling unifiedKnobArtworkArea, no pointer.
juce::Image drawUnifiedKnob();

// 1254 x 1254: a hardware knob, lit evenly so that it may be rotated, its indicator at the end
// of a default rotary range (144 degrees clockwise from 12 o'clock).
juce::Image drawHardwareKnob();

// 2172 x 724: a transport start/stop key, dark when off, lit in the accent colour when on.
juce::Image drawTransportKey (bool switchedOn);
