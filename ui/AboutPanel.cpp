#include "AboutPanel.h"

#include "LookAndFeel.h"
#include "compat/JuceCompat.h"

namespace
{
const juce::String website { JucePlugin_ManufacturerWebsite };
const juce::String maker { JucePlugin_Manufacturer };

const juce::Colour background { 0xff1b1f22 };
const juce::Colour titleText { 0xfff1f3f4 };
const juce::Colour bodyText { 0xffd8dcdf };
} // namespace

AboutPanelLayout aboutPanelLayout (int width, int height)
{
    juce::Rectangle<int> area { 22, 22, std::max (width - 44, 0), std::max (height - 44, 0) };

    AboutPanelLayout layout;
    layout.title = area.removeFromTop (34);
    const auto closeStrip = area.removeFromBottom (30);
    layout.close = { closeStrip.getX() + (closeStrip.getWidth() - 112) / 2,
                     closeStrip.getY() + (closeStrip.getHeight() - 30) / 2, 112, 30 };
    layout.credit = area.removeFromBottom (28);
    layout.info = area.reduced (4, 6);
    return layout;
}

juce::String aboutInfoText()
{
    return website + "\n\nVersion " + JucePlugin_VersionString;
}

AboutPanel::AboutPanel()
    : titleLink ("TARVEL", juce::URL (website)),
      creditLink ("Designed by " + maker, juce::URL (website)),
      closeButton ("Close")
{
    setOpaque (true);

    titleLink.setFont (compat::makeFont (22.0f, juce::Font::bold), false, juce::Justification::centred);
    titleLink.setColour (juce::HyperlinkButton::textColourId, titleText);
    titleLink.setTooltip ("Open the " + maker + " website (" + website + ") in your browser");
    addAndMakeVisible (titleLink);

    infoLabel.setText (aboutInfoText(), juce::dontSendNotification);
    infoLabel.setJustificationType (juce::Justification::centred);
    infoLabel.setFont (compat::makeFont (13.5f));
    infoLabel.setColour (juce::Label::textColourId, bodyText);
    addAndMakeVisible (infoLabel);

    creditLink.setFont (compat::makeFont (13.5f, juce::Font::bold), false, juce::Justification::centred);
    creditLink.setColour (juce::HyperlinkButton::textColourId, bodyText);
    creditLink.setTooltip ("Tarvel is made by " + maker + ": open their website in your browser");
    addAndMakeVisible (creditLink);

    // A lone button under centred text reads better with its caption centred too.
    closeButton.getProperties().set (centredButtonTextFlag, true);
    closeButton.onClick = [this] { onCloseClicked(); };
    addAndMakeVisible (closeButton);
}

AboutPanel::~AboutPanel() = default;

void AboutPanel::setAccent (juce::Colour accent)
{
    accentColour = accent;
    closeButton.setColour (juce::TextButton::buttonColourId, accent.darker (0.2f));
    closeButton.setColour (juce::TextButton::buttonOnColourId, accent);
    titleLink.setColour (juce::HyperlinkButton::textColourId, accent.brighter (0.18f));
    creditLink.setColour (juce::HyperlinkButton::textColourId, accent.brighter (0.18f));
    repaint();
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
    g.setColour (accentColour);
    g.drawRoundedRectangle ({ 1.0f, 1.0f, static_cast<float> (std::max (getWidth() - 2, 0)),
                              static_cast<float> (std::max (getHeight() - 2, 0)) },
                            8.0f, 2.0f);
}

void AboutPanel::resized()
{
    const auto layout = aboutPanelLayout (getWidth(), getHeight());
    titleLink.setBounds (layout.title);
    infoLabel.setBounds (layout.info);
    creditLink.setBounds (layout.credit);
    closeButton.setBounds (layout.close);
}

void AboutPanel::onCloseClicked()
{
    if (onClose)
        onClose();
}
