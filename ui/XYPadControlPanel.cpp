/*
 * Lays out three toggle buttons over a rounded chip that carries the caption "XYPAD". The
 * constructor makes each button latch on click and flags its text as centred. setSkin stores the
 * skin pointer that paint reads, and paint draws nothing until a skin is set. resized takes every
 * area from xyPadGeometry::panelLayout, so the layout can be checked without a component.
 */
#include "XYPadControlPanel.h"

#include "LookAndFeel.h"
#include "XYPadGeometry.h"
#include "compat/JuceCompat.h"

XYPadControlPanel::XYPadControlPanel()
{
    for (auto* button : { &rollRiseButton, &rollReverseButton, &rollBypassButton })
    {
        button->setClickingTogglesState (true);
        button->getProperties().set (centredButtonTextFlag, true);
        addAndMakeVisible (*button);
    }

    // Drawn in the bypass style, without the modules' indicator light.
    rollBypassButton.setComponentID ("xyPadBypassButton");
    rollBypassButton.setTooltip ("Bypass the XYPAD roll stage");
}

XYPadControlPanel::~XYPadControlPanel() = default;

void XYPadControlPanel::setSkin (const Skin* newSkin)
{
    skin = newSkin;
    repaint();
}

void XYPadControlPanel::paint (juce::Graphics& g)
{
    if (skin == nullptr)
        return;

    const auto h = (float) getHeight();
    // Inset by half a pixel so the one-pixel outline falls on pixel centres instead of being
    // clipped at the edges.
    const auto box = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (skin->chipFill.withAlpha ((juce::uint8) 0xE6));
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (skin->accent.withAlpha ((juce::uint8) 0x61));
    g.drawRoundedRectangle (box, 6.0f, 1.0f);

    g.setColour (skin->chipText);
    // The caption scales with the panel's height: 9.5 points at 34 pixels high, 19 at 68.
    g.setFont (compat::makeFont (9.5f * h / 34.0f, juce::Font::bold));
    // This box runs from x 6 to 58, close to the caption area that panelLayout reserves at 6..60.
    g.drawText ("XYPAD", juce::Rectangle<float> { 6.0f, 0.0f, 52.0f, h }, juce::Justification::centred, false);
}

void XYPadControlPanel::resized()
{
    const auto layout = xyPadGeometry::panelLayout (getWidth(), getHeight());
    rollRiseButton.setBounds (layout.rise);
    rollReverseButton.setBounds (layout.reverse);
    rollBypassButton.setBounds (layout.bypass);
}
