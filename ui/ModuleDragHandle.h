#pragma once

#include "PluginEditor.h"

// The grip at the top right of a module card. Pressing it starts a drag of its module's card;
// the editor keeps the drag state, shows where the card would land and moves the module on
// release. It shows the card's 1-based slot number beside a grid of dots.
class TarvelAudioProcessorEditor::ModuleDragHandle : public juce::Component, public juce::SettableTooltipClient
{
public:
    ModuleDragHandle (TarvelAudioProcessorEditor& editor, ModuleId module);
    ~ModuleDragHandle() override = default;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Set by every layout.
    int slotNumber = 1;

private:
    TarvelAudioProcessorEditor& owner;
    const ModuleId moduleId;

    juce::Point<float> positionInEditor (const juce::MouseEvent& e) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModuleDragHandle)
};
