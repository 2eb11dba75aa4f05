#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace transportKey
{
// Where the key photograph goes inside a button of the given size: the whole button, or when
// pressed 1 pixel in from every side and 1 pixel lower, so the key seems pushed in.
juce::Rectangle<int> imageArea (int width, int height, bool down);

// The image scaled up or down to fit inside area with its aspect ratio kept, centred; empty when
// either the area or the image is.
juce::Rectangle<float> fittedImageBounds (juce::Rectangle<int> area, int imageWidth, int imageHeight);

// Full opacity under the mouse, slightly dimmed at rest and a little more while pressed.
float opacity (bool highlighted, bool down);
} // namespace transportKey

// The tape transport key, drawn only from its photographs: the off key, or the lit one while the
// button is toggled on. Clicking toggles it.
class HardwareTransportButton : public juce::Button
{
public:
    // The embedded off and on photographs.
    HardwareTransportButton();
    // Other photographs; an invalid on image shows the off one, and with no valid off image the
    // button draws nothing but still clicks and toggles.
    HardwareTransportButton (juce::Image offImage, juce::Image onImage);
    ~HardwareTransportButton() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    juce::Image offImage;
    juce::Image onImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HardwareTransportButton)
};
