/*
 * Lets tests reach the editor's private controls, drag state and callbacks by name, through a
 * reference to one editor that the editor's friendship opens up. Each accessor returns the live
 * member, so a test that clicks, drags or reads through it acts on the very object the editor
 * uses. Nothing is copied or owned. An access object must not outlive its editor, and tests often
 * build one on the spot around *editor for a single call.
 */
#pragma once

#include "ModuleDragHandle.h"
#include "PluginEditor.h"

// The editor's private parts, reached by name from tests (the editor befriends this struct).
struct EditorTestAccess
{
    using Editor = TarvelAudioProcessorEditor;
    using Knob = Editor::Knob;

    explicit EditorTestAccess (Editor& e) : editor (e) {}

    // The index is cast to size_t and used without a bounds check, so it must lie within the
    // editor's knob list; the same holds for the ModuleId casts below.
    Knob& knob (int index) const { return *editor.knobs[(size_t) index]; }
    const std::vector<Knob*>& allKnobs() const { return editor.allKnobs; }
    Editor::ModuleDragHandle& dragHandle (ModuleId m) const { return *editor.moduleDragHandles[(size_t) m]; }
    juce::TextButton& moduleBypass (ModuleId m) const { return *editor.moduleBypassButtons[(size_t) m]; }

    XYPad& xyPad() const { return editor.xyPad; }
    XYPadControlPanel& xyPadPanel() const { return editor.xyPadPanel; }
    HardwareTransportButton& tapeTransport() const { return editor.tapeTransportButton; }
    juce::TextButton& tapeMasterBypass() const { return editor.tapeMasterBypassButton; }
    juce::ToggleButton& pingPong() const { return editor.pingPongButton; }
    juce::TextButton& filterSlope() const { return editor.filterSlopeButton; }
    juce::ComboBox& gateWaveform() const { return editor.gateWaveformBox; }
    juce::TextButton& chopperMode() const { return editor.chopperModeButton; }
    juce::ToggleButton& chopperStereo() const { return editor.chopperStereoButton; }
    juce::TextButton& chopperLink() const { return editor.chopperLinkButton; }
    juce::ComboBox& delayTimeDiv() const { return editor.delayTimeDivBox; }
    juce::ComboBox& delayCharacter() const { return editor.delayCharacterBox; }
    juce::ComboBox& reverbMode() const { return editor.reverbModeBox; }
    juce::ComboBox& reverbColour() const { return editor.reverbColourBox; }
    juce::TextButton& presetButton() const { return editor.presetButton; }
    juce::TextButton& resetFlow() const { return editor.resetFlowButton; }
    AboutPanel& aboutPanel() const { return editor.aboutPanel; }
    juce::TooltipWindow& tooltipWindow() const { return editor.tooltipWindow; }

    const Skin* currentSkin() const { return editor.currentSkin; }
    int dragFromSlot() const { return editor.dragFromSlot; }
    int dropSlot() const { return editor.dropSlot; }
    ModuleId draggedModule() const { return editor.draggedModule; }
    juce::Point<float> dragPosition() const { return editor.dragPosition; }

    bool wasLinked() const { return editor.wasLinked; }

    // The preset menu's result handler as a menu opened now would get it.
    std::function<void (int)> mainMenuHandler() const
    {
        // Lists the preset directory afresh and asks for the current preset on every call, so a
        // handler taken after a save or load reflects that change.
        return editor.mainMenuResultHandler (presetMenu::listPresets (PresetManager::getPresetDirectory()),
                                             editor.audioProcessor.presetManager.getCurrentPreset());
    }

    void showAboutPanel() const { editor.showAboutPanel(); }
    // Runs the editor's timer body directly, so a test steps the periodic update synchronously
    // instead of waiting on the message loop.
    void tick() const { editor.timerCallback(); }

    Editor& editor;
};
