#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
// A mouse event at `position` in the component's own pixels, with the buttons and keys of `mods`,
// as the framework would hand it to the component. The component need not be on screen: tests
// call its mouse handlers with these events directly.
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                               juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier);

// A press and release at one point, without a drag between them.
void clickAt (juce::Component& component, juce::Point<float> position);
} // namespace test
