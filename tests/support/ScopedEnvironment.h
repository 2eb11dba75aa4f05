#pragma once

#include <juce_core/juce_core.h>
#include <optional>

namespace test
{
// Sets an environment variable (or unsets it, for nullopt) for the life of the object.
class ScopedEnvironment
{
public:
    ScopedEnvironment (const char* name, const std::optional<juce::String>& value);
    ~ScopedEnvironment();

private:
    void set (const std::optional<juce::String>& value);

    const char* name;
    std::optional<juce::String> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironment)
};

// A home and config folder of its own for one test: HOME and XDG_CONFIG_HOME point into a new
// folder, removed afterwards. The name is unique across processes too: CTest runs tests in
// parallel, each in its own process. Nothing is created until something writes there.
struct TemporaryConfigHome
{
    TemporaryConfigHome();
    ~TemporaryConfigHome();

    const juce::File root;
    // Where the preset folder lies below the config home.
    const juce::File presetFolder;

private:
    ScopedEnvironment home, configHome;

    JUCE_DECLARE_NON_COPYABLE (TemporaryConfigHome)
};
} // namespace test
