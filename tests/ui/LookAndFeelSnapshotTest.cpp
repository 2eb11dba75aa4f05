/*
 * Paints real framework controls, held in a panel that installs the look-and-feel, so the
 * framework's own paint calls reach the overrides. Panel owns every child it creates and returns
 * references to them. addButton and addKnob set the component IDs, states and properties that
 * choose each style. MenuSample calls the menu background and item drawing directly. The first
 * test checks pixels at panel coordinates. The second writes a contact sheet PNG and only checks
 * that the file exists and the image is not blank.
 */
#include <gtest/gtest.h>

#include "LookAndFeel.h"
#include "RenderTestHelpers.h"

// Real framework controls painted through the look-and-feel, as the editor's would be; and one
// contact sheet of every control style, written for a person to look at.

namespace
{
// A panel that installs the look-and-feel on everything it holds, like the editor does.
struct Panel : juce::Component
{
    // Children with no look-and-feel of their own use their parent's, so this one call styles
    // everything added to the panel.
    explicit Panel (TarvelLookAndFeel& lnf) { setLookAndFeel (&lnf); }
    // The look-and-feel is removed in the destructor to pair with the constructor.
    ~Panel() override { setLookAndFeel (nullptr); }

    template <typename ComponentType, typename... Args>
    ComponentType& add (juce::Rectangle<int> bounds, Args&&... args)
    {
        // Arguments go straight to the component's constructor. The unique_ptr then moves into
        // owned, so the returned reference stays valid for the panel's lifetime.
        auto c = std::make_unique<ComponentType> (std::forward<Args> (args)...);
        c->setBounds (bounds);
        addAndMakeVisible (*c);
        auto& result = *c;
        owned.push_back (std::move (c));
        return result;
    }

    void paint (juce::Graphics& g) override
    {
        // Without a background image nothing is painted, so pixels outside controls stay
        // transparent. The contact sheet sets a texture, which is stretched over the whole panel.
        if (background.isValid())
            g.drawImage (background, getLocalBounds().toFloat());
    }

    juce::Image background;
    std::vector<std::unique_ptr<juce::Component>> owned;
};

juce::TextButton& addButton (Panel& panel, juce::Rectangle<int> bounds, const juce::String& text,
                             const juce::String& id, bool on,
                             juce::Button::ButtonState state = juce::Button::buttonNormal)
{
    auto& b = panel.add<juce::TextButton> (bounds, text);
    b.setComponentID (id);
    b.setToggleState (on, juce::dontSendNotification);
    // setState forces the hover or pressed look without any mouse input.
    b.setState (state);
    return b;
}

juce::Slider& addKnob (Panel& panel, juce::Rectangle<int> bounds, int style, double start, double end, double value,
                       bool bipolar)
{
    auto& s = panel.add<juce::Slider> (bounds, juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    s.setRange (start, end);
    s.setValue (value, juce::dontSendNotification);
    // The style goes in as a plain int. The bipolar property is only added when needed, so
    // unipolar knobs have no such property at all.
    s.getProperties().set (knobArtworkFlag, style);
    if (bipolar)
        s.getProperties().set (bipolarFlag, true);
    return s;
}

// The pop-up menu's background with a few rows, one highlighted, as the framework lays them out.
struct MenuSample : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        auto& lf = getLookAndFeel();
        lf.drawPopupMenuBackground (g, getWidth(), getHeight());
        const char* items[] = { "Init", "Dub Wash", "Open preset folder" };
        // Rows are 22 high, inset 4 pixels. The arguments after the area are separator, active,
        // highlighted, ticked and sub-menu, so "Init" is ticked and "Dub Wash" is highlighted.
        for (int i = 0; i < 3; ++i)
            lf.drawPopupMenuItem (g, { 4, 4 + i * 22, getWidth() - 8, 22 }, false, true, i == 1, i == 0, false,
                                  items[i], {}, nullptr, nullptr);
    }
};
} // namespace

TEST (LookAndFeelSnapshot, RealControlsAreDrawnThroughTheOverrides)
{
    TarvelLookAndFeel lnf;
    const auto& skin = allSkins().front();
    Panel panel { lnf };
    panel.setSize (300, 160);

    // The look-and-feel starts on the first skin, so the expected colours below come from the same
    // skin.
    addButton (panel, { 10, 10, 60, 22 }, "EQ", "moduleBypassButton", true);
    auto& caption = panel.add<juce::Label> ({ 80, 10, 80, 18 }, juce::String(), "GAIN");
    caption.getProperties().set (onArtworkFlag, true);
    auto& box = panel.add<juce::ComboBox> ({ 170, 10, 100, 24 });
    box.addItem ("1/4", 1);
    box.setSelectedId (1, juce::dontSendNotification);
    addKnob (panel, { 10, 50, 100, 100 }, 1, 0.0, 1.0, 0.75, false);
    auto& fader =
        panel.add<juce::Slider> ({ 120, 60, 100, 20 }, juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    fader.setRange (0.0, 1.0);
    fader.setValue (1.0, juce::dontSendNotification);

    const auto image = test::renderComponent (panel);
    const auto region = [&] (juce::Rectangle<int> r) { return image.getClippedImage (r); };

    // The bypass button's light, where it belongs inside the button.
    const auto light = test::centroidOf (region ({ 10, 10, 60, 22 }), skin.accent.brighter (0.25f), 2);
    ASSERT_TRUE (light.has_value());
    // Inside the button region the light's centre is 60 − 0.48 × 22 = 49.44 across and 11 down,
    // half of 22.
    EXPECT_NEAR (light->x, 49.44f, 0.35f);
    EXPECT_NEAR (light->y, 11.0f, 0.35f);

    // The caption's chip, left-aligned like the label.
    EXPECT_LE (test::colourDistance (image.getPixelAt (82, 19), skin.chipFill), 2);

    // The choice box's body and its text placed beside the chevron.
    EXPECT_LE (test::colourDistance (image.getPixelAt (173, 22), skin.controlFill), 2);
    ASSERT_GT (box.getNumChildComponents(), 0);
    // The choice box's text label is its first child, 100 − 24 = 76 wide from x = 9.
    EXPECT_EQ (box.getChildComponent (0)->getBounds(), juce::Rectangle<int> (9, 0, 76, 24));

    // The knob's value arc and the linear slider's value bar.
    EXPECT_TRUE (test::centroidOf (region ({ 10, 50, 100, 100 }), skin.accent, 2).has_value());
    // The fader spans 120 to 220 at value 1, so the value bar passes through (160, 70) in the
    // accent colour.
    EXPECT_LE (test::colourDistance (image.getPixelAt (160, 70), skin.accent), 2);
}

TEST (LookAndFeelSnapshot, ContactSheetOfEveryControlStyle)
{
    TarvelLookAndFeel lnf;
    const auto& skin = allSkins().front();
    Panel panel { lnf };
    panel.setSize (1000, 640);
    panel.background = skin.texture;

    const auto heading = [&] (int y, const juce::String& text) {
        panel.add<juce::Label> ({ 10, y, 880, 18 }, juce::String(), text);
    };

    heading (8, "Text buttons: normal off / on / centred, bypass off / on / over / down, pad bypass off / on");
    int x = 10;
    // Each call returns the next slot in the row and moves x on by the width plus a 10-pixel gap.
    const auto next = [&x] (int w) {
        const juce::Rectangle<int> r { x, 30, w, 22 };
        x += w + 10;
        return r;
    };
    addButton (panel, next (90), "Init", "presetButton", false);
    addButton (panel, next (90), "Dub Wash", "presetButton", true);
    addButton (panel, next (70), "RESET", "resetButton", false).getProperties().set (centredButtonTextFlag, true);
    addButton (panel, next (60), "EQ", "moduleBypassButton", false);
    addButton (panel, next (60), "EQ", "moduleBypassButton", true);
    addButton (panel, next (60), "DELAY", "moduleBypassButton", false, juce::Button::buttonOver);
    addButton (panel, next (60), "REVERB", "moduleBypassButton", false, juce::Button::buttonDown);
    addButton (panel, next (70), "BYPASS", "xyPadBypassButton", false);
    addButton (panel, next (70), "BYPASS", "xyPadBypassButton", true);

    heading (64, "Toggle buttons, caption chips, labels, choice boxes, pop-up menu");
    panel.add<juce::ToggleButton> ({ 10, 86, 110, 24 }, "PING-PONG");
    panel.add<juce::ToggleButton> ({ 130, 86, 110, 24 }, "STEREO").setToggleState (true, juce::dontSendNotification);
    // The two chips are 17 and 22 high, to show the chip at two label heights.
    for (const auto& [bounds, text] : { std::pair { juce::Rectangle<int> { 250, 88, 80, 17 }, "LOW" },
                                        std::pair { juce::Rectangle<int> { 340, 86, 80, 22 }, "CUTOFF" } })
    {
        auto& chip = panel.add<juce::Label> (bounds, juce::String(), text);
        chip.setJustificationType (juce::Justification::centred);
        chip.getProperties().set (onArtworkFlag, true);
    }
    panel.add<juce::Label> ({ 430, 86, 90, 22 }, juce::String(), "plain label");
    auto& box = panel.add<juce::ComboBox> ({ 530, 86, 110, 24 });
    box.addItemList ({ "1/4", "1/8 D", "FREE" }, 1);
    box.setSelectedId (2, juce::dontSendNotification);
    panel.add<juce::ComboBox> ({ 650, 86, 110, 24 }).setTextWhenNothingSelected ("Preset...");
    panel.add<MenuSample> ({ 770, 64, 120, 80 });

    struct KnobRow
    {
        knobArtwork::Style style;
        const char* title;
    };
    const KnobRow rows[] = { { knobArtwork::vector, "Vector knobs" },
                             { knobArtwork::artwork, "Artwork knobs" },
                             { knobArtwork::hardware, "Hardware knobs" } };
    // Each knob style gets a 160-pixel band with a title row. It then shows three unipolar knobs
    // from 0 to 1 and three bipolar knobs from −24 to 12, each 120 pixels apart.
    int y = 150;
    for (const auto& row : rows)
    {
        panel.add<juce::Label> (juce::Rectangle<int> { 10, y, 540, 18 }, juce::String(),
                                juce::String (row.title) + ": 0 / 0.5 / 1, then bipolar -24 / 0 / +12 dB");
        x = 10;
        for (const auto value : { 0.0, 0.5, 1.0 })
        {
            addKnob (panel, { x, y + 22, 110, 110 }, row.style, 0.0, 1.0, value, false);
            x += 120;
        }
        for (const auto value : { -24.0, 0.0, 12.0 })
        {
            addKnob (panel, { x, y + 22, 110, 110 }, row.style, -24.0, 12.0, value, true);
            x += 120;
        }
        y += 160;
    }

    x = 750;
    panel.add<juce::Label> ({ x, 150, 240, 18 }, juce::String(), "Linear sliders: 0 / 0.3 / 1; vertical");
    for (const auto value : { 0.0, 0.3, 1.0 })
    {
        // Each slider is shifted down by its value × 60, so the three sit at 176, 194 and 236.
        auto& s = panel.add<juce::Slider> ({ x, 176 + (int) (value * 60), 180, 20 }, juce::Slider::LinearHorizontal,
                                           juce::Slider::NoTextBox);
        s.setRange (0.0, 1.0);
        s.setValue (value, juce::dontSendNotification);
    }
    auto& vertical =
        panel.add<juce::Slider> ({ 950, 176, 30, 120 }, juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    // No range is set, so the value is 60 % of the slider's default maximum.
    vertical.setValue (vertical.getMaximum() * 0.6, juce::dontSendNotification);

    const auto image = test::renderComponent (panel);
    // TARVEL_TEST_OUTPUT_DIR must be defined when the tests are built. The sheet is not compared
    // with any reference image, only written for people to look at.
    const auto file = test::writePng (image, juce::File (TARVEL_TEST_OUTPUT_DIR), "lookandfeel-contact-sheet.png");
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_FALSE (test::isFullyTransparent (image));
}
