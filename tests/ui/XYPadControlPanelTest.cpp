/*
 * Tests XYPadControlPanel against a real processor. The panel's three buttons are bound to the
 * roll parameters through ButtonAttachment, and a recorder captures what reaches the parameters.
 * The tests check child order, captions and flags, the layout at two sizes, and that each
 * synthetic click makes one begin-value-end gesture with the toggle following. They also check
 * that parameter changes from elsewhere show on the buttons. A render at three editor scales is
 * written to PNG, and the panel body's fill is checked over the background texture.
 */
#include <gtest/gtest.h>

#include "LookAndFeel.h"
#include "ParameterRecorder.h"
#include "PluginProcessor.h"
#include "RenderTestHelpers.h"
#include "SyntheticMouse.h"
#include "XYPadControlPanel.h"

// The panel over the pad: its three toggles, bound to the roll's parameters as the editor binds
// them, clicked with synthetic mouse events.

namespace
{
using Recorder = test::ParameterRecorder;
using Attachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

// Members are built in declaration order and destroyed in reverse. So the processor and panel
// exist before the attachments that reference apvts and the panel's buttons, and the attachments
// are gone before either is destroyed.
class XYPadControlPanelTest : public ::testing::Test
{
protected:
    // Sizing in the constructor lays the buttons out before any test runs, so the bounds checks
    // need no explicit resize.
    XYPadControlPanelTest() { panel.setSize (310, 34); }

    TarvelAudioProcessor processor;
    XYPadControlPanel panel;
    // A ButtonAttachment copies the parameter's current value into the button when it is built,
    // which is why the defaults test sees RISE and REVERSE already on.
    Attachment rise { processor.apvts, ParamID::rollPitchMode, panel.rollRiseButton };
    Attachment reverse { processor.apvts, ParamID::rollReverse, panel.rollReverseButton };
    Attachment bypass { processor.apvts, ParamID::rollBypass, panel.rollBypassButton };
    Recorder recorder { processor.apvts };
};
} // namespace

TEST_F (XYPadControlPanelTest, HoldsThreeCentredToggleButtonsInOrder)
{
    const juce::TextButton* expected[] = { &panel.rollRiseButton, &panel.rollReverseButton, &panel.rollBypassButton };
    const char* captions[] = { "RISE", "REVERSE", "BYPASS" };
    ASSERT_EQ (panel.getNumChildComponents(), 3);
    for (int i = 0; i < 3; ++i)
    {
        const auto& button = *expected[i];
        SCOPED_TRACE (captions[i]);
        EXPECT_EQ (panel.getChildComponent (i), &button);
        EXPECT_EQ (button.getButtonText(), captions[i]);
        EXPECT_TRUE (button.getClickingTogglesState());
        EXPECT_TRUE (button.isVisible());
        EXPECT_TRUE ((bool) button.getProperties()[centredButtonTextFlag]);
    }
    EXPECT_EQ (panel.rollBypassButton.getComponentID(), "xyPadBypassButton");
    EXPECT_EQ (panel.rollBypassButton.getTooltip(), "Bypass the XYPAD roll stage");
    EXPECT_TRUE (panel.rollRiseButton.getComponentID().isEmpty());
    EXPECT_TRUE (panel.rollReverseButton.getComponentID().isEmpty());
}

TEST_F (XYPadControlPanelTest, LaysItsButtonsOutOnResize)
{
    // At 310 by 34, the buttons start at x 60 with 5-pixel gaps: 60 + 79 + 5 = 144, 144 + 79 + 5 =
    // 228, and 228 + 76 = 304, leaving 6 pixels on the right. Every button is 22 high, which is 34
    // - 12.
    EXPECT_EQ (panel.rollRiseButton.getBounds(), juce::Rectangle<int> (60, 6, 79, 22));
    EXPECT_EQ (panel.rollReverseButton.getBounds(), juce::Rectangle<int> (144, 6, 79, 22));
    EXPECT_EQ (panel.rollBypassButton.getBounds(), juce::Rectangle<int> (228, 6, 76, 22));

    panel.setSize (465, 51); // the editor at scale 1.5
    // 51 - 12 gives a height of 39. BYPASS widens to 112 and ends at 459, again 6 pixels from the
    // right edge.
    EXPECT_EQ (panel.rollBypassButton.getBounds(), juce::Rectangle<int> (347, 6, 112, 39));
}

TEST_F (XYPadControlPanelTest, EachClickTogglesItsParameterInOneGesture)
{
    // Defaults: RISE and REVERSE on, BYPASS off.
    EXPECT_TRUE (panel.rollRiseButton.getToggleState());
    EXPECT_TRUE (panel.rollReverseButton.getToggleState());
    EXPECT_FALSE (panel.rollBypassButton.getToggleState());

    struct Case
    {
        juce::TextButton& button;
        const char* id;
        float value;
    };
    // BYPASS is clicked twice to cover both off-to-on and on-to-off. RISE and REVERSE start on, so
    // one click turns each of them off.
    const Case clicks[] = {
        { panel.rollRiseButton, ParamID::rollPitchMode, 0.0f },
        { panel.rollReverseButton, ParamID::rollReverse, 0.0f },
        { panel.rollBypassButton, ParamID::rollBypass, 1.0f },
        { panel.rollBypassButton, ParamID::rollBypass, 0.0f },
    };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE (c.id);
        // Clearing before each click keeps every expectation to that one click's events.
        recorder.clear();
        test::clickAt (c.button, { 10.0f, 10.0f });
        // Exactly three events in order, begin, one value and end, so each click reaches the host
        // as a single gesture.
        EXPECT_EQ (recorder.events(),
                   (std::vector<Recorder::Event> { Recorder::begin (c.id), Recorder::valueOf (c.id, c.value),
                                                   Recorder::end (c.id) }));
        EXPECT_EQ (c.button.getToggleState(), c.value > 0.5f);
    }

    // And the other way: automation and preset loads show on the buttons.
    processor.apvts.getParameter (ParamID::rollBypass)->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (panel.rollBypassButton.getToggleState());
}

TEST_F (XYPadControlPanelTest, RendersAtThreeEditorScales)
{
    TarvelLookAndFeel lnf;
    const auto& skin = allSkins().front();

    // One strip per scale, each over the background texture; the last with every toggle on.
    const float scales[] = { 0.8f, 1.0f, 1.5f };
    // Each panel is held by unique_ptr, so its address stays fixed as the vector grows; the sheet
    // keeps only pointers to its children.
    std::vector<std::unique_ptr<XYPadControlPanel>> panels;
    juce::Component sheet;
    sheet.setLookAndFeel (&lnf);
    int y = 10;
    for (const auto scale : scales)
    {
        auto& p = *panels.emplace_back (std::make_unique<XYPadControlPanel>());
        p.setSkin (&skin);
        // Rounded sizes are 248 by 27, 310 by 34 and 465 by 51. With y advancing by height plus
        // 10, y runs 10, 47, 91 and ends at 152, the sheet's height.
        p.setBounds (10, y, juce::roundToInt (310.0f * scale), juce::roundToInt (34.0f * scale));
        sheet.addAndMakeVisible (p);
        y += p.getHeight() + 10;
    }
    panels[1]->rollRiseButton.setToggleState (true, juce::dontSendNotification);
    for (auto* b : { &panels[2]->rollRiseButton, &panels[2]->rollReverseButton, &panels[2]->rollBypassButton })
        b->setToggleState (true, juce::dontSendNotification);
    sheet.setSize (500, y);

    const auto image = test::render (sheet.getWidth(), sheet.getHeight(), [&] (juce::Graphics& g) {
        g.drawImage (skin.texture, sheet.getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
        sheet.paintEntireComponent (g, true);
    });
    test::writePng (image, juce::File (TARVEL_TEST_OUTPUT_DIR), "xypad-panel.png");

    // The panel's body: its fill over the texture inside, its accent outline at the edge.
    const auto& first = *panels[0];
    // Samples a point 3 pixels inside the first panel and one 5 pixels left of it, both at
    // mid-height. Inside should be that texture colour with chipFill at alpha 0xE6 laid over it.
    const auto inside = image.getPixelAt (first.getX() + 3, first.getY() + first.getHeight() / 2);
    const auto texture = image.getPixelAt (first.getX() - 5, first.getY() + first.getHeight() / 2);
    EXPECT_LE (test::colourDistance (inside, texture.overlaidWith (skin.chipFill.withAlpha ((juce::uint8) 0xE6))), 6);

    // Detaches the look-and-feel while the sheet still exists, since JUCE asserts when a
    // LookAndFeel is destroyed while a component still uses it.
    sheet.setLookAndFeel (nullptr);
}
