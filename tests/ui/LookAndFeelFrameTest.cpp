/*
 * Checks how TarvelLookAndFeel draws buttons, toggle buttons, labels, choice boxes and the pop-up
 * menu, and how it sizes their fonts and fills its colour table. Each test calls one drawing
 * method through test::render, or asks the look-and-feel for a font or a colour. It then compares
 * pixels, ink bounds or colour centroids with the first skin's colours. A component's ID string
 * picks its drawing style, and the properties centredButtonTextFlag and onArtworkFlag switch text
 * placement and caption chips. Each test gets a new look-and-feel that starts on the first skin.
 * The tests that call setSkin(nullptr) rely on the colours that skin left in the table.
 */
#include <gtest/gtest.h>

#include "LookAndFeel.h"
#include "RenderTestHelpers.h"
#include "compat/JuceCompat.h"

// Buttons, toggle buttons, labels, choice boxes and menus drawn by the look-and-feel, checked by
// the pixels they leave on a transparent image.

namespace
{
// The look-and-feel starts on this skin, so the fixture and the reference drawings take their
// expected colours from it.
const Skin& concrete()
{
    return allSkins().front();
}

// The component ID chooses the drawing path, such as "moduleBypassButton", "xyPadBypassButton" or
// "presetButton", and an unknown ID gets the plain style. The toggle state is set with
// dontSendNotification, so no listener runs during setup. The text defaults to empty because the
// background tests draw no text.
std::unique_ptr<juce::TextButton> makeButton (const juce::String& id, int w, int h, bool on,
                                              const juce::String& text = {})
{
    auto b = std::make_unique<juce::TextButton> (text);
    b->setComponentID (id);
    b->setSize (w, h);
    b->setToggleState (on, juce::dontSendNotification);
    return b;
}

juce::Colour pixel (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

// The text colour of a drawing on a transparent image: every well-covered pixel carries it.
bool allInkIs (const juce::Image& image, juce::Colour colour)
{
    // Pixels at half coverage or less are skipped, because anti-aliased edges blend with the
    // transparent background. Alpha is forced to 255 so only RGB is compared, within a distance of
    // 3. The function returns false when nothing is inked, so a blank drawing never passes.
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() > 128)
            {
                any = true;
                if (test::colourDistance (c.withAlpha ((juce::uint8) 255), colour) > 3)
                    return false;
            }
    return any;
}

// Every test builds its own look-and-feel, so a setSkin call in one test cannot leak into another.
class LookAndFeelFrame : public ::testing::Test
{
protected:
    TarvelLookAndFeel lnf;
    const Skin& skin = concrete();
};
} // namespace

TEST_F (LookAndFeelFrame, FontSizesFollowTheControlHeightWithinTheirLimits)
{
    // Each field holds the font height expected at that control height. Normal buttons and choice
    // boxes scale 12.5 at 22 by height / 22, so 18 gives 12.5 × 18 / 22 = 10.227. At 40 that rule
    // would give 22.7, and the upper limit holds it at 19.375. Bypass buttons scale 10.353 at 22
    // the same way and stay between 6.0 and 12.4. Labels follow 13.316 × h / 22 from 18 upward.
    // Below 18 they use another rule, so 17 gives 13.033, which is larger than the 10.895 at 18.
    struct Case
    {
        int height;
        float normalButton, bypassButton, comboBox, label;
    };
    // Heights below, at and above each design height, and around the label's switch at 18.
    const Case cases[] = {
        { 10, 9.375f, 6.0f, 9.375f, 8.625f },      { 17, 9.659f, 8.0f, 9.659f, 13.033f },
        { 18, 10.227f, 8.471f, 10.227f, 10.895f }, { 22, 12.5f, 10.353f, 12.5f, 13.316f },
        { 40, 19.375f, 12.4f, 19.375f, 17.825f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.height);
        auto normal = makeButton ("any", 80, c.height, false);
        auto moduleBypass = makeButton ("moduleBypassButton", 80, c.height, false);
        auto padBypass = makeButton ("xyPadBypassButton", 80, c.height, false);
        juce::ComboBox box;
        box.setSize (80, c.height);
        juce::Label label;
        label.setSize (80, c.height);

        // The height argument is ignored: the button's own height counts.
        const auto normalFont = lnf.getTextButtonFont (*normal, 999);
        EXPECT_NEAR (normalFont.getHeight(), c.normalButton, 0.001f);
        EXPECT_FALSE (normalFont.isBold());
        // Both bypass IDs share one bold font, and the height argument of 1 is ignored here too.
        for (auto* bypass : { moduleBypass.get(), padBypass.get() })
        {
            const auto bypassFont = lnf.getTextButtonFont (*bypass, 1);
            EXPECT_NEAR (bypassFont.getHeight(), c.bypassButton, 0.001f);
            EXPECT_TRUE (bypassFont.isBold());
        }
        EXPECT_NEAR (lnf.getComboBoxFont (box).getHeight(), c.comboBox, 0.001f);
        EXPECT_NEAR (lnf.getLabelFont (label).getHeight(), c.label, 0.001f);
    }
}

TEST_F (LookAndFeelFrame, CentredButtonTextUsesItsOwnSmallerFont)
{
    for (const auto& [height, expectedSize] : { std::pair { 10, 7.5f }, std::pair { 40, 15.5f } })
    {
        SCOPED_TRACE (height);
        auto button = makeButton ("resetButton", 120, height, false, "RESET");
        button->getProperties().set (centredButtonTextFlag, true);

        const auto drawn =
            test::render (120, height, [&] (juce::Graphics& g) { lnf.drawButtonText (g, *button, false, false); });
        // The reference draws "RESET" by hand: the skin's primary text colour, the expected font
        // size, and a rectangle inset 3 pixels on each side over the full height. The images must
        // match pixel for pixel, so any change to the inset, colour or size fails the test.
        const auto reference = test::render (120, height, [&] (juce::Graphics& g) {
            g.setColour (skin.textPrimary);
            g.setFont (compat::makeFont (expectedSize));
            g.drawText ("RESET", juce::Rectangle<float> (3.0f, 0.0f, 114.0f, (float) height),
                        juce::Justification::centred);
        });
        EXPECT_TRUE (test::imagesMatch (drawn, reference));
    }
}

TEST_F (LookAndFeelFrame, SetSkinFillsTheColourTableAndANullSkinLeavesItAlone)
{
    // The custom skin starts as a copy of the first skin, so every field not overwritten here
    // stays valid.
    auto custom = concrete();
    custom.accent = juce::Colour (0xFF20C0E0);
    custom.textPrimary = juce::Colour (0xFF112233);
    custom.textSecondary = juce::Colour (0xFF445566);
    custom.textBoxBackground = juce::Colour (0x80010203);
    custom.textBoxOutline = juce::Colour (0x40FFEEDD);

    // The 13 entries mix skin colours with fixed pop-up menu colours. The text-box highlight is
    // the accent at alpha 0x59.
    const auto expectTableOf = [this] (const Skin& s) {
        const std::pair<int, juce::Colour> table[] = {
            { juce::Slider::textBoxTextColourId, s.textPrimary },
            { juce::Slider::textBoxBackgroundColourId, s.textBoxBackground },
            { juce::Slider::textBoxOutlineColourId, s.textBoxOutline },
            { juce::Slider::textBoxHighlightColourId, s.accent.withAlpha ((juce::uint8) 0x59) },
            { juce::Label::textColourId, s.textSecondary },
            { juce::ComboBox::textColourId, s.textPrimary },
            { juce::ComboBox::arrowColourId, s.textSecondary },
            { juce::PopupMenu::backgroundColourId, juce::Colour (0xFF1B1F22) },
            { juce::PopupMenu::textColourId, juce::Colour (0xFFD8DCDF) },
            { juce::PopupMenu::headerTextColourId, juce::Colour (0xFF79838A) },
            { juce::PopupMenu::highlightedBackgroundColourId, s.accent },
            { juce::PopupMenu::highlightedTextColourId, juce::Colour (0xFFFFFFFF) },
            { juce::ToggleButton::textColourId, s.textSecondary },
        };
        for (const auto& [id, colour] : table)
            EXPECT_EQ (lnf.findColour (id), colour) << "colour ID 0x" << juce::String::toHexString (id);
    };

    SCOPED_TRACE ("constructed with the first skin");
    expectTableOf (concrete());

    lnf.setSkin (&custom);
    expectTableOf (custom);

    // A null skin changes nothing, so the table keeps the custom colours.
    lnf.setSkin (nullptr);
    expectTableOf (custom);

    // Setting the same skin again gives the same table.
    lnf.setSkin (&custom);
    expectTableOf (custom);

    // Colour IDs the skin does not set keep the framework's dark scheme.
    EXPECT_EQ (lnf.findColour (juce::Slider::thumbColourId),
               juce::LookAndFeel_V4().findColour (juce::Slider::thumbColourId));
}

TEST_F (LookAndFeelFrame, ButtonBodiesShowTheirStateInTheSkinColours)
{
    struct Case
    {
        const char* id;
        bool on, down, highlighted;
        juce::Colour body;
    };
    // In the cases, "on" wins over down and over. Down brightens the fill more than hover: 0.13
    // and 0.06 for bypass buttons, 0.15 and 0.07 for preset buttons. The "on" alpha is 0x38 for
    // bypass buttons and 0x33 for preset buttons.
    const auto fill = skin.controlFill;
    const Case cases[] = {
        { "moduleBypassButton", true, true, true, skin.accent.withAlpha ((juce::uint8) 0x38) },
        { "moduleBypassButton", false, true, true, fill.brighter (0.13f) },
        { "moduleBypassButton", false, false, true, fill.brighter (0.06f) },
        { "xyPadBypassButton", false, false, false, fill },
        { "xyPadBypassButton", true, false, false, skin.accent.withAlpha ((juce::uint8) 0x38) },
        { "presetButton", true, false, false, skin.accent.withAlpha ((juce::uint8) 0x33) },
        { "presetButton", false, true, false, fill.brighter (0.15f) },
        { "presetButton", false, false, true, fill.brighter (0.07f) },
        { "", false, false, false, fill },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + (c.on ? " on" : " off") + (c.down ? " down" : "")
                      + (c.highlighted ? " over" : ""));
        auto button = makeButton (c.id, 60, 22, c.on);
        const auto image = test::render (60, 22, [&] (juce::Graphics& g) {
            // Red is passed as the background colour, yet no case expects red, so the skin sets
            // the body colour.
            lnf.drawButtonBackground (g, *button, juce::Colours::red, c.highlighted, c.down);
        });

        // At (10, 11) the pixel lies inside the body, left of the light, which for 60 × 22 is
        // centred near x = 60 − 0.48 × 22 = 49.44.
        EXPECT_LE (test::colourDistance (pixel (image, 10, 11), c.body), 2);
        // The 1-pixel outline along the left edge, over the body.
        const auto outline = c.on ? skin.accent : skin.controlOutline;
        EXPECT_LE (test::colourDistance (pixel (image, 0, 11), c.body.overlaidWith (outline)), 5);
        // Rounded corners leave the very corner pixel nearly empty.
        EXPECT_LT (pixel (image, 0, 0).getAlpha(), 0x40);
    }
}

TEST_F (LookAndFeelFrame, ModuleBypassLightSitsAtTheRightAndRingsOnlyWhenOn)
{
    // Sizes include 44 × 12, where the light diameter 0.24h = 2.88 is raised to its 4-pixel
    // minimum.
    for (const auto& [w, h] : { std::pair { 60, 22 }, std::pair { 120, 40 }, std::pair { 44, 12 } })
    {
        for (const bool on : { true, false })
        {
            SCOPED_TRACE (juce::String (w) + "x" + juce::String (h) + (on ? " on" : " off"));
            auto button = makeButton ("moduleBypassButton", w, h, on);
            const auto image = test::render (
                w, h, [&] (juce::Graphics& g) { lnf.drawButtonBackground (g, *button, {}, false, true); });

            // The pressed body is the colour the light and ring are laid over. The light is the
            // accent brightened by 0.25 when on, and the outline darkened by 0.38 when off.
            const auto body = on ? skin.accent.withAlpha ((juce::uint8) 0x38) : skin.controlFill.brighter (0.13f);
            const auto light =
                body.overlaidWith (on ? skin.accent.brighter (0.25f) : skin.controlOutline.darker (0.38f));
            const auto centre = test::centroidOf (image, light, 3);
            ASSERT_TRUE (centre.has_value());
            EXPECT_NEAR (centre->x, (float) w - 0.48f * (float) h, 0.35f);
            EXPECT_NEAR (centre->y, (float) h / 2.0f, 0.35f);

            // Just outside the light, on the middle of the ring's band (anti-aliased at small sizes).
            const auto d = std::max (0.24f * (float) h, 4.0f);
            // The ring point sits half a diameter plus 1.8 pixels right of the light centre. For
            // 60 × 22, d = 5.28, so round(60 − 10.56 + 2.64 + 1.8 − 0.5) = round(53.38) = 53. For
            // 44 × 12, d = 4, which gives round(41.54) = 42.
            const auto ringX = juce::roundToInt ((float) w - 0.48f * (float) h + d / 2.0f + 1.8f - 0.5f);
            const auto ring = on ? body.overlaidWith (skin.accent.withAlpha ((juce::uint8) 0x57)) : body;
            // When on, the ring is the accent at alpha 0x57 over the body, with a loose tolerance
            // of 8 for anti-aliasing. When off, the body must show through unchanged.
            EXPECT_LE (test::colourDistance (pixel (image, ringX, h / 2), ring), on ? 8 : 2);
        }
    }
}

TEST_F (LookAndFeelFrame, PadBypassButtonHasNoLight)
{
    for (const bool on : { true, false })
    {
        auto button = makeButton ("xyPadBypassButton", 60, 22, on);
        const auto image =
            test::render (60, 22, [&] (juce::Graphics& g) { lnf.drawButtonBackground (g, *button, {}, false, false); });
        const auto body = on ? skin.accent.withAlpha ((juce::uint8) 0x38) : skin.controlFill;
        // Columns 30 to 57 of the middle row cover where a module bypass light would sit, and
        // every one must be plain body colour.
        for (int x = 30; x < 58; ++x)
            EXPECT_LE (test::colourDistance (pixel (image, x, 11), body), 2) << "x " << x;
    }
}

TEST_F (LookAndFeelFrame, BypassTextIsFittedBesideTheLightOrAcrossThePadButton)
{
    struct Case
    {
        const char* id;
        const char* text;
        bool on;
        int areaLeft, areaRight; // the text area is [areaLeft, areaRight)
    };
    // 60 x 22: the light takes round(0.82 * 22) = 18 pixels off the right; both lose 3 a side.
    const Case cases[] = {
        { "moduleBypassButton", "EQ", true, 3, 39 },
        { "moduleBypassButton", "BYPASS ALL OF IT NOW", false, 3, 39 },
        { "xyPadBypassButton", "EQ", false, 3, 57 },
        { "xyPadBypassButton", "BYPASS ALL OF IT NOW NOW", true, 3, 57 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + c.text);
        auto button = makeButton (c.id, 60, 22, c.on, c.text);
        const auto image =
            test::render (60, 22, [&] (juce::Graphics& g) { lnf.drawButtonText (g, *button, false, false); });

        // The long captions are wider than their areas, so staying inside the bounds shows the
        // text was fitted. The expected centre (3 + 39) / 2 = 21 is an integer because both bounds
        // are.
        const auto ink = test::inkBounds (image);
        ASSERT_FALSE (ink.isEmpty());
        EXPECT_GE (ink.getX(), c.areaLeft);
        EXPECT_LE (ink.getRight(), c.areaRight);
        EXPECT_NEAR (ink.getCentreX(), (c.areaLeft + c.areaRight) / 2, 1);
        // When on, bypass text is the accent brightened by 0.16, slightly more than the 0.12 used
        // for preset buttons.
        EXPECT_TRUE (allInkIs (image, c.on ? skin.accent.brighter (0.16f) : skin.textPrimary));
    }
}

TEST_F (LookAndFeelFrame, NormalButtonTextIsInsetLeftOrCentredAndShortened)
{
    auto left = makeButton ("presetButton", 120, 22, true, "Init");
    const auto leftImage =
        test::render (120, 22, [&] (juce::Graphics& g) { lnf.drawButtonText (g, *left, false, false); });
    const auto leftInk = test::inkBounds (leftImage);
    // Left-placed text starts 10 to 12 pixels in, and a short caption ends well before the middle.
    EXPECT_GE (leftInk.getX(), 10);
    EXPECT_LE (leftInk.getX(), 12);
    EXPECT_LT (leftInk.getRight(), 60);
    EXPECT_TRUE (allInkIs (leftImage, skin.accent.brighter (0.12f)));

    auto centred = makeButton ("resetButton", 120, 22, false, "Init");
    centred->getProperties().set (centredButtonTextFlag, true);
    const auto centredImage =
        test::render (120, 22, [&] (juce::Graphics& g) { lnf.drawButtonText (g, *centred, false, false); });
    EXPECT_NEAR (test::inkBounds (centredImage).getCentreX(), 60, 1);
    EXPECT_TRUE (allInkIs (centredImage, skin.textPrimary));

    // A property that reads as false keeps the normal placement.
    centred->getProperties().set (centredButtonTextFlag, false);
    // The preset button is switched off so both buttons draw in the same off colour. A match then
    // shows that "presetButton" and "resetButton" with a false flag are placed identically.
    left->setToggleState (false, juce::dontSendNotification);
    const auto textOf = [this] (juce::TextButton& b) {
        return test::render (120, 22, [&] (juce::Graphics& g) { lnf.drawButtonText (g, b, false, false); });
    };
    EXPECT_TRUE (test::imagesMatch (textOf (*centred), textOf (*left)));

    auto tooLong = makeButton ("presetButton", 60, 22, false, "A very long preset name indeed");
    const auto longImage =
        test::render (60, 22, [&] (juce::Graphics& g) { lnf.drawButtonText (g, *tooLong, false, false); });
    // A long name on a 60-pixel button must end at 50 or before, leaving at least the 10-pixel
    // right inset.
    EXPECT_LE (test::inkBounds (longImage).getRight(), 50);
}

TEST_F (LookAndFeelFrame, ToggleButtonShowsTickBoxAndChipCaption)
{
    for (const bool on : { true, false })
    {
        SCOPED_TRACE (on ? "on" : "off");
        juce::ToggleButton toggle ("PING-PONG");
        toggle.setSize (120, 24);
        toggle.setToggleState (on, juce::dontSendNotification);
        const auto image =
            test::render (120, 24, [&] (juce::Graphics& g) { lnf.drawToggleButton (g, toggle, false, false); });

        // Box at (0, 4, 16, 16); the tick fills (4, 8, 8, 8) when on.
        EXPECT_LE (test::colourDistance (pixel (image, 8, 12), on ? skin.accent : skin.controlFill), 2);
        // The point (2, 12) lies inside the box but outside the tick, so it stays the fill colour
        // in both states.
        EXPECT_LE (test::colourDistance (pixel (image, 2, 12), skin.controlFill), 2);
        EXPECT_LE (test::colourDistance (pixel (image, 0, 12),
                                         skin.controlFill.overlaidWith (on ? skin.accent : skin.controlOutline)),
                   5);
        // Row 2 is above the box, which starts at y = 4, so nothing is drawn there.
        EXPECT_EQ (pixel (image, 8, 2).getAlpha(), 0);

        // The caption's chip starts at 22, left-justified, 18 high and centred vertically.
        EXPECT_EQ (pixel (image, 20, 12).getAlpha(), 0);
        // An 18-high chip centred in 24 rows covers rows 3 to 20. Row 12 is inside it, row 2 is
        // outside it, and the gap at x = 20 stays empty.
        EXPECT_LE (test::colourDistance (pixel (image, 24, 12), skin.chipFill), 2);
        EXPECT_EQ (pixel (image, 24, 2).getAlpha(), 0);
    }
}

TEST_F (LookAndFeelFrame, ComboBoxBodyOutlineAndChevron)
{
    juce::ComboBox box;
    box.setSize (100, 24);
    const auto image =
        test::render (100, 24, [&] (juce::Graphics& g) { lnf.drawComboBox (g, 100, 24, false, 0, 0, 100, 24, box); });

    EXPECT_LE (test::colourDistance (pixel (image, 20, 12), skin.controlFill), 2);
    // Without keyboard focus the outline is the quiet one.
    EXPECT_LE (test::colourDistance (pixel (image, 0, 12), skin.controlFill.overlaidWith (skin.controlOutline)), 5);

    // Inside the outline, the chevron is the only mark, and it sits in its small box.
    int strongest = 0;
    // The scan starts 4 pixels in from each edge to skip the outline. Any mark found must fall in
    // the chevron's box, x from 100 − 16.5 to 93.5 and y from 8.5 to 14.9. Requiring a distance
    // above 40 somewhere ensures the chevron is really drawn.
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 96; ++x)
            if (const auto d = test::colourDistance (pixel (image, x, y), skin.controlFill); d > 2)
            {
                strongest = std::max (strongest, d);
                EXPECT_GE (x, 100 - 15.5f - 1);
                EXPECT_LE (x, 100 - 6.5f);
                EXPECT_GE (y, 12 - 2.5f - 1);
                EXPECT_LE (y, 12 + 2.9f);
            }
    EXPECT_GT (strongest, 40);
}

TEST_F (LookAndFeelFrame, ComboBoxTextIsPlacedBesideTheChevron)
{
    juce::ComboBox box;
    box.setSize (140, 26);
    juce::Label label;
    lnf.positionComboBoxText (box, label);

    // The label starts 9 pixels in and is 24 pixels narrower than the box, so for 140 wide it is
    // 116 and ends at 125, clear of the chevron. Its font is the choice box font at 26 high, 12.5
    // × 26 / 22 = 14.77, which is under the limit.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (9, 0, 116, 26));
    EXPECT_NEAR (label.getFont().getHeight(), 12.5f * 26.0f / 22.0f, 0.001f);
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
}

TEST_F (LookAndFeelFrame, PopupMenuBackgroundHasFixedColours)
{
    // With no skin set, the menu colours must still be the fixed ones, which shows they never come
    // from a skin.
    lnf.setSkin (nullptr);
    const auto image = test::render (120, 80, [&] (juce::Graphics& g) { lnf.drawPopupMenuBackground (g, 120, 80); });
    EXPECT_LE (test::colourDistance (pixel (image, 60, 40), juce::Colour (0xFF1B1F22)), 1);
    EXPECT_LE (test::colourDistance (pixel (image, 0, 40), juce::Colour (0xFF3A4247)), 1);
    EXPECT_LE (test::colourDistance (pixel (image, 60, 79), juce::Colour (0xFF3A4247)), 1);
    // Outside the rounded outline the corners are the menu's own colour, never left unpainted.
    for (const auto& corner :
         { juce::Point<int> (0, 0), juce::Point<int> (119, 0), juce::Point<int> (0, 79), juce::Point<int> (119, 79) })
        EXPECT_LE (test::colourDistance (pixel (image, corner.x, corner.y), juce::Colour (0xFF1B1F22)), 1)
            << corner.toString();
}

TEST_F (LookAndFeelFrame, WithoutASkinControlsDrawNothingAndLabelsFallBack)
{
    lnf.setSkin (nullptr);

    auto button = makeButton ("moduleBypassButton", 60, 22, true, "EQ");
    auto normal = makeButton ("", 60, 22, true, "Init");
    juce::ToggleButton toggle ("ON");
    toggle.setSize (60, 22);
    toggle.setToggleState (true, juce::dontSendNotification);
    juce::ComboBox box;
    box.setSize (60, 22);
    juce::Slider knob;
    knob.getProperties().set (knobArtworkFlag, knobArtwork::artwork);

    // The rotary slider uses the artwork knob style, so the null-skin case also covers knob
    // drawing.
    const std::function<void (juce::Graphics&)> draws[] = {
        [&] (juce::Graphics& g) { lnf.drawButtonBackground (g, *button, juce::Colours::red, true, true); },
        [&] (juce::Graphics& g) { lnf.drawButtonText (g, *button, false, false); },
        [&] (juce::Graphics& g) { lnf.drawButtonText (g, *normal, false, false); },
        [&] (juce::Graphics& g) { lnf.drawToggleButton (g, toggle, false, false); },
        [&] (juce::Graphics& g) { lnf.drawComboBox (g, 60, 22, false, 0, 0, 60, 22, box); },
        [&] (juce::Graphics& g) { lnf.drawRotarySlider (g, 0, 0, 60, 22, 0.5f, 3.77f, 8.79f, knob); },
    };
    // With no skin, all six draw calls must leave the image fully transparent.
    for (const auto& draw : draws)
        EXPECT_TRUE (test::isFullyTransparent (test::render (60, 22, draw)));

    // A caption label falls back to plain text: no chip behind it.
    juce::Label label ({}, "GAIN");
    label.setSize (80, 18);
    label.setLookAndFeel (&lnf); // its colours come from the look-and-feel's table
    label.getProperties().set (onArtworkFlag, true);
    const auto image = test::render (80, 18, [&] (juce::Graphics& g) { lnf.drawLabel (g, label); });
    EXPECT_FALSE (test::isFullyTransparent (image));
    // The label has onArtworkFlag set, yet no chip fill may appear while there is no skin.
    EXPECT_FALSE (test::centroidOf (image, skin.chipFill, 2).has_value());
    EXPECT_TRUE (allInkIs (image, skin.textSecondary)); // the colour the last skin left in the table
}

TEST_F (LookAndFeelFrame, CaptionLabelsAreChipsWhateverTheFlagSays)
{
    // True and false both give a chip. For this flag, having the property counts, not its value,
    // unlike centredButtonTextFlag.
    for (const auto& flag : { juce::var (true), juce::var (false) })
    {
        juce::Label label ({}, "GAIN");
        label.setSize (80, 18);
        label.setJustificationType (juce::Justification::centred);
        label.getProperties().set (onArtworkFlag, flag);
        const auto image = test::render (80, 18, [&] (juce::Graphics& g) { lnf.drawLabel (g, label); });
        // The chip is the text width plus 18, centred on x = 40 of the 80-wide label. The first
        // column is rounded up, so 2 pixels inside must be chip fill and 2 pixels outside must be
        // empty.
        const auto chipLeft =
            (int) std::ceil (40.0f - (compat::stringWidth (lnf.getLabelFont (label), "GAIN") + 18.0f) / 2.0f);
        EXPECT_LE (test::colourDistance (pixel (image, chipLeft + 2, 9), skin.chipFill), 2);
        EXPECT_EQ (pixel (image, chipLeft - 2, 9).getAlpha(), 0);
    }

    // Without the property, the framework's label: text only, in the table's label colour.
    juce::Label plain ({}, "GAIN");
    plain.setSize (80, 18);
    // The look-and-feel must be installed so the framework's label drawing reads the text colour
    // from its table.
    plain.setLookAndFeel (&lnf);
    const auto image = test::render (80, 18, [&] (juce::Graphics& g) { lnf.drawLabel (g, plain); });
    EXPECT_FALSE (test::centroidOf (image, skin.chipFill, 2).has_value());
    EXPECT_TRUE (allInkIs (image, skin.textSecondary));
}
