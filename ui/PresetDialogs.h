#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

// The boxes the preset menu opens. They have no parent component and keep the framework's own
// look-and-feel.

namespace presetDialogs
{
// A warning box with "Cancel" (result 0, also the Escape key) and a confirming button (result 1,
// no key), so that only a deliberate choice confirms. Closing the box counts as "Cancel".
std::unique_ptr<juce::AlertWindow> makeConfirmationBox (const juce::String& title, const juce::String& message,
                                                        const juce::String& confirmButtonText);

// The "Save preset" window: the field "presetName" holding `name`, then "Save" (result 1, the
// Return key) and "Cancel" (result 0, the Escape key). Only the field takes the keyboard focus.
std::unique_ptr<juce::AlertWindow> makeSaveDialog (const juce::String& name);

// A warning titled "Save preset" with a single "OK" button (result 0, the Return and Escape
// keys), for a save that failed.
std::unique_ptr<juce::AlertWindow> makeSaveFailureBox (const juce::String& message);

// Shows a box made above as a modal window, deleted when it is dismissed; `onResult` gets the
// result of the chosen button. Returns the box, which lives until it is dismissed or deleted.
juce::AlertWindow* showModal (std::unique_ptr<juce::AlertWindow> box, std::function<void (int)> onResult);

juce::String deleteConfirmationMessage (const juce::String& name);

// Saving under `name` would write over the file of the preset listed as `replacedName`.
juce::String replaceConfirmationMessage (const juce::String& name, const juce::String& replacedName);

// Why a save under the trimmed `name` into `file` failed: no name, a name that leaves no file
// name, or a file that could not be written.
juce::String saveFailureMessage (const juce::String& name, const juce::File& file);
} // namespace presetDialogs
