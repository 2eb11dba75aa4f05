/*
 * Sets or unsets an environment variable for one object's life and puts back what was there
 * before; a throwaway home folder for tests is built on top of it.
 */
#include "ScopedEnvironment.h"

#include <cstdlib>

namespace test
{
// Only the pointer to name is kept, so the string must outlive the object, as a string literal
// does.
ScopedEnvironment::ScopedEnvironment (const char* nameIn, const std::optional<juce::String>& value) : name (nameIn)
{
    if (const auto* old = std::getenv (name))
        previous = juce::String (old);
    set (value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    set (previous);
}

void ScopedEnvironment::set (const std::optional<juce::String>& value)
{
    if (value)
        ::setenv (name, value->toRawUTF8(), 1);
    else
        ::unsetenv (name);
}

TemporaryConfigHome::TemporaryConfigHome()
    : root (juce::File::getSpecialLocation (juce::File::tempDirectory)
                .getChildFile ("tarvel-presets-" + juce::Uuid().toString())),
      presetFolder (root.getChildFile (".config/Orvane/TARVEL/Presets")),
      home ("HOME", root.getFullPathName()),
      configHome ("XDG_CONFIG_HOME", root.getChildFile (".config").getFullPathName())
{}

TemporaryConfigHome::~TemporaryConfigHome()
{
    // The folder is removed first; the members then restore the two variables in reverse order of
    // declaration.
    root.deleteRecursively();
}
} // namespace test
