#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include "EditorTestAccess.h"
#include "StateTestHelpers.h"

// The editor in a real desktop window on an X display (the test script provides one under
// Xvfb): resized from its corner to the limits and back, then closed.

namespace
{
// Without a window manager, JUCE asks for window-manager atoms that do not exist yet, and Xlib's
// default handler ends the process on such errors. A host installs its own handler; so do we.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

[[maybe_unused]] const auto xErrorHandlerInstalled = XSetErrorHandler (ignoreXError);

void pump (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

juce::ResizableCornerComponent* findCorner (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* corner = dynamic_cast<juce::ResizableCornerComponent*> (child))
            return corner;
    return nullptr;
}

// Presses the corner and drags it by (dx, dy) with synthetic events, as a user's pointer would.
void dragCorner (juce::ResizableCornerComponent& corner, int dx, int dy)
{
    auto& source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const auto start = corner.getLocalBounds().getCentre().toFloat();
    const auto event = [&] (juce::Point<float> at, bool dragged) {
        return juce::MouseEvent (source, at, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &corner, &corner, now,
                                 start, now, 1, dragged);
    };
    corner.mouseDown (event (start, false));
    corner.mouseDrag (event (start + juce::Point<float> ((float) dx, (float) dy), true));
    corner.mouseUp (event (start + juce::Point<float> ((float) dx, (float) dy), true));
    pump();
}
} // namespace

TEST (EditorWindow, ResizesFromItsCornerWithinTheLimitsAndClosesCleanly)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no X display";

    TarvelAudioProcessor processor;
    auto editor = std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar | juce::ComponentPeer::windowIsResizable);
    editor->setVisible (true);
    pump (100);
    ASSERT_NE (editor->getPeer(), nullptr);
    EXPECT_TRUE (editor->isShowing());
    EXPECT_EQ (editor->getWidth(), 900);

    auto* corner = findCorner (*editor);
    ASSERT_NE (corner, nullptr);

    const auto storedWidth = [&] { return (int) processor.apvts.state.getProperty ("uiWidth"); };
    const auto expectSize = [&] (int width, int height) {
        EXPECT_EQ (editor->getWidth(), width);
        EXPECT_EQ (editor->getHeight(), height);
        EXPECT_EQ (storedWidth(), width);
        EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 900.0 / 672.0, 0.003);
    };

    dragCorner (*corner, 2000, 2000);
    expectSize (1350, 1008);

    dragCorner (*corner, -3000, -3000);
    expectSize (720, 538);

    dragCorner (*corner, 280, 0);
    EXPECT_GT (editor->getWidth(), 720);
    EXPECT_LT (editor->getWidth(), 1350);
    EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 900.0 / 672.0, 0.003);
    EXPECT_EQ (storedWidth(), editor->getWidth());

    // Closed by the host: the window goes, and a reopened one takes the last width.
    const auto lastWidth = editor->getWidth();
    editor->removeFromDesktop();
    editor.reset();
    pump();
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);

    TarvelAudioProcessorEditor reopened (processor);
    EXPECT_EQ (reopened.getWidth(), lastWidth);
}

TEST (EditorWindow, ClosingMidPressOfThePadLeavesNoRollEngaged)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "no X display";

    TarvelAudioProcessor processor;
    auto editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (50);

    auto& pad = EditorTestAccess (*editor).xyPad();
    auto& source = juce::Desktop::getInstance().getMainMouseSource();
    const auto at = pad.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    pad.mouseDown (juce::MouseEvent (source, at, juce::ModifierKeys::leftButtonModifier,
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &pad, &pad, now,
                                     at, now, 1, false));
    EXPECT_GT (test::rawValue (processor.apvts, "rollActive"), 0.5f);

    editor->removeFromDesktop();
    editor.reset();
    pump();
    EXPECT_LT (test::rawValue (processor.apvts, "rollActive"), 0.5f);
}
