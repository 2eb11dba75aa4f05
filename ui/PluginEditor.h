#pragma once

#include <array>
#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

#include "AboutPanel.h"
#include "ConcurrentImageDecode.h"
#include "HardwareTransportButton.h"
#include "LookAndFeel.h"
#include "PluginProcessor.h"
#include "PresetMenu.h"
#include "XYPad.h"
#include "XYPadControlPanel.h"

// The plug-in's window: five module cards in the current signal order, the TAPE + MASTER card,
// the XY pad with its panel, the preset and RESET ALL buttons and the about panel, all laid out
// on a 900 x 672 design canvas scaled to the window's width.
//
// It reaches the engine only through parameter attachments, gesture-wrapped parameter writes,
// the module order and the preset manager, and polls the parameters on a 33 ms timer instead of
// listening to them.
class TarvelAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    using ModuleId = TarvelAudioProcessor::ModuleId;
    using XYPadControlPanel = ::XYPadControlPanel;
    using HardwareTransportButton = ::HardwareTransportButton;
    using AboutPanel = ::AboutPanel;
    class ModuleDragHandle;

    // A knob: its slider, the caption above it, and the attachment that binds it to its
    // parameter (empty for the knobs the editor drives by hand).
    struct Knob
    {
        juce::Slider slider;
        juce::Label label;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    };

    // The knobs' places in `knobs`; the cards pick their knobs by these.
    enum KnobIndex
    {
        lowKnob,
        midKnob,
        highKnob,
        lowCutKnob,
        highCutKnob,
        resonanceKnob,
        feedbackKnob,
        toneKnob,
        delayMixKnob,
        sizeKnob,
        decayKnob,
        reverbMixKnob,
        depthKnob,
        speedKnob,
        chopMixKnob,
        masterMixKnob,
        stopTimeKnob,
        startTimeKnob
    };

    explicit TarvelAudioProcessorEditor (TarvelAudioProcessor& processorToEdit);
    ~TarvelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    friend struct EditorTestAccess;

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;
    static constexpr int numKnobs = 18;

    void timerCallback() override;

    // The construction's steps, in the order the children stack up.
    void addKnobs();
    void addCardControls();
    void addModuleGripsAndBypassButtons();
    void addTopBar();
    void addComboBox (juce::ComboBox& box, const juce::StringArray& items, const char* parameterId,
                      std::unique_ptr<ComboBoxAttachment>& attachment);
    void addToggle (juce::Button& button, const char* parameterId, std::unique_ptr<ButtonAttachment>& attachment);
    // A BYPASS button in the style the look-and-feel gives module bypass buttons.
    void addBypassButton (juce::TextButton& button, const juce::String& tooltip, const char* parameterId,
                          std::unique_ptr<ButtonAttachment>& attachment);

    std::unique_ptr<Knob> makeKnob (const juce::String& parameterId, const juce::String& caption);
    void layoutCard (juce::Rectangle<int> area, const std::vector<Knob*>& cardKnobs,
                     const std::vector<juce::Component*>& extras);
    void selectSkin();
    void sizeWindow();
    // The card drag: started by a grip press (or the simulated drag), moved by its drags and
    // dropped on release. Positions are in editor pixels.
    void beginModuleDrag (ModuleId module, juce::Point<float> position);
    void updateModuleDrag (juce::Point<float> position);
    void finishModuleDrag (juce::Point<float> position);
    void startSimulatedDrag();
    // The filter's slope button, which the editor drives by hand.
    void onFilterSlopeClicked();
    // A parameter's value in its own units, and whether an on/off parameter is on.
    float raw (const char* parameterId) const;
    bool isOn (const char* parameterId) const;
    // The chopper's Speed knob (a free rate or a synced division) and Mix knob with their LINK,
    // which the editor drives by hand, and the writes they make: in PluginEditorChopperLink.cpp.
    void updateChopperSpeedControl (bool force);
    // The timer's part for Mix and LINK: both follow their parameters.
    void updateChopperMixAndLink();
    void onSpeedChanged();
    void onChopMixChanged();
    void onLinkClicked();
    void takeLinkAnchors();
    // Writes a value (normalised, or in the parameter's own units) inside a change gesture: its
    // own, or the one a drag of the Speed or Mix knob keeps open until the drag ends.
    void writeParameter (const char* parameterId, float value, bool isNormalised = false);
    void endHandDrivenKnobDrag();

    // Ends the drag of any knob, for a window closed in the middle of one.
    void endKnobDragsInProgress();

    // The preset menu, its dialogs and RESET ALL, in PluginEditorPresets.cpp. Menu and dialog
    // results arrive later, through whileOpen, and do nothing once the window is gone.
    void updatePresetButtonText();
    void showMainMenu();
    // The menu's result handler; it keeps the presets and the current preset the menu was built from.
    std::function<void (int)> mainMenuResultHandler (PresetList presets, PresetFile current);
    void handleMainMenuResult (int id, const PresetList& presets, const PresetFile& current);
    void loadPreset (const ListedPreset& preset);
    void confirmDeletePreset();
    void handleDeleteConfirmed (int result, const juce::File& file);
    void showSaveDialog();
    void handleSaveDialogResult (int result, const juce::String& typedName);
    // Saves under the trimmed name; asks first when that would write over another preset's file.
    void savePresetAs (const juce::String& name);
    // Saves into the file, and tells the user when the save failed.
    void writePreset (const juce::String& trimmedName, const juce::File& file);
    void openPresetFolder();
    void onResetAllClicked();

    // Shows one of the preset boxes and keeps it, so that the window can close it: a box has no
    // parent, and would otherwise outlive the window, modal for the whole process.
    void showBox (std::unique_ptr<juce::AlertWindow> box, std::function<void (int)> onResult);
    // Closes every box still open, as if cancelled.
    void closeBoxes();

    template <typename Handler>
    std::function<void (int)> whileOpen (Handler handler)
    {
        return [editor = juce::Component::SafePointer<TarvelAudioProcessorEditor> (this), handler] (int result) {
            if (editor != nullptr)
                handler (*editor, result);
        };
    }

    void showAboutPanel();
    void onAboutClosed();

    // Decoded side by side before the look-and-feel, the skin list and the transport button take
    // them from the image cache, so that opening waits for the slowest image rather than for all.
    const std::vector<juce::Image> windowImages = embeddedImages::decodeWindowImagesConcurrently();
    TarvelLookAndFeel lookAndFeel;
    // Tooltips are drawn inside the editor (hosts may not allow windows of their own), in the
    // plug-in's style.
    juce::TooltipWindow tooltipWindow { this };
    TarvelAudioProcessor& audioProcessor;
    const Skin* currentSkin = nullptr;
    int currentSkinIndex = 0;

    std::array<std::unique_ptr<Knob>, numKnobs> knobs;

    XYPad xyPad;
    XYPadControlPanel xyPadPanel;
    std::unique_ptr<ButtonAttachment> rollRiseAttachment, rollReverseAttachment, rollBypassAttachment;

    HardwareTransportButton tapeTransportButton;
    std::unique_ptr<ButtonAttachment> tapeTransportAttachment;
    juce::TextButton tapeMasterBypassButton { "BYPASS" };
    std::unique_ptr<ButtonAttachment> tapeMasterBypassAttachment;
    juce::ToggleButton pingPongButton { "Ping Pong" };
    std::unique_ptr<ButtonAttachment> pingPongAttachment;
    juce::TextButton filterSlopeButton { "12 dB/oct" };
    juce::ComboBox gateWaveformBox;
    std::unique_ptr<ComboBoxAttachment> gateWaveformAttachment;
    juce::TextButton chopperModeButton { "SYNC" };
    std::unique_ptr<ButtonAttachment> chopperModeAttachment;
    juce::ToggleButton chopperStereoButton { "Stereo" };
    std::unique_ptr<ButtonAttachment> chopperStereoAttachment;
    juce::TextButton chopperLinkButton { "LINK" };
    juce::ComboBox delayTimeDivBox, delayCharacterBox, reverbModeBox, reverbColourBox;
    std::unique_ptr<ComboBoxAttachment> delayTimeDivAttachment, delayCharacterAttachment, reverbModeAttachment,
        reverbColourAttachment;
    juce::TextButton presetButton;
    juce::TextButton resetFlowButton { "RESET ALL" };
    AboutPanel aboutPanel;

    std::array<std::unique_ptr<ModuleDragHandle>, numReorderableModules> moduleDragHandles;
    std::array<std::unique_ptr<juce::TextButton>, numReorderableModules> moduleBypassButtons;
    std::array<std::unique_ptr<ButtonAttachment>, numReorderableModules> moduleBypassAttachments;

    // The card drag under way; a drag is under way while dragFromSlot >= 0.
    ModuleId draggedModule = ModuleId::Isolator;
    juce::Point<float> dragPosition;
    int dragFromSlot = -1;
    int dropSlot = -1;

    std::vector<Knob*> allKnobs;

    // The chopper's Speed and Mix knobs. While the editor itself moves them, chopperUpdating
    // (Speed) or linkUpdating (Mix, or either knob following the other) keeps their callbacks from
    // writing the move back. The link is wasLinked, linkSpeedAnchor and linkMixAnchor: the knob
    // positions (0..1) whose difference it keeps. lastChopperFreeMode is the mode the Speed knob
    // was last set up for (1 FREE, 0 SYNC, -1 not yet).
    bool chopperUpdating = false;
    bool linkUpdating = false;
    bool wasLinked = false;
    double linkSpeedAnchor = 0.0;
    double linkMixAnchor = 0.0;
    int lastChopperFreeMode = -1;

    // Parameters whose gesture a drag of the Speed or Mix knob holds open.
    bool handDrivenKnobDragging = false;
    std::vector<juce::RangedAudioParameter*> parametersInDragGesture;
    unsigned lastHostStateRestoreCount = 0;

    // From the preset menu's opening until its result arrives.
    bool presetMenuOpen = false;
    // The boxes shown; each deletes itself when dismissed.
    std::vector<juce::Component::SafePointer<juce::AlertWindow>> openBoxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarvelAudioProcessorEditor)
};

// Whether the value of "TARVEL_RENDER_DRAG" asks the window to open showing a card drag, for
// screenshots: an integer read as atoi reads it (leading blanks, a sign, digits), and not 0.
bool isSimulatedDragRequested (const char* environmentValue);
