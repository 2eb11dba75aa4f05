#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

#include "PresetManager.h"

// The preset menu's contents: the preset files of a folder, the menu built from them, and the
// rules for which file a preset name stands for. Pure functions, so they can be checked without
// a window.

// A preset file as the menu lists it. Loading, saving and deleting go to `file`, never to a file
// name made again from `name`.
using ListedPreset = PresetFile;

using PresetList = std::vector<ListedPreset>;

// The result IDs of the menu; 0 means it was dismissed.
namespace presetMenuId
{
inline constexpr int noPresets = 1;
inline constexpr int save = 2;
inline constexpr int saveAs = 3;
inline constexpr int deleteCurrent = 4;
inline constexpr int openFolder = 5;
inline constexpr int about = 7;
// The preset at index i of the list has the ID firstPreset + i.
inline constexpr int firstPreset = 100;
} // namespace presetMenuId

namespace presetMenu
{
// The preset files directly inside `folder` (hidden ones too, sub-folders not searched), named
// by their file names without the extension and sorted naturally without regard to case, so
// "set 2" comes before "Set 10". Empty when the folder does not exist.
PresetList listPresets (const juce::File& folder);

// The menu for the listed presets, with the entry of the current preset's file ticked.
juce::PopupMenu buildPresetMenu (const PresetList& presets, const PresetFile& current);

// Opens at `target`, at least 210 pixels wide.
juce::PopupMenu::Options presetMenuOptions (juce::Component& target);

// The name the list shows for `file`; a file it does not hold is named by its file name.
juce::String listedNameOf (const PresetList& presets, const juce::File& file);

// Whether saving under `trimmedName` into `target` would replace a file that holds another
// preset: the target exists, is listed under another name, and is not the current preset's file.
bool saveReplacesAnotherPreset (const PresetList& presets, const juce::File& target, const juce::String& trimmedName,
                                const juce::File& currentFile);

// Whether a preset file's name is the extension alone, which is what a name made only of
// characters a file name cannot hold turns into. Such a file lists under no name of its own.
bool isNamelessPresetFile (const juce::File& file);

// Shows a folder in the system's file browser. Tests replace it, so that they never start one.
extern std::function<void (const juce::File&)> showFolderInFileBrowser;
} // namespace presetMenu
