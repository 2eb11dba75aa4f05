#include <gtest/gtest.h>

#include "EditorTestAccess.h"
#include "StateTestHelpers.h"
#include "SyntheticMouse.h"

// The editor in a real desktop window on an X display (the test script provides one under
// Xvfb): resized from its corner to the limits and back, then closed.

namespace
{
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
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const auto start = corner.getLocalBounds().getCentre().toFloat();
    const auto event = [&] (juce::Point<float> at, bool dragged) {
        return juce::MouseEvent (source, at, juce::ModifierKeys::leftButtonModifier,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &corner, &corner, now,
                                 start, now, 1, dragged);
    };
    auto& component = static_cast<juce::Component&> (corner);
    const auto end = start + juce::Point<float> ((float) dx, (float) dy);
    component.mouseDown (event (start, false));
    component.mouseDrag (event (end, true));
    component.mouseUp (event (end, true));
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
    ASSERT_NE (editor->getPeer(), nullptr);
    EXPECT_TRUE (editor->isShowing());
    EXPECT_EQ (editor->getWidth(), 900);

    auto* corner = findCorner (*editor);
    ASSERT_NE (corner, nullptr);

    const auto storedWidth = [&] { return (int) processor.apvts.state.getProperty ("uiWidth"); };
    // The constrainer derives the width from the height at the lower limit, which can land one
    // pixel wide of it.
    const auto expectSize = [&] (int width, int height) {
        EXPECT_NEAR (editor->getWidth(), width, 1);
        EXPECT_EQ (editor->getHeight(), height);
        EXPECT_EQ (storedWidth(), editor->getWidth());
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
    processor.editorBeingDeleted (editor.get()); // as the plug-in wrapper does
    editor.reset();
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

    auto& pad = EditorTestAccess (*editor).xyPad();
    pad.mouseDown (test::mouseEventAt (pad, pad.getLocalBounds().getCentre().toFloat()));
    EXPECT_GT (test::rawValue (processor.apvts, "rollActive"), 0.5f);

    editor->removeFromDesktop();
    editor.reset();
    EXPECT_LT (test::rawValue (processor.apvts, "rollActive"), 0.5f);
}
