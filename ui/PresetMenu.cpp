/*
 * Turns a preset folder into the list and popup menu the preset button shows, and decides which
 * listed file a preset name stands for. listPresets builds the sorted list, and buildPresetMenu
 * gives the entry at index i the ID firstPreset + i, so a chosen ID maps back to a preset only
 * through the same list the menu was built from. listedNameOf and saveReplacesAnotherPreset match
 * entries by file, not by name.
 */
#include "PresetMenu.h"

#include <algorithm>

#include "PresetManager.h"

namespace presetMenu
{
std::function<void (const juce::File&)> showFolderInFileBrowser = [] (const juce::File& folder) {
    folder.revealToUser();
};

PresetList listPresets (const juce::File& folder)
{
    PresetList presets;
    if (! folder.isDirectory())
        return presets;

    // Only plain files with the preset extension count. A file named by the extension alone lists
    // with an empty name.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*." + PresetManager::fileExtension))
        presets.push_back ({ file.getFileNameWithoutExtension(), file });

    // Names equal but for case keep one order whatever order the folder gives them in.
    std::sort (presets.begin(), presets.end(), [] (const ListedPreset& a, const ListedPreset& b) {
        // Names that differ only in case compare equal here, so only such ties reach the
        // case-sensitive comparison. For example, "Pad" and "pad" first tie, then get a fixed
        // order.
        const auto ignoringCase = a.name.compareNatural (b.name, false);
        return ignoringCase != 0 ? ignoringCase < 0 : a.name.compareNatural (b.name, true) < 0;
    });
    return presets;
}

juce::PopupMenu buildPresetMenu (const PresetList& presets, const PresetFile& current)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("PRESETS");
    // A disabled entry stands in for an empty list. It cannot be chosen, so its ID never comes
    // back as a result.
    if (presets.empty())
        menu.addItem (presetMenuId::noPresets, "(no presets saved)", false);
    // The tick goes by file, so a current preset whose file is not in this list ticks nothing.
    for (size_t i = 0; i < presets.size(); ++i)
        menu.addItem (presetMenuId::firstPreset + (int) i, presets[i].name, true, presets[i].file == current.file);

    menu.addSeparator();
    menu.addItem (presetMenuId::save, "Save");
    menu.addItem (presetMenuId::saveAs, "Save as...");
    // Delete is greyed out without a current name; otherwise its text names the preset it would
    // remove.
    const auto hasCurrent = current.name.isNotEmpty();
    menu.addItem (presetMenuId::deleteCurrent, hasCurrent ? "Delete \"" + current.name + "\"" : juce::String ("Delete"),
                  hasCurrent);
    menu.addItem (presetMenuId::openFolder, "Open preset folder");
    menu.addSeparator();
    menu.addItem (presetMenuId::about, "About Tarvel");
    return menu;
}

juce::PopupMenu::Options presetMenuOptions (juce::Component& target)
{
    return juce::PopupMenu::Options().withTargetComponent (&target).withMinimumWidth (210);
}

juce::String listedNameOf (const PresetList& presets, const juce::File& file)
{
    const auto listed =
        std::find_if (presets.begin(), presets.end(), [&] (const ListedPreset& p) { return p.file == file; });
    return listed != presets.end() ? listed->name : file.getFileNameWithoutExtension();
}

// Suppose the target for "pad" is the existing file listed as "Pad" and it is not current. The
// names differ, so this returns true. Saving as "Pad" gives equal names and false.
bool saveReplacesAnotherPreset (const PresetList& presets, const juce::File& target, const juce::String& trimmedName,
                                const juce::File& currentFile)
{
    // The listing knows the name a case-blind file system files the target under.
    return target.existsAsFile() && target != currentFile && listedNameOf (presets, target) != trimmedName;
}

bool isNamelessPresetFile (const juce::File& file)
{
    return file.getFileName() == "." + PresetManager::fileExtension;
}
} // namespace presetMenu
