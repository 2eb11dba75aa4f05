/*
 * Checks the chunk the built plug-in's VST3 component hands a host. It covers the chunk's byte
 * layout, and that a host save restores values and module order in a new instance. It also checks
 * that a chunk without the processor's part, or garbage, is refused. Chunks move through the
 * component with the SDK's MemoryStream, and readInto gives the processor's part to a local
 * processor to show what the plug-in's processor holds.
 */
#include <gtest/gtest.h>

#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include "HostedPlugin.h"
#include "PluginProcessor.h"
#include "StateTestHelpers.h"

using namespace Steinberg;

namespace
{
// The chunk the audio component hands a host that saves it, and the way back in.
juce::MemoryBlock componentState (juce::AudioPluginInstance& plugin)
{
    MemoryStream stream;
    EXPECT_EQ (test::componentOf (plugin)->getState (&stream), kResultOk);
    return { stream.getData(), (size_t) stream.getSize() };
}

void setComponentState (juce::AudioPluginInstance& plugin, juce::MemoryBlock block)
{
    MemoryStream stream (block.getData(), (TSize) block.getSize());
    test::componentOf (plugin)->setState (&stream);
}

// The processor's XML text length, a little-endian 32-bit value after the four magic bytes.
std::uint32_t xmlLength (const juce::MemoryBlock& chunk)
{
    return juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (chunk.getData(), 4));
}

// The processor's part of a chunk, read back by a processor of our own.
void readInto (TarvelAudioProcessor& p, const juce::MemoryBlock& chunk)
{
    // 9 + n covers the 8 bytes of magic and length, the n-byte text and the first zero byte after
    // it, leaving out everything that follows.
    p.setStateInformation (chunk.getData(), (int) (9 + xmlLength (chunk)));
}

constexpr ModuleOrder dicfr { ModuleId::Delay, ModuleId::Isolator, ModuleId::Chop, ModuleId::Filter, ModuleId::Reverb };
} // namespace

TEST (StateInHost, ChunkLayout)
{
    auto plugin = test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto chunk = componentState (*plugin);
    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto size = chunk.getSize();
    ASSERT_GT (size, 40u);

    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    const auto n = xmlLength (chunk);
    ASSERT_LT (n + 40, size);
    const auto xmlText = juce::String::fromUTF8 (bytes + 8, (int) n);
    EXPECT_TRUE (xmlText.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS ")) << xmlText;
    EXPECT_TRUE (xmlText.contains ("moduleOrder=\"isolator,chop,delay,reverb,filter\""));
    EXPECT_FALSE (xmlText.containsAnyOf ("\r\n"));
    for (size_t i = 8 + n; i < 17 + n; ++i)
        EXPECT_EQ (bytes[i], 0) << "offset " << i;

    // p is the private data's size, an 8-byte little-endian value just before the 15-byte name at
    // the end; with 17 + n bytes ahead of the data, size = 17 + n + p + 8 + 15 = 40 + n + p.
    const auto p = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + size - 15 - 8);
    ASSERT_EQ (size, 40 + n + p);
    const auto privateData = juce::ValueTree::readFromData (bytes + 17 + n, p);
    EXPECT_EQ (privateData.getType().toString(), "JUCEPrivateData");
    EXPECT_TRUE (privateData.hasProperty ("Bypass"));
    // A freshly loaded instance stores the host bypass as off.
    EXPECT_FALSE ((bool) privateData.getProperty ("Bypass"));
    EXPECT_EQ (juce::String (bytes + size - 15, 15), "JUCEPrivateData");
}

// A loaded instance holding a state far from the defaults, pushed in as a host restores one.
class StateInHostWithChanges : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::setEveryParameterAwayFromDefault (reference);
        reference.setModuleOrder (dicfr);
        plugin = test::loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);
        // The local processor's own chunk goes in through the component, as a host restoring a
        // session would send it.
        setComponentState (*plugin, test::savedState (reference));
    }

    TarvelAudioProcessor reference;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (StateInHostWithChanges, AChunkSavedByTheHostRestoresValuesAndOrderInANewInstance)
{
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto fresh = test::loadBuiltPlugin();
    ASSERT_NE (fresh, nullptr);
    fresh->setStateInformation (saved.getData(), (int) saved.getSize());

    // What the host sees of the new instance...
    test::expectSameParameterValues (*fresh, reference, 44);

    // ...and what its processor holds.
    TarvelAudioProcessor mirror;
    // The module order is not a parameter, so only the processor's part of the chunk shows it.
    readInto (mirror, componentState (*fresh));
    test::expectSameParameterValues (mirror, reference);
    EXPECT_EQ (mirror.getModuleOrder(), dicfr);
}

TEST_F (StateInHostWithChanges, ATrailerAloneOrGarbageLeavesTheStateAsItWas)
{
    const auto before = componentState (*plugin);

    const auto n = xmlLength (before);
    // Everything after the processor's 9 + n bytes, so the trailer with no parameter tree ahead of
    // it.
    const juce::MemoryBlock trailerOnly (juce::addBytesToPointer (before.getData(), 9 + n), before.getSize() - 9 - n);
    juce::MemoryBlock garbage (2000);
    juce::Random (5).fillBitsRandomly (garbage.getData(), garbage.getSize());

    for (const auto& block : { trailerOnly, garbage })
    {
        setComponentState (*plugin, block);
        // Byte-equal chunks mean neither input changed the values, the order or the private data.
        EXPECT_EQ (componentState (*plugin), before);
    }
}
