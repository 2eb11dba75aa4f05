/*
 * Loads the built VST3 bundle through JUCE's VST3 hosting, and offers helpers to reach its raw
 * component and to compute host parameter IDs.
 */
#include "HostedPlugin.h"

#include <gtest/gtest.h>

namespace test
{
juce::File builtBundle()
{
    return juce::File (TARVEL_VST3_BUNDLE);
}

std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, builtBundle().getFullPathName());
    // Anything but exactly one plug-in type in the bundle yields null, which callers assert
    // against.
    if (types.size() != 1)
        return nullptr;

    juce::String error;
    auto instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& plugin)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;
    plugin.getExtensions (visitor);
    return visitor.component;
}

juce::uint32 hostParameterId (const juce::String& stringId)
{
    juce::uint32 h = 0;
    for (auto c : stringId)
        h = 31u * h + (juce::uint32) c;
    // Takes 31·h + c over the characters, then clears the top bit: "bpm" steps through 98 and 3150
    // to 97759.
    return h & 0x7fffffffu;
}
} // namespace test
