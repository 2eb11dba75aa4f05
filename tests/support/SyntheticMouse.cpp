/*
 * Builds mouse events for a component by hand and feeds a click straight to its handlers, with no
 * window or event dispatch involved.
 */
#include "SyntheticMouse.h"

namespace test
{
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods)
{
    using Source = juce::MouseInputSource;
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             mods,
             Source::defaultPressure,
             Source::defaultOrientation,
             Source::defaultRotation,
             Source::defaultTiltX,
             Source::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             1,
             false };
}

void clickAt (juce::Component& component, juce::Point<float> position)
{
    // The same event, with one click counted and no drag, serves both handlers, so down and up
    // share their position and time.
    const auto event = mouseEventAt (component, position);
    component.mouseDown (event);
    component.mouseUp (event);
}
} // namespace test
