/*
 * Tests the tape transport key, HardwareTransportButton, and the transportKey helpers that place
 * and dim its photograph. The geometry test calls imageArea, fittedImageBounds and opacity
 * directly with worked numbers. The pixel tests render the button through paintIn, which sets a
 * button state first, and compare it with the embedded photographs or with flat-coloured images of
 * the same 3:1 shape. Clicks go through click, which hands a press and a release to the component.
 * The contact sheet writes a PNG for a person to inspect and also checks it against a drawing made
 * without the button.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "HardwareTransportButton.h"
#include "RenderTestHelpers.h"
#include "Skin.h"

// The tape transport key: where its photograph lands, how dim it is, which photograph it shows,
// and that a click toggles it.

namespace
{
// The size the key photographs are drawn at, and the button's size in the tape card.
constexpr int photoWidth = 2172, photoHeight = 724;

// Renders a flat-colour image; the tests use 30 x 10, the same 3:1 shape as the photographs, so
// the fitted rectangles come out as they do for the real ones.
juce::Image solidImage (int width, int height, juce::Colour colour)
{
    return test::render (width, height, [&] (juce::Graphics& g) { g.fillAll (colour); });
}

juce::Image paintIn (juce::Button& button, juce::Button::ButtonState state)
{
    button.setState (state);
    return test::renderComponent (button);
}

// A press and release inside the button, as the framework delivers them to it.
void click (juce::Button& button)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // One event serves both press and release: the left button at the centre, default pen values,
    // the button as both event and originating component, and a single click.
    const juce::MouseEvent event { source,
                                   centre,
                                   juce::ModifierKeys::leftButtonModifier,
                                   juce::MouseInputSource::defaultPressure,
                                   juce::MouseInputSource::defaultOrientation,
                                   juce::MouseInputSource::defaultRotation,
                                   juce::MouseInputSource::defaultTiltX,
                                   juce::MouseInputSource::defaultTiltY,
                                   &button,
                                   &button,
                                   now,
                                   centre,
                                   now,
                                   1,
                                   false };
    // Button's handlers are protected; the component's are the public face the framework calls.
    auto& component = static_cast<juce::Component&> (button);
    component.mouseDown (event);
    component.mouseUp (event);
}
} // namespace

TEST (TransportGeometry, ImageAreaFitAndOpacityFollowThePress)
{
    struct Case
    {
        const char* name;
        int width, height;
        bool highlighted, down;
        juce::Rectangle<int> area;
        juce::Rectangle<float> image;
        float opacity;
    };
    // At 159 x 50 the 3:1 photograph fills the height and is 150 wide, centred at x = (159 - 150)
    // / 2 = 4.5. Pressed, the area shrinks to (1, 2, 157, 48), which gives 144 x 48 at x = 1 +
    // (157 - 144) / 2 = 7.5. At 60 x 100 the width limits the photograph to 60 x 20 at y = 40.
    // Opacity is 0.96 at rest, 1 when hovered, and 0.9 whenever the key is down, hovered or not.
    const Case cases[] = {
        { "at rest", 159, 50, false, false, { 0, 0, 159, 50 }, { 4.5f, 0.0f, 150.0f, 50.0f }, 0.96f },
        { "hovered", 159, 50, true, false, { 0, 0, 159, 50 }, { 4.5f, 0.0f, 150.0f, 50.0f }, 1.0f },
        { "pressed", 159, 50, false, true, { 1, 2, 157, 48 }, { 7.5f, 2.0f, 144.0f, 48.0f }, 0.9f },
        { "pressed while hovered", 159, 50, true, true, { 1, 2, 157, 48 }, { 7.5f, 2.0f, 144.0f, 48.0f }, 0.9f },
        { "scaled up to the editor's largest size",
          318,
          100,
          false,
          false,
          { 0, 0, 318, 100 },
          { 9.0f, 0.0f, 300.0f, 100.0f },
          0.96f },
        { "narrow and tall fits the width",
          60,
          100,
          false,
          false,
          { 0, 0, 60, 100 },
          { 0.0f, 40.0f, 60.0f, 20.0f },
          0.96f },
        { "narrower than 2 pressed", 1, 50, false, true, { 1, 2, 0, 48 }, {}, 0.9f },
        { "lower than 2 pressed", 159, 1, true, true, { 1, 2, 157, 0 }, {}, 0.9f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto area = transportKey::imageArea (c.width, c.height, c.down);
        EXPECT_EQ (area, c.area);
        // In the last two cases the pressed area has no width or no height (1 - 2 ends up 0), and
        // the expected fitted bounds are the empty rectangle.
        const auto image = transportKey::fittedImageBounds (area, photoWidth, photoHeight);
        EXPECT_NEAR (image.getX(), c.image.getX(), 1e-4f);
        EXPECT_NEAR (image.getY(), c.image.getY(), 1e-4f);
        EXPECT_NEAR (image.getWidth(), c.image.getWidth(), 1e-4f);
        EXPECT_NEAR (image.getHeight(), c.image.getHeight(), 1e-4f);
        EXPECT_FLOAT_EQ (transportKey::opacity (c.highlighted, c.down), c.opacity);
    }

    // A photograph with no pixels fits to an empty rectangle, so nothing can be drawn from it.
    EXPECT_TRUE (transportKey::fittedImageBounds ({ 0, 0, 159, 50 }, 0, 0).isEmpty());
}

TEST (HardwareTransportButton, IsNamedAndTogglesOnEveryClick)
{
    HardwareTransportButton button;
    EXPECT_EQ (button.getName(), "Tape Start Stop");
    EXPECT_EQ (button.getButtonText(), "Tape Start Stop");

    button.setBounds (0, 0, 159, 50);
    button.setVisible (true);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    // Each click must flip the toggle state and call onClick once, so two clicks bring it back to
    // off with a count of 2.
    click (button);
    EXPECT_TRUE (button.getToggleState());
    click (button);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_EQ (clicks, 2);
}

TEST (HardwareTransportButton, DrawsTheEmbeddedPhotographOfItsStateFittedAndDimmed)
{
    // Decoded apart from the button; both photographs must be 2172 x 724 for the expected
    // rectangles below to hold.
    const auto off = juce::ImageCache::getFromMemory (BinaryData::transport_start_stop_off_v2_png,
                                                      BinaryData::transport_start_stop_off_v2_pngSize);
    const auto on = juce::ImageCache::getFromMemory (BinaryData::transport_start_stop_on_v2_png,
                                                     BinaryData::transport_start_stop_on_v2_pngSize);
    ASSERT_EQ (off.getBounds(), juce::Rectangle<int> (0, 0, photoWidth, photoHeight));
    ASSERT_EQ (on.getBounds(), off.getBounds());

    // What the button should show, drawn independently of it.
    const auto expected = [] (const juce::Image& photo, juce::Rectangle<float> where, float opacity) {
        return test::render (159, 50, [&] (juce::Graphics& g) {
            g.setOpacity (opacity);
            g.drawImage (photo, where);
        });
    };

    HardwareTransportButton button;
    button.setSize (159, 50);

    EXPECT_TRUE (test::imagesMatch (paintIn (button, juce::Button::buttonNormal),
                                    expected (off, { 4.5f, 0.0f, 150.0f, 50.0f }, 0.96f)));
    EXPECT_TRUE (test::imagesMatch (paintIn (button, juce::Button::buttonOver),
                                    expected (off, { 4.5f, 0.0f, 150.0f, 50.0f }, 1.0f)));

    // Toggled on without notification; only the photograph changes, while the fitted rectangle and
    // the opacity still follow the press.
    button.setToggleState (true, juce::dontSendNotification);
    const auto onAtRest = paintIn (button, juce::Button::buttonNormal);
    EXPECT_TRUE (test::imagesMatch (onAtRest, expected (on, { 4.5f, 0.0f, 150.0f, 50.0f }, 0.96f)));
    // The on picture must not also pass as the off one when imagesMatch is given 8 as its extra
    // argument, so a button that ignored its toggle state would fail.
    EXPECT_FALSE (test::imagesMatch (onAtRest, expected (off, { 4.5f, 0.0f, 150.0f, 50.0f }, 0.96f), 8));
    EXPECT_TRUE (test::imagesMatch (paintIn (button, juce::Button::buttonDown),
                                    expected (on, { 7.5f, 2.0f, 144.0f, 48.0f }, 0.9f)));
}

TEST (HardwareTransportButton, OpacityAndPressedAreaShowInThePixels)
{
    const auto red = juce::Colour (0xffff0000);
    // Only an off image is given; red at full alpha lets the opacity be read straight from a
    // pixel's alpha.
    HardwareTransportButton button { solidImage (30, 10, red), {} };
    button.setSize (159, 50);

    struct Case
    {
        juce::Button::ButtonState state;
        int alpha;
        juce::Rectangle<int> fullyCovered;
    };
    // Alpha is opacity times 255: 0.96 gives 244.8, about 245, and 0.9 gives 229.5, about 230. At
    // rest the photograph spans x 4.5 to 154.5, so whole pixels run from 5 to 154, a width of 149.
    // Pressed, it spans 7.5 to 151.5 and rows 2 to 50, which gives (8, 2, 143, 48).
    const Case cases[] = {
        { juce::Button::buttonNormal, 245, { 5, 0, 149, 50 } },
        { juce::Button::buttonOver, 255, { 5, 0, 149, 50 } },
        { juce::Button::buttonDown, 230, { 8, 2, 143, 48 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (static_cast<int> (c.state));
        const auto image = paintIn (button, c.state);
        EXPECT_NEAR (image.getPixelAt (79, 25).getAlpha(), c.alpha, 1);
        // Whole pixels are solid; the half-covered columns at either side are fainter.
        const auto solid = test::inkBounds (image, c.alpha - 2);
        EXPECT_EQ (solid, c.fullyCovered);
        // Counting any ink at all adds the two half-covered edge columns, for example 4 and 154 at
        // rest, so the width grows by exactly 2.
        EXPECT_EQ (test::inkBounds (image).getWidth(), c.fullyCovered.getWidth() + 2);
    }
}

TEST (HardwareTransportButton, FallsBackToTheOffImageAndDrawsNothingWithoutOne)
{
    const auto red = juce::Colour (0xffff0000);
    const auto green = juce::Colour (0xff00ff00);

    // The constructor takes the off picture first and the on picture second; toggled on, the
    // button draws the green one.
    HardwareTransportButton both { solidImage (30, 10, red), solidImage (30, 10, green) };
    both.setSize (159, 50);
    both.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (paintIn (both, juce::Button::buttonOver).getPixelAt (79, 25), green);

    HardwareTransportButton offOnly { solidImage (30, 10, red), {} };
    offOnly.setSize (159, 50);
    offOnly.setToggleState (true, juce::dontSendNotification);
    // With no on picture, a toggled-on button shows the off picture rather than nothing.
    EXPECT_EQ (paintIn (offOnly, juce::Button::buttonOver).getPixelAt (79, 25), red);

    HardwareTransportButton none { {}, {} };
    none.setBounds (0, 0, 159, 50);
    none.setVisible (true);
    for (const auto on : { false, true })
    {
        none.setToggleState (on, juce::dontSendNotification);
        for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
            EXPECT_TRUE (test::isFullyTransparent (paintIn (none, state)));
    }

    // Without pictures it still works as a switch.
    none.setState (juce::Button::buttonNormal);
    // Back to a normal, untoggled state, so the click's outcome does not depend on the loop above.
    none.setToggleState (false, juce::dontSendNotification);
    click (none);
    EXPECT_TRUE (none.getToggleState());
}

TEST (HardwareTransportButton, TooNarrowToPressDrawsNothing)
{
    HardwareTransportButton button { solidImage (30, 10, juce::Colours::red), {} };
    // At width 1 the pressed area has no width, so nothing is drawn; released, the 1-pixel width
    // still fits a photograph 1 x 1/3 high, which leaves faint ink.
    button.setSize (1, 50);
    EXPECT_TRUE (test::isFullyTransparent (paintIn (button, juce::Button::buttonDown)));
    EXPECT_FALSE (test::isFullyTransparent (paintIn (button, juce::Button::buttonNormal)));
}

// Off, on and pressed keys on the skin's plate, at the tape card's size and half as large again,
// each photograph in the rectangle its size and press give it; written for a person to look at.
TEST (HardwareTransportButton, ContactSheet)
{
    // The first skin supplies the plate texture; when it has none, a flat colour is painted
    // instead.
    const auto& skin = allSkins().front();
    const auto off = juce::ImageCache::getFromMemory (BinaryData::transport_start_stop_off_v2_png,
                                                      BinaryData::transport_start_stop_off_v2_pngSize);
    const auto on = juce::ImageCache::getFromMemory (BinaryData::transport_start_stop_on_v2_png,
                                                     BinaryData::transport_start_stop_on_v2_pngSize);
    const int gap = 12;

    struct Key
    {
        bool on;
        juce::Button::ButtonState state;
        float opacity;
    };
    // Off at rest, off pressed, on at rest and on hovered, each with the opacity that state should
    // be drawn at.
    const Key keys[] = { { false, juce::Button::buttonNormal, 0.96f },
                         { false, juce::Button::buttonDown, 0.9f },
                         { true, juce::Button::buttonNormal, 0.96f },
                         { true, juce::Button::buttonOver, 1.0f } };

    // The plate with one picture per key, drawn by `drawKey` at each key's place.
    const auto sheet = [&] (int w, int h, const std::function<void (juce::Graphics&, const Key&)>& drawKey) {
        // Four keys with a 12-pixel gap before, between and after them, and a gap above and below;
        // at 159 x 50 the sheet is 12 + 4 * 171 = 696 by 74.
        return test::render (gap + 4 * (w + gap), h + 2 * gap, [&] (juce::Graphics& g) {
            if (skin.texture.isValid())
                g.drawImage (skin.texture, g.getClipBounds().toFloat(), juce::RectanglePlacement::fillDestination);
            else
                g.fillAll (juce::Colour (0xff2a2e31));

            for (int i = 0; i < 4; ++i)
            {
                // Saving and restoring the state stops each key's origin shift from adding to the
                // next one's.
                juce::Graphics::ScopedSaveState saved (g);
                g.setOrigin (gap + i * (w + gap), gap);
                drawKey (g, keys[i]);
            }
        });
    };

    // At 1.5 times, 238 x 75 fits a 225 x 75 photograph at x = (238 - 225) / 2 = 6.5; pressed, the
    // area (1, 2, 236, 73) fits 219 x 73 at x = 1 + 8.5 = 9.5.
    const struct
    {
        int width, height;
        juce::Rectangle<float> released, pressed;
        const char* file;
    } sizes[] = {
        { 159, 50, { 4.5f, 0.0f, 150.0f, 50.0f }, { 7.5f, 2.0f, 144.0f, 48.0f }, "transport-button.png" },
        { 238, 75, { 6.5f, 0.0f, 225.0f, 75.0f }, { 9.5f, 2.0f, 219.0f, 73.0f }, "transport-button-1.5x.png" },
    };
    const auto outputs = juce::File (TARVEL_TEST_OUTPUT_DIR);
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.file);
        const auto drawn = sheet (size.width, size.height, [&] (juce::Graphics& g, const Key& key) {
            // A new default-built button for each key, so it draws the embedded photographs;
            // paintEntireComponent draws at the origin set for that key.
            HardwareTransportButton button;
            button.setSize (size.width, size.height);
            button.setToggleState (key.on, juce::dontSendNotification);
            button.setState (key.state);
            button.paintEntireComponent (g, true);
        });
        // The sheet is written before it is compared, so the picture is there to look at even when
        // the match fails.
        test::writePng (drawn, outputs, size.file);

        // The expected sheet draws the photographs straight onto the same plate, with no button
        // involved.
        const auto expected = sheet (size.width, size.height, [&] (juce::Graphics& g, const Key& key) {
            g.setOpacity (key.opacity);
            g.drawImage (key.on ? on : off, key.state == juce::Button::buttonDown ? size.pressed : size.released);
        });
        EXPECT_TRUE (test::imagesMatch (drawn, expected, 1));
    }
}
