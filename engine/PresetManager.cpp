#include "PresetManager.h"

const juce::String PresetManager::fileExtension { "tvlpreset" };

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state, const std::atomic<unsigned>& restores)
    : apvts (state),
      hostStateRestores (restores)
{
    getPresetDirectory().createDirectory();
}

juce::File PresetManager::getPresetDirectory()
{
#if JUCE_LINUX || JUCE_BSD
    // The XDG rule: a value that is not an absolute path counts as unset.
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    const auto base = configHome.startsWithChar ('/')
        ? juce::File (configHome)
        : juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
#else
    const auto base =
        juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Application Support");
#endif
    return base.getChildFile ("Orvane").getChildFile ("TARVEL").getChildFile ("Presets");
}

juce::File PresetManager::getFileForPreset (const juce::String& name) const
{
    // getChildFile reads a leading "~" or "/" as an absolute path and a leading "../" as the
    // parent; after "./" the rest is taken as one plain name.
    return getPresetDirectory().getChildFile ("./" + juce::File::createLegalFileName (name) + "." + fileExtension);
}

bool PresetManager::savePreset (const juce::String& name)
{
    return savePreset (name, getFileForPreset (name.trim()));
}

bool PresetManager::savePreset (const juce::String& name, const juce::File& file)
{
    const auto trimmed = name.trim();
    if (trimmed.isEmpty())
        return false;

    const auto folder = getPresetDirectory();
    if (file.getParentDirectory() != folder)
        return false;

    folder.createDirectory();

    // Before the copy: a restore that the copy may have missed is counted after this.
    const auto restoresBefore = hostStateRestores.load();
    const auto state = apvts.copyState();
    if (! state.isValid())
        return false;

    const auto xml = state.createXml();
    if (xml == nullptr || ! xml->writeTo (file))
        return false;

    setCurrentPreset ({ trimmed, file }, restoresBefore);
    return true;
}

PresetFile PresetManager::getCurrentPreset() const
{
    return hostStateRestoresWhenSet == hostStateRestores.load() ? current : PresetFile {};
}

void PresetManager::setCurrentPreset (PresetFile preset, unsigned hostStateRestoresBefore)
{
    current = std::move (preset);
    hostStateRestoresWhenSet = hostStateRestoresBefore;
}

void PresetManager::forgetCurrentPreset()
{
    current = {};
}
