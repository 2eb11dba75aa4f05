// The framework's X11 classes, for its connection.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "WindowTestHelpers.h"

// One step of the framework's own message loop, as its runDispatchLoop takes it: the public
// runDispatchLoopUntil exists only in builds that permit modal loops, which the plug-in is not.
namespace juce
{
#if JUCE_MAJOR_VERSION >= 8
namespace detail
{
// In version 8 and later the framework keeps this function in its detail namespace, and earlier in
// juce itself; the using line lets the calls below name it the same way in both cases.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
using detail::dispatchNextMessageOnSystemQueue;
#else
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
#endif
} // namespace juce

namespace test
{
bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

_XDisplay* frameworkDisplay()
{
    return juce::XWindowSystem::getInstance()->getDisplay();
}

void pump (int milliseconds)
{
    // The loop is bounded by wall-clock time, not by a message count; whenever a dispatch reports
    // nothing handled, it sleeps 1 ms instead of spinning.
    const auto end = juce::Time::currentTimeMillis() + milliseconds;
    while (juce::Time::currentTimeMillis() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

bool giveFocus (juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;

    peer->grabFocus();
    // Focus is read only after pumping, so that messages the grab posts are handled first.
    pump();
    return peer->isFocused();
}

void clickThroughPeer (juce::Component& component)
{
    auto* peer = component.getPeer();
    if (peer == nullptr)
        return;

    // The component's centre, converted into the coordinates of the peer's top-level component,
    // which handleMouseEvent takes.
    const auto at = peer->getComponent().getLocalPoint (&component, component.getLocalBounds().getCentre()).toFloat();
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;
    const auto pressure = juce::MouseInputSource::defaultPressure;
    // The windowing layer moves the pointer and keeps the button state; menus read both.
    juce::Desktop::setMousePosition (component.getScreenBounds().getCentre());
    // This is a reference to the framework's global modifier state, and the press and release
    // write into it. The three events, 10 ms apart, are a move with no button, a press and a
    // release, so the left button ends up recorded as up again.
    auto& buttons = juce::ModifierKeys::currentModifiers;
    auto time = juce::Time::currentTimeMillis();
    peer->handleMouseEvent (mouse, at, buttons, pressure, 0.0f, time);
    buttons = buttons.withFlags (juce::ModifierKeys::leftButtonModifier);
    peer->handleMouseEvent (mouse, at, buttons, pressure, 0.0f, time += 10);
    buttons = buttons.withoutMouseButtons();
    peer->handleMouseEvent (mouse, at, buttons, pressure, 0.0f, time += 10);
    pump();
}

void pressKeyThroughPeer (juce::Component& component, const juce::KeyPress& key)
{
    if (auto* peer = component.getPeer())
        peer->handleKeyPress (key);
    pump();
}

juce::AlertWindow* topAlertWindow()
{
    return dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
}

juce::String spokenTextOf (const juce::AlertWindow& box)
{
    // Only the first Label child counts; a box with no label gives an empty string.
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label->getText();
    return {};
}

juce::String buttonTextsOf (const juce::AlertWindow& box)
{
    juce::StringArray texts;
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            texts.add (button->getButtonText());
    // Buttons "OK" and "Cancel", for example, give "OK|Cancel".
    return texts.joinIntoString ("|");
}

juce::TextButton* buttonOf (const juce::AlertWindow& box, const juce::String& text)
{
    // Texts must match exactly; the first matching button in child order is returned.
    for (auto* child : box.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            if (button->getButtonText() == text)
                return button;
    return nullptr;
}
} // namespace test
