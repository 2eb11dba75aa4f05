// The preset menu and what its items lead to: loading, saving into the preset's own file or
// under a new name (asking before another preset's file is replaced), deleting, opening the
// folder, and RESET ALL. Menu and dialog results arrive later and do nothing once the window is
// gone; a box still open goes with the window.

#include "PluginEditor.h"

#include <algorithm>

#include "ParameterAccess.h"
#include "PresetDialogs.h"

void TarvelAudioProcessorEditor::updatePresetButtonText()
{
    const auto name = audioProcessor.presetManager.getCurrentPreset().name;
    presetButton.setButtonText (name.isEmpty() ? juce::String ("(no preset)") : name);
}

void TarvelAudioProcessorEditor::showMainMenu()
{
    auto presets = presetMenu::listPresets (PresetManager::getPresetDirectory());
    const auto current = audioProcessor.presetManager.getCurrentPreset();

    auto menu = presetMenu::buildPresetMenu (presets, current);
    // A menu does not take the look-and-feel of the component it opens at.
    menu.setLookAndFeel (&lookAndFeel);
    presetMenuOpen = true;
    menu.showMenuAsync (presetMenu::presetMenuOptions (presetButton),
                        mainMenuResultHandler (std::move (presets), current));
}

std::function<void (int)> TarvelAudioProcessorEditor::mainMenuResultHandler (PresetList presets, PresetFile current)
{
    return whileOpen ([presets = std::move (presets), current] (TarvelAudioProcessorEditor& editor, int id) {
        editor.presetMenuOpen = false;
        editor.handleMainMenuResult (id, presets, current);
    });
}

void TarvelAudioProcessorEditor::handleMainMenuResult (int id, const PresetList& presets, const PresetFile& current)
{
    if (id >= presetMenuId::firstPreset)
    {
        const auto index = (size_t) (id - presetMenuId::firstPreset);
        if (index < presets.size())
            loadPreset (presets[index]);
        return;
    }

    switch (id)
    {
        case presetMenuId::save:
            // Into the file of the preset that was current when the menu opened, if it still is: a
            // state the host restored meanwhile is not that preset's. One whose file has gone since
            // is saved as a new one of that name would be.
            if (current.name.isEmpty() || audioProcessor.presetManager.getCurrentPreset() != current)
                showSaveDialog();
            else if (current.file.existsAsFile())
                writePreset (current.name, current.file);
            else
                savePresetAs (current.name);
            break;
        case presetMenuId::saveAs: showSaveDialog(); break;
        case presetMenuId::deleteCurrent: confirmDeletePreset(); break;
        case presetMenuId::openFolder: openPresetFolder(); break;
        case presetMenuId::about: showAboutPanel(); break;
        default: break;
    }
}

void TarvelAudioProcessorEditor::loadPreset (const ListedPreset& preset)
{
    if (! audioProcessor.loadPreset (preset))
        return;

    updatePresetButtonText();
    // The cards take the loaded order.
    resized();
    repaint();
}

void TarvelAudioProcessorEditor::confirmDeletePreset()
{
    const auto current = audioProcessor.presetManager.getCurrentPreset();
    if (current.name.isEmpty())
        return;

    showBox (presetDialogs::makeConfirmationBox ("Delete preset",
                                                 presetDialogs::deleteConfirmationMessage (current.name), "Delete"),
             whileOpen ([file = current.file] (TarvelAudioProcessorEditor& editor, int result) {
                 editor.handleDeleteConfirmed (result, file);
             }));
}

void TarvelAudioProcessorEditor::handleDeleteConfirmed (int result, const juce::File& file)
{
    if (result != 1 || ! file.existsAsFile() || ! file.deleteFile())
        return;

    auto& presets = audioProcessor.presetManager;
    if (presets.getCurrentPreset().file == file)
        presets.forgetCurrentPreset();
    updatePresetButtonText();
}

void TarvelAudioProcessorEditor::showSaveDialog()
{
    auto dialog = presetDialogs::makeSaveDialog (audioProcessor.presetManager.getCurrentPreset().name);
    // The framework deletes the window after the handler has run.
    juce::Component::SafePointer<juce::AlertWindow> window (dialog.get());
    showBox (std::move (dialog), whileOpen ([window] (TarvelAudioProcessorEditor& editor, int result) {
                 if (window != nullptr)
                     editor.handleSaveDialogResult (result, window->getTextEditorContents ("presetName"));
             }));
}

void TarvelAudioProcessorEditor::handleSaveDialogResult (int result, const juce::String& typedName)
{
    if (result == 1)
        savePresetAs (typedName);
}

void TarvelAudioProcessorEditor::savePresetAs (const juce::String& name)
{
    auto& presets = audioProcessor.presetManager;
    const auto trimmed = name.trim();
    const auto target = presets.getFileForPreset (trimmed);
    const auto listed = presetMenu::listPresets (PresetManager::getPresetDirectory());

    // Two names can clean to one file name ("Bass #1" and "Bass 1").
    if (presetMenu::saveReplacesAnotherPreset (listed, target, trimmed, presets.getCurrentPreset().file))
    {
        showBox (presetDialogs::makeConfirmationBox (
                     "Replace preset",
                     presetDialogs::replaceConfirmationMessage (trimmed, presetMenu::listedNameOf (listed, target)),
                     "Replace"),
                 whileOpen ([trimmed, target] (TarvelAudioProcessorEditor& editor, int result) {
                     if (result == 1)
                         editor.writePreset (trimmed, target);
                 }));
        return;
    }
    writePreset (trimmed, target);
}

void TarvelAudioProcessorEditor::writePreset (const juce::String& trimmedName, const juce::File& file)
{
    if (presetMenu::isNamelessPresetFile (file) || ! audioProcessor.presetManager.savePreset (trimmedName, file))
        showBox (presetDialogs::makeSaveFailureBox (presetDialogs::saveFailureMessage (trimmedName, file)),
                 [] (int) {});
    updatePresetButtonText();
}

void TarvelAudioProcessorEditor::showBox (std::unique_ptr<juce::AlertWindow> box, std::function<void (int)> onResult)
{
    // Boxes dismissed since have deleted themselves.
    openBoxes.erase (std::remove_if (openBoxes.begin(), openBoxes.end(), [] (const auto& b) { return b == nullptr; }),
                     openBoxes.end());
    openBoxes.emplace_back (presetDialogs::showModal (std::move (box), std::move (onResult)));
}

void TarvelAudioProcessorEditor::closeBoxes()
{
    // The framework still sends each deleted box's result later: 0, as Cancel gives, or the result of a
    // button pressed just before. whileOpen drops it, the window being gone.
    for (auto& box : openBoxes)
        delete box.getComponent();
    openBoxes.clear();
}

void TarvelAudioProcessorEditor::openPresetFolder()
{
    // Created first, so the browser shows the folder itself rather than its parent.
    const auto folder = PresetManager::getPresetDirectory();
    folder.createDirectory();
    presetMenu::showFolderInFileBrowser (folder);
}

void TarvelAudioProcessorEditor::onResetAllClicked()
{
    for (auto* parameter : audioProcessor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameterAccess::setAsOneGesture (*ranged, ranged->getDefaultValue());
    }
    audioProcessor.setModuleOrder (defaultModuleOrder);

    audioProcessor.presetManager.forgetCurrentPreset();
    updatePresetButtonText();
    updateChopperSpeedControl (true);
    wasLinked = false;

    resized();
    repaint();
}
