#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Skin.h"

// Component properties through which the editor asks for a presentation. Presence alone counts
// for the first two; "knobArtwork" is an integer, one of knobArtwork::Style; "centredButtonText"
// is read as a boolean.
inline const juce::Identifier bipolarFlag { "bipolarArc" };
inline const juce::Identifier onArtworkFlag { "onArtwork" };
inline const juce::Identifier knobArtworkFlag { "knobArtwork" };
inline const juce::Identifier centredButtonTextFlag { "centredButtonText" };

namespace knobArtwork
{
// How a knob is drawn: arcs around the knob artwork, or the hardware artwork turned with the
// value. Any other value, and a style whose image is missing, draws the knob from paths.
enum Style
{
    vector = 0,
    artwork = 1,
    hardware = 2
};
} // namespace knobArtwork

// Draws text centred in a small rounded chip sized to the text (in the font set on g), within
// area. Only the left flag of the justification matters: anything else centres the chip.
void drawTextOnChip (juce::Graphics& g, const Skin& skin, const juce::String& text, juce::Rectangle<int> area,
                     juce::Justification justification);

// The plug-in's style for every standard control, in the colours of the current skin. With no
// skin, buttons and choice boxes draw nothing and the rest fall back to the framework.
class TarvelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    TarvelLookAndFeel();
    ~TarvelLookAndFeel() override;

    // Sets the skin and, when it is not null, the colour IDs that controls read from the table.
    void setSkin (const Skin* newSkin);

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

private:
    struct ArtworkImage
    {
        juce::Image image;
        juce::Rectangle<int> sourceArea;
    };

    const Skin* skin = nullptr;
    ArtworkImage knobArt;
    ArtworkImage hardwareArt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelLookAndFeel)
};
