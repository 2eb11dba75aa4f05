#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Skin.h"

// The small panel over the XY pad's top-left corner: the caption "XYPAD" and the roll's three
// toggles. The editor binds the buttons to "rollPitchMode", "rollReverse" and "rollBypass".
class XYPadControlPanel : public juce::Component
{
public:
    XYPadControlPanel();
    ~XYPadControlPanel() override;

    // Stores the skin and repaints; with no skin the panel draws no background or caption.
    void setSkin (const Skin* newSkin);

    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::TextButton rollRiseButton { "RISE" }, rollReverseButton { "REVERSE" }, rollBypassButton { "BYPASS" };

private:
    const Skin* skin = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPadControlPanel)
};
