#include "PresetManager.h"

const juce::String PresetManager::fileExtension { "tvlpreset" };
