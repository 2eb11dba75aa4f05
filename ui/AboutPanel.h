#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

// Where the about panel's children go in a panel of the given size, and the heights of their
// fonts. The panel is designed at 350 x 205; a panel of another size gets every strip, margin
// and font scaled by the smaller of its two ratios to that, so that its text fits it.
struct AboutPanelLayout
{
    juce::Rectangle<int> title;
    juce::Rectangle<int> info;
    juce::Rectangle<int> credit;
    juce::Rectangle<int> close;
    float titleFontHeight;
    float infoFontHeight;
    float creditFontHeight;
};

namespace about
{
AboutPanelLayout panelLayout (int width, int height);

// The info label's text: the maker's web address, a blank line and the version of this build.
juce::String infoText();
} // namespace about

// The overlay naming the product, its maker and its version, with a Close button. Its owner
// decides what closing means through onClose.
class AboutPanel : public juce::Component
{
public:
    AboutPanel();
    ~AboutPanel() override;

    // Outline in the accent, Close in a darker and links in a lighter shade of it.
    void setAccent (juce::Colour accent);

    void paint (juce::Graphics&) override;
    void resized() override;

    std::function<void()> onClose;
    juce::Colour accentColour { 0xffff8a24 };
    juce::HyperlinkButton titleLink;
    juce::Label infoLabel;
    juce::HyperlinkButton creditLink;
    juce::TextButton closeButton;

private:
    void onCloseClicked();

    // The info lines keep the font the panel gives them, whatever the window's look-and-feel
    // would choose for a label of their height.
    juce::LookAndFeel_V4 infoLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
