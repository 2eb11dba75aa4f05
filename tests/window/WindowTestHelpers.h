#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

struct _XDisplay;

// Shared by the tests that open real windows on an X display.
namespace test
{
// True when there is a display to open windows on.
bool hasDisplay();

// The framework's own connection to the X display (an Xlib Display), or null.
_XDisplay* frameworkDisplay();

// Runs the message loop for a while, so that posted messages, timers and modal results arrive.
void pump (int milliseconds = 20);

// Gives the window the keyboard focus, as a window manager gives it to the window it shows.
// True when the window has it.
bool giveFocus (juce::Component& window);

// Moves the pointer over the centre of the component, presses and releases the left button
// there, through its window's peer, as the windowing system would. The press and release are
// handled before this returns; it then pumps, for what they posted.
void clickThroughPeer (juce::Component& component);

// Sends a key press to the window the component is in, through its peer: it goes to the
// focused component, or to the window when nothing has the focus; then pumps.
void pressKeyThroughPeer (juce::Component& component, const juce::KeyPress& key);

// The modal alert box on top, or null.
juce::AlertWindow* topAlertWindow();

// What the alert box tells screen readers: its title and its message.
juce::String spokenTextOf (const juce::AlertWindow& box);

// The texts of the box's buttons, in their order, joined by "|".
juce::String buttonTextsOf (const juce::AlertWindow& box);

// The box's button with this text, or null.
juce::TextButton* buttonOf (const juce::AlertWindow& box, const juce::String& text);
} // namespace test
