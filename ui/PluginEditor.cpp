/*
 * Builds the plug-in window. It creates the knobs, card controls, per-module grips and bypass
 * buttons and the top bar, binds most of them to parameters by ID, then picks the skin and
 * restores the stored window width. Layout and painting both follow the processor's current module
 * order, so each module's controls, title chip, grip and bypass button move to whatever slot the
 * module holds. The grips drive beginModuleDrag, updateModuleDrag and finishModuleDrag, which
 * share the drag fields that paintOverChildren draws; the release commits a new order. A 33 ms
 * timer watches for host state restores and refreshes the slope button and the hand-driven chopper
 * controls. The skin index and window size are kept as properties of the parameter state tree.
 */
#include "PluginEditor.h"

#include <algorithm>
#include <cstdlib>

#include "EditorLayout.h"
#include "ModuleDragHandle.h"
#include "ParameterAccess.h"
#include "PresetDialogs.h"
#include "ValueText.h"
#include "XErrorFilter.h"
#include "compat/JuceCompat.h"

namespace
{
// Indexed by ModuleId.
const juce::StringArray moduleTitles { "EQ", "FILTER", "DELAY", "REVERB", "CHOP" };

// These sit beside the parameters as properties of the parameter state tree.
const juce::Identifier skinIndexProperty { "skinIndex" };
const juce::Identifier uiWidthProperty { "uiWidth" };
const juce::Identifier uiHeightProperty { "uiHeight" };

struct KnobSpec
{
    const char* parameterId;
    const char* caption;
};

// The knobs in KnobIndex order.
constexpr KnobSpec knobSpecs[] {
    { ParamID::isoLowGain, "Low" },
    { ParamID::isoMidGain, "Mid" },
    { ParamID::isoHighGain, "High" },
    { ParamID::filterLowCut, "Low Cut" },
    { ParamID::filterCutoff, "High Cut" },
    { ParamID::filterReso, "Resonance" },
    { ParamID::delayFeedback, "Feedback" },
    { ParamID::delayTone, "Tone" },
    { ParamID::delayMix, "Mix" },
    { ParamID::reverbSize, "Size" },
    { ParamID::reverbDecay, "Decay" },
    { ParamID::reverbMix, "Mix" },
    { ParamID::gateDepth, "Depth" },
    { ParamID::gateFreeRate, "Speed" },
    { ParamID::gateMix, "Mix" },
    { ParamID::masterMix, "MASTER MIX" },
    { ParamID::tapeStopTime, "Stop Time" },
    { ParamID::tapeStartTime, "Start Time" },
};

// Card titles scale with the window without rounding: they are drawn in design units.
void drawChip (juce::Graphics& g, const Skin& skin, const juce::String& text, juce::Point<int> topLeft)
{
    // The chip is the text width plus 15 design units wide and 16 tall. The outline is inset half
    // a unit, so its one-unit stroke lies on the chip's edge inside the fill.
    const auto font = compat::makeFont (9.5f);
    g.setFont (font);
    const auto chip =
        juce::Rectangle<float> ((float) topLeft.x, (float) topLeft.y, compat::stringWidth (font, text) + 15.0f, 16.0f);

    g.setColour (skin.chipFill);
    g.fillRoundedRectangle (chip, 3.0f);
    g.setColour (skin.chipOutline);
    g.drawRoundedRectangle (chip.getX() + 0.5f, chip.getY() + 0.5f, std::max (chip.getWidth() - 1.0f, 0.0f), 15.0f,
                            3.0f, 1.0f);
    g.setColour (skin.chipText);
    g.drawText (text, chip, juce::Justification::centred, false);
}

// The text box size comes from the layout together with the bounds, so the value text scales with
// the window like the dial does.
void placeKnob (TarvelAudioProcessorEditor::Knob& knob, const layout::KnobBounds& bounds)
{
    knob.slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, bounds.textBoxWidth, bounds.textBoxHeight);
    knob.label.setBounds (bounds.label);
    knob.slider.setBounds (bounds.slider);
}

// Makes a button latch on each click and asks the look-and-feel to centre its text.
void makeCentredToggle (juce::Button& button)
{
    button.setClickingTogglesState (true);
    button.getProperties().set (centredButtonTextFlag, true);
}
} // namespace

// atoi reads the leading integer, so "1" or "2" asks for the drag, while an unset variable, "0" or
// non-numeric text gives false.
bool isSimulatedDragRequested (const char* environmentValue)
{
    return environmentValue != nullptr && std::atoi (environmentValue) != 0;
}

TarvelAudioProcessorEditor::TarvelAudioProcessorEditor (TarvelAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (&processorToEdit),
      audioProcessor (processorToEdit),
      xyPad (processorToEdit.apvts)
{
    installXErrorFilter();
    setLookAndFeel (&lookAndFeel);

    // Each child goes on top of those added before it.
    addKnobs();
    addCardControls();
    addModuleGripsAndBypassButtons();
    addTopBar();

    // Must come after addKnobs: selectSkin colours the knob labels through allKnobs, which
    // addKnobs fills.
    selectSkin();
    // setSize triggers resized, which places every control created above and writes the width back
    // to the state.
    sizeWindow();

    // Started after sizing, so the slot search inside the drag uses the real window scale.
    if (isSimulatedDragRequested (std::getenv ("TARVEL_RENDER_DRAG")))
        startSimulatedDrag();

    // Taking the count as the baseline means restores from before the window opened cause no
    // relayout. Calling the callback once shows the slope and chopper state at once instead of
    // after the first tick.
    lastHostStateRestoreCount = audioProcessor.getHostStateRestoreCount();
    timerCallback();
    startTimer (33);
}

void TarvelAudioProcessorEditor::addKnobs()
{
    // knobs[i] takes its parameter from knobSpecs[i], so knobSpecs must stay in KnobIndex order.
    for (int i = 0; i < numKnobs; ++i)
    {
        knobs[(size_t) i] = makeKnob (knobSpecs[i].parameterId, knobSpecs[i].caption);
        // Speed and Mix of the chopper are driven by hand: Speed stands for two parameters, and
        // LINK moves the two together.
        if (i == speedKnob || i == chopMixKnob)
            knobs[(size_t) i]->attachment.reset();
    }
    // These three isolator gains draw their arc from the centre.
    for (const auto i : { lowKnob, midKnob, highKnob })
        knobs[(size_t) i]->slider.getProperties().set (bipolarFlag, true);

    auto& masterMix = knobs[masterMixKnob]->slider;
    masterMix.getProperties().set (knobArtworkFlag, knobArtwork::hardware);
    masterMix.textFromValueFunction = valueText::masterMixTextFromValue;
    masterMix.valueFromTextFunction = valueText::masterMixValueFromText;
    for (const auto i : { stopTimeKnob, startTimeKnob })
    {
        knobs[(size_t) i]->slider.textFromValueFunction = valueText::secondsTextFromValue;
        knobs[(size_t) i]->slider.valueFromTextFunction = valueText::secondsValueFromText;
    }
    // makeKnob's attachment already set each value, and so its text, before these formatters
    // existed; updateText redraws the text with them.
    for (const auto i : { masterMixKnob, stopTimeKnob, startTimeKnob })
        knobs[(size_t) i]->slider.updateText();

    // The filter card shows its dials as Low Cut, Resonance, High Cut.
    for (const auto i : { lowKnob, midKnob, highKnob, lowCutKnob, resonanceKnob, highCutKnob, feedbackKnob, toneKnob,
                          delayMixKnob, sizeKnob, decayKnob, reverbMixKnob, depthKnob, speedKnob, chopMixKnob,
                          masterMixKnob, stopTimeKnob, startTimeKnob })
    {
        // This list, not KnobIndex, sets the order of allKnobs and the order in which knobs are
        // added as children.
        auto* knob = knobs[(size_t) i].get();
        allKnobs.push_back (knob);
        addAndMakeVisible (knob->slider);
        addAndMakeVisible (knob->label);
    }

    auto& speed = knobs[speedKnob]->slider;
    auto& chopMix = knobs[chopMixKnob]->slider;
    // With no attachment, these callbacks are the only path from these two knobs to the
    // parameters.
    speed.onValueChange = [this] { onSpeedChanged(); };
    chopMix.onValueChange = [this] { onChopMixChanged(); };
    // One gesture for a whole drag of either hand-driven knob, like the attached knobs.
    for (auto* slider : { &speed, &chopMix })
    {
        slider->onDragStart = [this] { handDrivenKnobDragging = true; };
        slider->onDragEnd = [this] { endHandDrivenKnobDrag(); };
    }
}

void TarvelAudioProcessorEditor::addCardControls()
{
    // The panel is added after the pad, so it sits above it.
    addAndMakeVisible (xyPad);
    addAndMakeVisible (xyPadPanel);

    addAndMakeVisible (filterSlopeButton);
    // The slope button has no attachment: timerCallback sets its text and toggle state, and a
    // click writes the parameter directly.
    filterSlopeButton.getProperties().set (centredButtonTextFlag, true);
    filterSlopeButton.onClick = [this] { onFilterSlopeClicked(); };

    addComboBox (delayTimeDivBox, delayDivisions(), ParamID::delayTimeDiv, delayTimeDivAttachment);
    addComboBox (delayCharacterBox, { "Clean", "Tape", "Lo-Fi" }, ParamID::delayCharacter, delayCharacterAttachment);
    addToggle (pingPongButton, ParamID::delayPingPong, pingPongAttachment);
    addComboBox (reverbModeBox, { "Plate", "Room", "Hall" }, ParamID::reverbMode, reverbModeAttachment);
    addComboBox (reverbColourBox, { "Modern", "Vintage", "Dark" }, ParamID::reverbColour, reverbColourAttachment);
    addComboBox (gateWaveformBox, { "Sine", "Triangle", "Square" }, ParamID::gateWaveform, gateWaveformAttachment);

    makeCentredToggle (chopperModeButton);
    addToggle (chopperModeButton, ParamID::gateFreeMode, chopperModeAttachment);
    addToggle (chopperStereoButton, ParamID::gateStereo, chopperStereoAttachment);

    addAndMakeVisible (chopperLinkButton);
    chopperLinkButton.setComponentID ("chopperLinkButton");
    makeCentredToggle (chopperLinkButton);
    chopperLinkButton.setTooltip ("Link Speed and Mix from their current positions");
    chopperLinkButton.onClick = [this] { onLinkClicked(); };

    auto& apvts = audioProcessor.apvts;
    // The roll buttons belong to the pad panel, but the editor owns their attachments, so they
    // live as long as the window.
    rollRiseAttachment = std::make_unique<ButtonAttachment> (apvts, ParamID::rollPitchMode, xyPadPanel.rollRiseButton);
    rollReverseAttachment =
        std::make_unique<ButtonAttachment> (apvts, ParamID::rollReverse, xyPadPanel.rollReverseButton);
    rollBypassAttachment = std::make_unique<ButtonAttachment> (apvts, ParamID::rollBypass, xyPadPanel.rollBypassButton);

    tapeTransportButton.setComponentID ("tapeTransportButton");
    tapeTransportButton.setTooltip ("Start or stop the tape transport");
    addToggle (tapeTransportButton, ParamID::tapeStopActive, tapeTransportAttachment);

    addBypassButton (tapeMasterBypassButton, "Bypass Tape + Master while leaving upstream modules active",
                     ParamID::tapeMasterBypass, tapeMasterBypassAttachment);
}

void TarvelAudioProcessorEditor::addModuleGripsAndBypassButtons()
{
    // Indexed by ModuleId, like moduleTitles. Grips and bypass buttons are kept per module, not
    // per slot.
    static const char* const bypassParameterIds[numReorderableModules] { ParamID::isoBypass, ParamID::filterBypass,
                                                                         ParamID::delayBypass, ParamID::reverbBypass,
                                                                         ParamID::gateBypass };
    for (int m = 0; m < numReorderableModules; ++m)
    {
        auto& handle = moduleDragHandles[(size_t) m];
        // Each grip's module is fixed here; resized later gives it the slot number and the bounds
        // of wherever that module currently sits.
        handle = std::make_unique<ModuleDragHandle> (*this, (ModuleId) m);
        handle->setMouseCursor (juce::MouseCursor::DraggingHandCursor);
        handle->setTooltip ("Drag to reorder this module in the signal flow");
        handle->setComponentID ("moduleDragHandle" + juce::String (m));
        addAndMakeVisible (*handle);

        auto& bypass = moduleBypassButtons[(size_t) m];
        bypass = std::make_unique<juce::TextButton> ("BYPASS");
        // For example, m = 2 gives the tooltip "Bypass DELAY without changing its settings".
        addBypassButton (*bypass, "Bypass " + moduleTitles[m] + " without changing its settings", bypassParameterIds[m],
                         moduleBypassAttachments[(size_t) m]);
    }
}

void TarvelAudioProcessorEditor::addTopBar()
{
    addAndMakeVisible (presetButton);
    presetButton.onClick = [this] { showMainMenu(); };
    updatePresetButtonText();

    addAndMakeVisible (resetFlowButton);
    resetFlowButton.setComponentID ("resetFlowButton");
    resetFlowButton.getProperties().set (centredButtonTextFlag, true);
    resetFlowButton.setTooltip ("Restore every control, bypass and module to the factory defaults");
    resetFlowButton.onClick = [this] { onResetAllClicked(); };

    // Hidden until showAboutPanel, and added last so it sits above every child added before it.
    addChildComponent (aboutPanel);
    aboutPanel.onClose = [this] { onAboutClosed(); };
}

void TarvelAudioProcessorEditor::addComboBox (juce::ComboBox& box, const juce::StringArray& items,
                                              const char* parameterId, std::unique_ptr<ComboBoxAttachment>& attachment)
{
    addAndMakeVisible (box);
    // Item IDs start at 1 because a ComboBox reserves ID 0 for no selection.
    box.addItemList (items, 1);
    // The attachment is made after the items exist, so it can select the item for the parameter's
    // current value.
    attachment = std::make_unique<ComboBoxAttachment> (audioProcessor.apvts, parameterId, box);
}

void TarvelAudioProcessorEditor::addToggle (juce::Button& button, const char* parameterId,
                                            std::unique_ptr<ButtonAttachment>& attachment)
{
    addAndMakeVisible (button);
    attachment = std::make_unique<ButtonAttachment> (audioProcessor.apvts, parameterId, button);
}

void TarvelAudioProcessorEditor::addBypassButton (juce::TextButton& button, const juce::String& tooltip,
                                                  const char* parameterId,
                                                  std::unique_ptr<ButtonAttachment>& attachment)
{
    // Every bypass button, including the tape and master one, shares this component ID.
    button.setComponentID ("moduleBypassButton");
    makeCentredToggle (button);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.setTooltip (tooltip);
    addToggle (button, parameterId, attachment);
}

TarvelAudioProcessorEditor::~TarvelAudioProcessorEditor()
{
    // Stopped first, so no tick runs while the window is being torn down.
    stopTimer();
    // Runs in the body, before the member attachments are destroyed, so every open gesture closes
    // while its attachment still exists.
    endKnobDragsInProgress();
    endHandDrivenKnobDrag();
    // The framework keeps a menu open after the component it opened at is gone, and it draws
    // with a look-and-feel that goes with this window.
    if (presetMenuOpen)
        juce::PopupMenu::dismissAllActiveMenus();
    closeBoxes();
    // Detached while the lookAndFeel member still exists, so no child is left pointing at it once
    // the members are destroyed.
    setLookAndFeel (nullptr);
}

std::unique_ptr<TarvelAudioProcessorEditor::Knob> TarvelAudioProcessorEditor::makeKnob (const juce::String& parameterId,
                                                                                        const juce::String& caption)
{
    auto knob = std::make_unique<Knob>();
    // The 54 by 15 text box holds only until placeKnob applies the layout's size.
    knob->slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 54, 15);
    knob->label.setText (caption, juce::dontSendNotification);
    knob->label.setJustificationType (juce::Justification::centred);
    knob->label.getProperties().set (onArtworkFlag, true);
    // Every knob starts with the knob artwork; addKnobs switches master mix to the hardware style.
    knob->slider.getProperties().set (knobArtworkFlag, knobArtwork::artwork);
    // Built after the slider is configured, so the slider takes the parameter's value from the
    // start.
    knob->attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        audioProcessor.apvts, parameterId, knob->slider);
    return knob;
}

void TarvelAudioProcessorEditor::selectSkin()
{
    auto& state = audioProcessor.apvts.state;
    // A missing property reads as 0, and clampSkinIndex turns any stored index into one that
    // allSkins() holds.
    currentSkinIndex = clampSkinIndex ((int) state.getProperty (skinIndexProperty, 0));
    currentSkin = &allSkins()[(size_t) currentSkinIndex];

    lookAndFeel.setSkin (currentSkin);
    xyPad.setSkin (currentSkin);
    xyPadPanel.setSkin (currentSkin);
    aboutPanel.setAccent (currentSkin->accent);
    for (auto* knob : allKnobs)
        knob->label.setColour (juce::Label::textColourId, currentSkin->textSecondary);

    // Writing back replaces a stored index that was clamped with the one actually in use.
    state.setProperty (skinIndexProperty, currentSkinIndex, nullptr);

    // The look-and-feel object stays the same while its skin changes, so each child is told by
    // hand to read its colours again.
    for (auto* child : getChildren())
        child->lookAndFeelChanged();
    repaint();
}

void TarvelAudioProcessorEditor::sizeWindow()
{
    // Only the width is read back; windowSizeForStoredWidth derives the height from it, and the
    // stored height is never read here.
    const auto stored = (int) audioProcessor.apvts.state.getProperty (uiWidthProperty, layout::designWidth);
    const auto size = layout::windowSizeForStoredWidth (stored);

    setResizable (true, true);
    setResizeLimits (layout::minWidth, layout::minHeight, layout::maxWidth, layout::maxHeight);
    // The fixed ratio keeps the design proportions when the host or the user resizes the window.
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio (layout::aspectRatio);
    setSize (size.x, size.y);
}

void TarvelAudioProcessorEditor::resized()
{
    const auto width = getWidth(), height = getHeight();
    // A zero-width call does not overwrite the stored size.
    if (width > 0)
    {
        auto& state = audioProcessor.apvts.state;
        state.setProperty (uiWidthProperty, width, nullptr);
        state.setProperty (uiHeightProperty, height, nullptr);
    }

    // Every bound below is a design rectangle multiplied by this scale.
    const auto s = layout::scaleForWidth (width);
    presetButton.setBounds (layout::scaled (layout::presetBounds, s));
    resetFlowButton.setBounds (layout::scaled (layout::resetFlowBounds, s));

    const auto knobsAt = [this] (std::initializer_list<int> indices) {
        std::vector<Knob*> list;
        for (const auto i : indices)
            list.push_back (knobs[(size_t) i].get());
        return list;
    };

    // Cards follow slots and controls follow modules: with Delay in slot 0, the delay knobs and
    // boxes are placed in cardBounds[0].
    const auto order = audioProcessor.getModuleOrder();
    for (int slot = 0; slot < numReorderableModules; ++slot)
    {
        const auto module = order[(size_t) slot];
        const auto area = layout::scaled (layout::cardBounds[(size_t) slot], s);

        switch (module)
        {
            case ModuleId::Isolator: layoutCard (area, knobsAt ({ lowKnob, midKnob, highKnob }), {}); break;
            case ModuleId::Filter:
            {
                // The filter card has its own layout, with the slope button instead of a column of
                // extras.
                const auto card = layout::filterCard (area);
                placeKnob (*knobs[lowCutKnob], card.lowCut);
                placeKnob (*knobs[resonanceKnob], card.resonance);
                placeKnob (*knobs[highCutKnob], card.highCut);
                filterSlopeButton.setBounds (card.slopeButton);
                break;
            }
            case ModuleId::Delay:
                layoutCard (area, knobsAt ({ feedbackKnob, toneKnob, delayMixKnob }),
                            { &delayTimeDivBox, &delayCharacterBox, &pingPongButton });
                break;
            case ModuleId::Reverb:
                layoutCard (area, knobsAt ({ sizeKnob, decayKnob, reverbMixKnob }),
                            { &reverbModeBox, &reverbColourBox });
                break;
            case ModuleId::Chop:
                layoutCard (area, knobsAt ({ depthKnob, speedKnob, chopMixKnob }),
                            { &gateWaveformBox, &chopperModeButton, &chopperStereoButton });
                chopperLinkButton.setBounds (layout::chopperLinkBounds (area));
                break;
        }

        auto& handle = *moduleDragHandles[(size_t) module];
        // Slot numbers shown on the grip are 1-based: slot 0 shows 1.
        handle.slotNumber = slot + 1;
        // Repainted even when the bounds stay the same, since only the number may have changed.
        handle.repaint();
        handle.setBounds (layout::dragHandleBounds (area, s));
        // Brought forward without taking focus, so the grip and bypass button stay above the
        // card's knobs.
        handle.toFront (false);

        auto& bypass = *moduleBypassButtons[(size_t) module];
        bypass.setBounds (layout::moduleBypassBounds (area, module, s));
        bypass.toFront (false);
    }

    xyPad.setBounds (layout::scaled (layout::padBounds, s));
    xyPadPanel.setBounds (layout::xyPadPanelBounds (s));
    xyPadPanel.toFront (false);

    // The tape and master card sits at a fixed index and never moves with the module order.
    const auto tape = layout::tapeMasterCard (layout::scaled (layout::cardBounds[layout::tapeMasterCardIndex], s), s);
    tapeMasterBypassButton.setBounds (tape.bypassButton);
    tapeMasterBypassButton.toFront (false);
    placeKnob (*knobs[stopTimeKnob], tape.stopTime);
    placeKnob (*knobs[startTimeKnob], tape.startTime);
    tapeTransportButton.setBounds (tape.transportButton);
    placeKnob (*knobs[masterMixKnob], tape.masterMix);

    aboutPanel.setBounds (layout::aboutPanelBounds (width, height));
    // The grips and buttons brought forward above would otherwise sit over the open panel.
    if (aboutPanel.isVisible())
        aboutPanel.toFront (false);
}

void TarvelAudioProcessorEditor::layoutCard (juce::Rectangle<int> area, const std::vector<Knob*>& cardKnobs,
                                             const std::vector<juce::Component*>& extras)
{
    // columnCard is given the counts of knobs and extras, and each is placed by position in its
    // list: knob j gets rectangle j.
    const auto card = layout::columnCard (area, (int) cardKnobs.size(), (int) extras.size());
    for (size_t j = 0; j < card.knobs.size(); ++j)
        placeKnob (*cardKnobs[j], card.knobs[j]);
    for (size_t i = 0; i < card.extras.size(); ++i)
        extras[i]->setBounds (card.extras[i]);
}

void TarvelAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (currentSkin == nullptr)
        return;

    // A skin texture is stretched over the whole window; without one, the window is filled with a
    // plain dark colour.
    if (currentSkin->texture.isValid())
        g.drawImage (currentSkin->texture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    else
        g.fillAll (juce::Colour (0xFF17191B));

    // The saved state restores the unscaled transform when paint returns.
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::scale (layout::scaleForWidth (getWidth())));

    const auto order = audioProcessor.getModuleOrder();
    for (int slot = 0; slot < numReorderableModules; ++slot)
        drawChip (g, *currentSkin, moduleTitles[(int) order[(size_t) slot]], layout::titleChipOrigin (slot));
    drawChip (g, *currentSkin, "TAPE + MASTER", layout::titleChipOrigin (layout::tapeMasterCardIndex));
}

void TarvelAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    // The overlay appears only while a drag with both a known origin slot and a target slot is
    // under way.
    if (currentSkin == nullptr || dragFromSlot < 0 || dropSlot < 0)
        return;

    const auto s = layout::scaleForWidth (getWidth());
    const auto accent = currentSkin->accent;

    // The highlighted slot where the card would land when released.
    const auto target = layout::dropTargetBounds (dropSlot, s);
    g.setColour (accent.withAlpha ((juce::uint8) 0x2E));
    g.fillRoundedRectangle (target, 8.0f);
    g.setColour (accent.withAlpha ((juce::uint8) 0xF5));
    g.drawRoundedRectangle (target, 8.0f, 3.0f);

    // A ghost card follows the pointer, showing the dragged module's title above a drop hint.
    const auto ghost = layout::ghostCardBounds (dragPosition, getWidth(), getHeight());
    g.setColour (juce::Colour (0xE6101416));
    g.fillRoundedRectangle (ghost, 8.0f * s);
    g.setColour (accent.withAlpha ((juce::uint8) 0xF2));
    g.drawRoundedRectangle (ghost, 8.0f * s, 2.0f * s);

    const auto text = ghost.reduced (12.0f * s, 8.0f * s);
    g.setColour (juce::Colours::white);
    g.setFont (compat::makeFont (14.0f * s, juce::Font::bold));
    g.drawText (moduleTitles[(int) draggedModule], text, juce::Justification::centredTop, false);
    g.setColour (accent.brighter (0.15f));
    g.setFont (compat::makeFont (10.0f * s));
    g.drawText ("DROP INTO SIGNAL FLOW", text, juce::Justification::centredBottom, false);
}

void TarvelAudioProcessorEditor::timerCallback()
{
    // A state restored by the host is no longer the preset that was loaded (the preset manager
    // forgot it), and may carry another module order.
    const auto restores = audioProcessor.getHostStateRestoreCount();
    // When the count changes, the preset label, the card layout (which may have a new order) and
    // the paint are all refreshed.
    if (restores != lastHostStateRestoreCount)
    {
        lastHostStateRestoreCount = restores;
        updatePresetButtonText();
        resized();
        repaint();
    }

    // Slope 0 shows "12 dB/oct" with the button off; any other value shows "24 dB/oct" with it on.
    const auto slope = (int) raw (ParamID::filterSlope);
    filterSlopeButton.setButtonText (slope == 0 ? "12 dB/oct" : "24 dB/oct");
    filterSlopeButton.setToggleState (slope != 0, juce::dontSendNotification);

    updateChopperSpeedControl (false);
    updateChopperMixAndLink();
}

float TarvelAudioProcessorEditor::raw (const char* parameterId) const
{
    return parameterAccess::rawParameterValue (audioProcessor.apvts, parameterId);
}

bool TarvelAudioProcessorEditor::isOn (const char* parameterId) const
{
    return parameterAccess::isSwitchOn (audioProcessor.apvts, parameterId);
}

void TarvelAudioProcessorEditor::endKnobDragsInProgress()
{
    // A window closed by the host in the middle of a knob drag never sees the mouse go up; a
    // release ends the drag, so the attachment (or our own drag) closes its gesture.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    for (auto& knob : knobs)
    {
        auto& slider = knob->slider;
        // A synthetic release is sent to every knob, not just one being dragged, with one click at
        // the slider's own origin.
        slider.mouseUp ({ source,
                          {},
                          {},
                          juce::MouseInputSource::defaultPressure,
                          0.0f,
                          0.0f,
                          0.0f,
                          0.0f,
                          &slider,
                          &slider,
                          now,
                          {},
                          now,
                          1,
                          false });
    }
}

void TarvelAudioProcessorEditor::onFilterSlopeClicked()
{
    const auto slope = (int) raw (ParamID::filterSlope);
    // Flips between the two values: slope 0 writes 1, and anything else writes 0.
    writeParameter (ParamID::filterSlope, slope == 0 ? 1.0f : 0.0f);
}

void TarvelAudioProcessorEditor::beginModuleDrag (ModuleId module, juce::Point<float> position)
{
    const auto order = audioProcessor.getModuleOrder();
    const auto found = std::find (order.begin(), order.end(), module);
    // A module missing from the order gives -1, which makes updateModuleDrag and finishModuleDrag
    // ignore this drag.
    const auto from = found == order.end() ? -1 : (int) std::distance (order.begin(), found);

    draggedModule = module;
    dragPosition = position;
    dragFromSlot = from;
    // The target starts at the origin slot, so the overlay marks the card's own slot until the
    // pointer moves.
    dropSlot = from;
    repaint();
}

void TarvelAudioProcessorEditor::updateModuleDrag (juce::Point<float> position)
{
    if (dragFromSlot < 0)
        return;

    dragPosition = position;
    // The nearest slot is looked up at the current window scale, given the slot the drag began in.
    dropSlot = layout::nearestModuleSlot (position, dragFromSlot, layout::scaleForWidth (getWidth()));
    repaint();
}

void TarvelAudioProcessorEditor::finishModuleDrag (juce::Point<float> position)
{
    // The target is recomputed from the release point, so the drop goes where the pointer lets go.
    updateModuleDrag (position);

    // Releasing over the card's own slot leaves the order as it is.
    if (dragFromSlot >= 0 && dropSlot >= 0 && dropSlot != dragFromSlot)
        audioProcessor.setModuleOrder (moveModule (audioProcessor.getModuleOrder(), dragFromSlot, dropSlot));

    // Clearing both slots turns off the overlay; resized then re-lays the cards in the new order
    // and repaint redraws the title chips.
    dragFromSlot = -1;
    dropSlot = -1;
    resized();
    repaint();
}

void TarvelAudioProcessorEditor::startSimulatedDrag()
{
    // The centres of the DELAY card's design slot and of slot 4, in design units.
    beginModuleDrag (ModuleId::Delay, { 744.0f, 129.0f });
    // The drag is begun and moved but never finished, so the overlay stays on screen for a render.
    updateModuleDrag ({ 451.0f, 296.0f });
}

void TarvelAudioProcessorEditor::showAboutPanel()
{
    // Brought forward over the grips and buttons that resized raised.
    aboutPanel.setVisible (true);
    aboutPanel.toFront (false);
    // Return then closes the panel rather than following the title link. Only a window on
    // screen can take the focus.
    if (aboutPanel.isShowing())
        aboutPanel.closeButton.grabKeyboardFocus();
}

void TarvelAudioProcessorEditor::onAboutClosed()
{
    // Hiding the panel is all it takes; it stays a child for the next showAboutPanel.
    aboutPanel.setVisible (false);
}
