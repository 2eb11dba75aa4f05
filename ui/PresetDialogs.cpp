#include "PresetDialogs.h"

#include "PresetMenu.h"

namespace presetDialogs
{
std::unique_ptr<juce::AlertWindow> makeConfirmationBox (const juce::String& title, const juce::String& message,
                                                        const juce::String& confirmButtonText)
{
    // Built by hand: a stock two-button box gives its first button result 1 and the Return key,
    // and its last one result 0 and the Escape key.
    auto box = std::make_unique<juce::AlertWindow> (title, message, juce::MessageBoxIconType::WarningIcon);
    box->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    box->addButton (confirmButtonText, 1);
    return box;
}

std::unique_ptr<juce::AlertWindow> makeSaveDialog (const juce::String& name)
{
    auto dialog =
        std::make_unique<juce::AlertWindow> ("Save preset", "Name for this preset:", juce::MessageBoxIconType::NoIcon);
    dialog->addTextEditor ("presetName", name, {}, false);
    dialog->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // The name is the window's only focus target, so the focus lands in it whenever the window
    // gets it: a window manager may hand it over only after the dialog asked for it, and then
    // to the first button. Return and Escape still reach the buttons.
    for (auto* child : dialog->getChildren())
        if (dynamic_cast<juce::Button*> (child) != nullptr)
            child->setWantsKeyboardFocus (false);
    return dialog;
}

std::unique_ptr<juce::AlertWindow> makeSaveFailureBox (const juce::String& message)
{
    auto box = std::make_unique<juce::AlertWindow> ("Save preset", message, juce::MessageBoxIconType::WarningIcon);
    box->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
    return box;
}

juce::AlertWindow* showModal (std::unique_ptr<juce::AlertWindow> box, std::function<void (int)> onResult)
{
    auto* shown = box.release();
    shown->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onResult)), true);
    return shown;
}

juce::String deleteConfirmationMessage (const juce::String& name)
{
    return "Delete \"" + name + "\"? This removes the file from disk.";
}

juce::String replaceConfirmationMessage (const juce::String& name, const juce::String& replacedName)
{
    return "\"" + name + "\" is saved in the file of the preset \"" + replacedName + "\". Replace that preset?";
}

juce::String saveFailureMessage (const juce::String& name, const juce::File& file)
{
    if (name.isEmpty())
        return "The preset was not saved: it needs a name.";
    if (presetMenu::isNamelessPresetFile (file))
        return "The preset was not saved: \"" + name + "\" holds no character a file name can hold.";
    return "The preset could not be written to \"" + file.getFullPathName() + "\".";
}
} // namespace presetDialogs
