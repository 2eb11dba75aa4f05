#include "PresetMenu.h"

#include <algorithm>

#include "PresetManager.h"

std::function<void (const juce::File&)> showFolderInFileBrowser = [] (const juce::File& folder) {
    folder.revealToUser();
};

PresetList listPresets (const juce::File& folder)
{
    PresetList presets;
    if (! folder.isDirectory())
        return presets;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*." + PresetManager::fileExtension))
        presets.push_back ({ file.getFileNameWithoutExtension(), file });

    // Names equal but for case keep one order whatever order the folder gives them in.
    std::sort (presets.begin(), presets.end(), [] (const ListedPreset& a, const ListedPreset& b) {
        const auto ignoringCase = a.name.compareNatural (b.name, false);
        return ignoringCase != 0 ? ignoringCase < 0 : a.name.compareNatural (b.name, true) < 0;
    });
    return presets;
}

juce::PopupMenu buildPresetMenu (const PresetList& presets, const juce::String& currentName)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("PRESETS");
    if (presets.empty())
        menu.addItem (presetMenuId::noPresets, "(no presets saved)", false);
    for (size_t i = 0; i < presets.size(); ++i)
        menu.addItem (presetMenuId::firstPreset + (int) i, presets[i].name, true, presets[i].name == currentName);

    menu.addSeparator();
    menu.addItem (presetMenuId::save, "Save");
    menu.addItem (presetMenuId::saveAs, "Save as...");
    const auto hasCurrent = currentName.isNotEmpty();
    menu.addItem (presetMenuId::deleteCurrent, hasCurrent ? "Delete \"" + currentName + "\"" : juce::String ("Delete"),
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

juce::File fileOfPreset (const PresetList& presets, const juce::String& name, const juce::File& savedFile)
{
    const auto listed =
        std::find_if (presets.begin(), presets.end(), [&] (const ListedPreset& p) { return p.name == name; });
    return listed != presets.end() ? listed->file : savedFile;
}

juce::String listedNameOf (const PresetList& presets, const juce::File& file)
{
    const auto listed =
        std::find_if (presets.begin(), presets.end(), [&] (const ListedPreset& p) { return p.file == file; });
    return listed != presets.end() ? listed->name : file.getFileNameWithoutExtension();
}

bool saveReplacesAnotherPreset (const PresetList& presets, const juce::File& target, const juce::String& trimmedName,
                                const juce::String& currentName)
{
    if (! target.existsAsFile())
        return false;

    // The listing knows the name a case-blind file system files the target under.
    if (listedNameOf (presets, target) == trimmedName)
        return false;

    return trimmedName != currentName || fileOfPreset (presets, trimmedName, target) != target;
}

bool isNamelessPresetFile (const juce::File& file)
{
    return file.getFileName() == "." + PresetManager::fileExtension;
}
