/*
 * Builds the about panel: a title link, an info label, a credit link and a close button on a dark
 * rounded frame. about::panelLayout derives every rectangle and font height from the panel's size
 * by a single scale factor against a 350 × 205 design size, and resized applies that layout.
 * setAccent recolours the button, the links and the frame, and the close button forwards to the
 * onClose callback.
 */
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

const juce::Point<float> designSize { 350.0f, 205.0f };
// What the window's look-and-feel gives a label as tall as the info text at the design size, so
// the panel looks there as it always has.
constexpr float infoDesignFontHeight = 11.5f * 1.55f;
} // namespace

namespace about
{
AboutPanelLayout panelLayout (int width, int height)
{
    // The smaller ratio keeps the layout inside both dimensions; for example, 700 × 410 gives k =
    // 2 and an inset of 44.
    const auto k = std::min ((float) width / designSize.x, (float) height / designSize.y);
    const auto scaled = [k] (float designValue) { return juce::roundToInt (designValue * k); };

    const auto inset = scaled (22.0f);
    // Clamped at zero so a panel narrower or shorter than twice the inset still yields a valid
    // rectangle.
    juce::Rectangle<int> area { inset, inset, std::max (width - 2 * inset, 0), std::max (height - 2 * inset, 0) };

    // Slices from the outside in: title at the top, close strip at the bottom, credit above it,
    // and info from what is left. At k = 1 the info area is 306 × 69 before reduction, 298 × 57
    // after.
    AboutPanelLayout layout;
    layout.title = area.removeFromTop (scaled (34.0f));
    const auto closeWidth = scaled (112.0f), closeHeight = scaled (30.0f);
    const auto closeStrip = area.removeFromBottom (closeHeight);
    // The button is centred within its strip.
    layout.close = { closeStrip.getX() + (closeStrip.getWidth() - closeWidth) / 2,
                     closeStrip.getY() + (closeStrip.getHeight() - closeHeight) / 2, closeWidth, closeHeight };
    layout.credit = area.removeFromBottom (scaled (28.0f));
    layout.info = area.reduced (scaled (4.0f), scaled (6.0f));

    // A font needs some height even in a panel too small to show it.
    const auto fontHeight = [k] (float designHeight) { return std::max (designHeight * k, 1.0f); };
    layout.titleFontHeight = fontHeight (22.0f);
    layout.infoFontHeight = fontHeight (infoDesignFontHeight);
    layout.creditFontHeight = fontHeight (13.5f);
    return layout;
}

juce::String infoText()
{
    // The version comes from the JucePlugin_VersionString build macro.
    return website + "\n\nVersion " + JucePlugin_VersionString;
}
} // namespace about

AboutPanel::AboutPanel()
    : titleLink ("TARVEL", juce::URL (website)),
      creditLink ("Designed by " + maker, juce::URL (website)),
      closeButton ("Close")
{
    // paint fills every pixel, so the component can be marked opaque.
    setOpaque (true);

    titleLink.setColour (juce::HyperlinkButton::textColourId, titleText);
    titleLink.setTooltip ("Open the " + maker + " website (" + website + ") in your browser");
    addAndMakeVisible (titleLink);

    infoLabel.setText (about::infoText(), juce::dontSendNotification);
    infoLabel.setJustificationType (juce::Justification::centred);
    infoLabel.setColour (juce::Label::textColourId, bodyText);
    infoLabel.setLookAndFeel (&infoLook);
    addAndMakeVisible (infoLabel);

    creditLink.setColour (juce::HyperlinkButton::textColourId, bodyText);
    creditLink.setTooltip ("Tarvel is made by " + maker + ": open their website in your browser");
    addAndMakeVisible (creditLink);

    // A lone button under centred text reads better with its caption centred too.
    closeButton.getProperties().set (centredButtonTextFlag, true);
    closeButton.onClick = [this] { onCloseClicked(); };
    addAndMakeVisible (closeButton);
}

AboutPanel::~AboutPanel()
{
    // Detaches the label from infoLook before that member is destroyed, since JUCE asserts if a
    // look-and-feel in use is deleted.
    infoLabel.setLookAndFeel (nullptr);
}

void AboutPanel::setAccent (juce::Colour accent)
{
    // Stored for paint, which draws the frame in this colour.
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
    // Inset by 1 px so the 2 px stroke stays inside the bounds; the max keeps a tiny panel from
    // getting a negative size.
    g.drawRoundedRectangle ({ 1.0f, 1.0f, static_cast<float> (std::max (getWidth() - 2, 0)),
                              static_cast<float> (std::max (getHeight() - 2, 0)) },
                            8.0f, 2.0f);
}

void AboutPanel::resized()
{
    const auto layout = about::panelLayout (getWidth(), getHeight());
    // The false keeps the given font height instead of fitting it to the button's height.
    titleLink.setFont (compat::makeFont (layout.titleFontHeight, juce::Font::bold), false,
                       juce::Justification::centred);
    infoLabel.setFont (compat::makeFont (layout.infoFontHeight));
    creditLink.setFont (compat::makeFont (layout.creditFontHeight, juce::Font::bold), false,
                        juce::Justification::centred);
    titleLink.setBounds (layout.title);
    infoLabel.setBounds (layout.info);
    creditLink.setBounds (layout.credit);
    closeButton.setBounds (layout.close);
}

void AboutPanel::onCloseClicked()
{
    // onClose may be unset, in which case the click does nothing.
    if (onClose)
        onClose();
}
