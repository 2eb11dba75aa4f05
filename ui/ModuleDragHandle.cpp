/*
 * Forwards the grip's mouse press, drag and release to the owning editor as the start, update and
 * end of a module drag, each carrying the pointer position in editor coordinates. The editor keeps
 * all drag state. The grip only paints a translucent chip in skin colours, showing the slot number
 * the layout assigned beside a two-by-three grid of dots, all sized from a 40-unit design width.
 */
#include "ModuleDragHandle.h"

#include "compat/JuceCompat.h"

TarvelAudioProcessorEditor::ModuleDragHandle::ModuleDragHandle (TarvelAudioProcessorEditor& editor, ModuleId module)
    : owner (editor),
      moduleId (module)
{}

juce::Point<float> TarvelAudioProcessorEditor::ModuleDragHandle::positionInEditor (const juce::MouseEvent& e) const
{
    // The editor checks positions against its own slot layout, so each point is given relative to
    // the editor rather than to the grip.
    return e.getEventRelativeTo (&owner).position;
}

void TarvelAudioProcessorEditor::ModuleDragHandle::mouseDown (const juce::MouseEvent& e)
{
    owner.beginModuleDrag (moduleId, positionInEditor (e));
}

void TarvelAudioProcessorEditor::ModuleDragHandle::mouseDrag (const juce::MouseEvent& e)
{
    owner.updateModuleDrag (positionInEditor (e));
}

void TarvelAudioProcessorEditor::ModuleDragHandle::mouseUp (const juce::MouseEvent& e)
{
    owner.finishModuleDrag (positionInEditor (e));
}

void TarvelAudioProcessorEditor::ModuleDragHandle::paint (juce::Graphics& g)
{
    const auto* skin = owner.currentSkin;
    // With no skin the grip draws nothing, just as the editor's own paint does.
    if (skin == nullptr)
        return;

    const auto body = getLocalBounds().toFloat().reduced (0.5f);
    g.setColour (skin->chipFill.withAlpha ((juce::uint8) 0xAD));
    g.fillRoundedRectangle (body, 4.0f);
    g.setColour (skin->accent.withAlpha ((juce::uint8) 0x3D));
    g.drawRoundedRectangle (body, 4.0f, 1.0f);

    // Sized on the grip's 40-unit design width, so it follows the window's scale.
    const auto unit = (float) getWidth() / 40.0f;
    g.setColour (skin->chipText);
    g.setFont (compat::makeFont (9.0f * unit, juce::Font::bold));
    g.drawText (juce::String (slotNumber),
                juce::Rectangle<int> (juce::roundToInt (2.0f * unit), 0, juce::roundToInt (12.0f * unit), getHeight()),
                juce::Justification::centred, false);

    // The dots sit at design x 20, 25 and 30 on rows y 4 and 10. At a width of 80 the unit is 2,
    // so the first dot is at (40, 8) with a diameter of 4.8.
    const auto dot = 2.4f * unit;
    for (const auto row : { 4.0f, 10.0f })
        for (const auto column : { 20.0f, 25.0f, 30.0f })
            g.fillEllipse (column * unit, row * unit, dot, dot);
}
