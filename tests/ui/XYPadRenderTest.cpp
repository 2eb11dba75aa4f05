#include <gtest/gtest.h>

#include "LookAndFeel.h"
#include "PluginProcessor.h"
#include "RenderTestHelpers.h"
#include "SyntheticMouse.h"
#include "XYPad.h"
#include "XYPadControlPanel.h"
#include "XYPadGeometry.h"
#include "compat/JuceCompat.h"

// The pad drawn at the design size and at the smallest editor scale, free and held: checked by
// its pixels, and written out with its panel over the editor's background for a person to look at.

namespace
{
const Skin& concrete()
{
    return allSkins().front();
}

struct Size
{
    int width, height;
};
// The design size, and the editor at its smallest width of 720 (scale 0.8).
const Size padSizes[] = { { 871, 276 }, { 697, 221 } };

// The bottom of the editor at `scale`: the background texture, and the pad and its panel where
// the editor puts them, the panel's buttons bound to the parameters.
class PadScene : public juce::Component
{
public:
    PadScene (juce::AudioProcessorValueTreeState& state, float scale)
        : pad (state),
          rise (state, "rollPitchMode", panel.rollRiseButton),
          reverse (state, "rollReverse", panel.rollReverseButton),
          bypass (state, "rollBypass", panel.rollBypassButton)
    {
        setLookAndFeel (&lnf);
        const auto s = [scale] (float v) { return juce::roundToInt (v * scale); };
        top = s (369.0f);
        setSize (s (900.0f), s (672.0f) - top);
        pad.setBounds (s (15.0f), s (384.0f) - top, s (871.0f), s (276.0f));
        panel.setBounds (s (27.0f), s (394.0f) - top, s (310.0f), s (34.0f));
        pad.setSkin (&concrete());
        panel.setSkin (&concrete());
        addAndMakeVisible (pad);
        addAndMakeVisible (panel);
    }

    ~PadScene() override { setLookAndFeel (nullptr); }

    void paint (juce::Graphics& g) override
    {
        // The texture covers the whole editor window; this is its lower part.
        const auto& texture = concrete().texture;
        const auto ratio = (float) texture.getHeight() / (float) (getHeight() + top);
        g.drawImage (texture, 0, 0, getWidth(), getHeight(), 0, juce::roundToInt ((float) top * ratio),
                     texture.getWidth(), juce::roundToInt ((float) getHeight() * ratio));
    }

    TarvelLookAndFeel lnf;
    XYPad pad;
    XYPadControlPanel panel;

private:
    using Attachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    Attachment rise, reverse, bypass;
    int top = 0;
};

// Drawn over an opaque grey, so that the pad's faint colours keep their precision.
const juce::Colour base { 0xFF404448 };

juce::Image renderOverBase (juce::Component& pad)
{
    return test::render (pad.getWidth(), pad.getHeight(), [&] (juce::Graphics& g) {
        g.fillAll (base);
        pad.paintEntireComponent (g, true);
    });
}

juce::Colour pixelAt (const juce::Image& image, float x, float y)
{
    return image.getPixelAt ((int) x, (int) y);
}

// The information chip's pixels: the well-covered ones in its row, right of the middle.
juce::Rectangle<int> infoChipInk (const juce::Image& image, float unit)
{
    const auto top = (int) (8.0f * unit), bottom = (int) std::ceil (25.0f * unit);
    const auto middle = image.getWidth() / 2;
    return test::inkBounds (image, 100, [=] (int x, int y) { return x > middle && y >= top && y < bottom; });
}

void expectInfoChipFor (const juce::Image& image, const juce::String& text)
{
    SCOPED_TRACE (text);
    const auto w = (float) image.getWidth();
    const auto k = xyPadGeometry::sizeUnit (w);
    const auto chipWidth = compat::stringWidth (compat::makeFont (11.0f * k), text) + 18.0f * k;
    const auto ink = infoChipInk (image, k);
    EXPECT_NEAR ((float) ink.getRight(), w - 9.0f * k, 1.0f);
    EXPECT_NEAR ((float) ink.getX(), w - 9.0f * k - chipWidth, 1.0f);
    EXPECT_NEAR ((float) ink.getY(), 8.0f * k, 1.0f);
    EXPECT_NEAR ((float) ink.getBottom(), 25.0f * k, 1.0f);
}

void expectColourNear (juce::Colour actual, juce::Colour expected, const char* what)
{
    EXPECT_LE (test::colourDistance (actual, expected), 2)
        << what << ": 0x" << actual.toDisplayString (true) << " instead of 0x" << expected.toDisplayString (true);
}
} // namespace

TEST (XYPadRender, FreeAndHeldPadsAtTheDesignSizeAndTheSmallestScale)
{
    const auto& skin = concrete();
    for (const auto scale : { 1.0f, 0.8f })
    {
        TarvelAudioProcessor processor;
        PadScene scene { processor.apvts, scale };
        auto& pad = scene.pad;
        const auto w = (float) pad.getWidth();
        const auto playing = xyPadGeometry::playingHeight (w, (float) pad.getHeight());
        const auto size = juce::String (pad.getWidth()) + "x" + juce::String (pad.getHeight());
        SCOPED_TRACE (size.toStdString());
        const auto outputFolder = juce::File (TARVEL_TEST_OUTPUT_DIR);
        const auto quietRow = playing * 0.125f; // between the top and the first grid line

        // Free, following "1/4" halfway up: the third column in the plain cell colour.
        processor.apvts.getParameter ("rollLengthDiv")->setValueNotifyingHost (0.4f);
        processor.apvts.getParameter ("rollPitch")->setValueNotifyingHost (0.5f);
        pad.timerCallback();
        auto image = renderOverBase (pad);
        test::writePng (test::renderComponent (scene), outputFolder, "xypad-free-" + size + ".png");

        const auto background = base.overlaidWith (skin.padBackground);
        expectColourNear (pixelAt (image, w * 2.5f / 6.0f, quietRow), background.overlaidWith (skin.padCell),
                          "selected column");
        expectColourNear (pixelAt (image, w * 0.5f / 6.0f, quietRow), background, "first column");
        expectColourNear (pixelAt (image, w * 5.5f / 6.0f, quietRow + 30.0f), background, "last column");

        const auto free = xyPadGeometry::markerFor ({ 0.4f, 0.5f }, w, (float) pad.getHeight(), false);
        const auto freeFill = background.overlaidWith (skin.padCell).overlaidWith (skin.accent.withAlpha (0.34f));
        // Searched above the label strip, whose chip outlines blend into similar colours.
        const auto freeCentre =
            test::centroidOf (image.getClippedImage ({ 0, 0, pad.getWidth(), (int) playing }), freeFill, 3);
        ASSERT_TRUE (freeCentre);
        EXPECT_NEAR (freeCentre->x, free.centre.x, 0.75f);
        EXPECT_NEAR (freeCentre->y, free.centre.y, 0.75f);
        expectInfoChipFor (test::renderComponent (pad), "hold to roll  -  X length, Y pitch");

        // Held at 0.15 of the width, a quarter up: inside the first drawn column, but "1/2" is
        // selected and lit; REVERSE is on by default.
        pad.mouseDown (test::mouseEventAt (pad, { 0.15f * w, 0.75f * playing }));
        image = renderOverBase (pad);
        test::writePng (test::renderComponent (scene), outputFolder, "xypad-held-" + size + ".png");

        expectColourNear (pixelAt (image, w * 1.5f / 6.0f, quietRow),
                          background.overlaidWith (skin.accent.withAlpha ((juce::uint8) 0x33)), "held column");
        expectColourNear (pixelAt (image, w * 0.5f / 6.0f, quietRow), background, "first column while held");

        const auto held = xyPadGeometry::markerFor ({ 0.15f, 0.25f }, w, (float) pad.getHeight(), true);
        EXPECT_NEAR (held.radius, 9.0f * xyPadGeometry::sizeUnit (w), 1e-4f);
        const auto heldCentre = test::centroidOf (image, skin.accent, 2);
        ASSERT_TRUE (heldCentre);
        EXPECT_NEAR (heldCentre->x, held.centre.x, 0.75f);
        EXPECT_NEAR (heldCentre->y, held.centre.y, 0.75f);
        expectInfoChipFor (test::renderComponent (pad), "1/2   -3.0 st");

        pad.mouseUp (test::mouseEventAt (pad, { 0.15f * w, 0.75f * playing }));
    }
}

TEST (XYPadRender, DrawsNothingWithoutASkin)
{
    TarvelAudioProcessor processor;
    XYPad pad { processor.apvts };
    pad.setSize (871, 276);
    pad.mouseDown (test::mouseEventAt (pad, { 300.0f, 100.0f }));
    EXPECT_TRUE (test::isFullyTransparent (test::renderComponent (pad)));
    pad.mouseUp (test::mouseEventAt (pad, { 300.0f, 100.0f }));

    XYPadControlPanel panel;
    panel.setSize (310, 34);
    EXPECT_TRUE (test::isFullyTransparent (test::render (310, 34, [&] (juce::Graphics& g) { panel.paint (g); })));
}
