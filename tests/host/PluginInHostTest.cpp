/*
 * Checks what a VST3 host sees of the built plug-in. The factory's classes are read straight from
 * the shared library. A loaded instance then shows its buses, its parameter list with the bypass
 * and MIDI controller entries, its program list, tail and latency, transparent defaults, and state
 * surviving a host save. Raw interfaces come from test::componentOf, are obtained with
 * queryInterface and are released after use.
 */
#include <gtest/gtest.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
#include <pluginterfaces/vst/vsttypes.h>

#include "DspTestHelpers.h"
#include "HostedPlugin.h"
#include "Parameters.h"
#include "PluginProcessor.h"

using namespace Steinberg;

namespace
{
// VST3 strings are UTF-16 TChar arrays; the pointer is reinterpreted for JUCE's UTF-16 reader,
// which reads up to the terminating zero.
juce::String fromUtf16 (const Vst::TChar* text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// The factory, queried directly through the module's entry point, as a host's scanner does.
class ModuleFactory
{
public:
    // ModuleEntry receives the library's native handle before GetPluginFactory is called. If the
    // library does not open or a symbol is absent, factory stays null.
    ModuleFactory()
    {
        // Only the Linux x86-64 path inside the bundle is tried.
        const auto so = test::builtBundle().getChildFile ("Contents/x86_64-linux/Tarvel.so");
        if (! library.open (so.getFullPathName()))
            return;
        if (auto* entry = reinterpret_cast<bool (*) (void*)> (library.getFunction ("ModuleEntry")))
            entry (library.getNativeHandle());
        if (auto* get = reinterpret_cast<IPluginFactory* (*) ()> (library.getFunction ("GetPluginFactory")))
            factory = get();
    }

    // The factory is released before ModuleExit, so no object from the module outlives the exit
    // call.
    ~ModuleFactory()
    {
        if (factory != nullptr)
            factory->release();
        if (auto* exit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit")))
            exit();
    }

    IPluginFactory* factory = nullptr;

private:
    juce::DynamicLibrary library;
};

// A TUID is 16 bytes; copying them into a vector lets EXPECT_EQ compare and print them.
std::vector<juce::uint8> bytesOf (const TUID cid)
{
    return { reinterpret_cast<const juce::uint8*> (cid), reinterpret_cast<const juce::uint8*> (cid) + 16 };
}
} // namespace

TEST (PluginInHost, FactoryIdentity)
{
    ModuleFactory module;
    ASSERT_NE (module.factory, nullptr);

    PFactoryInfo info {};
    ASSERT_EQ (module.factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Orvane");
    EXPECT_STREQ (info.email, "");
    // The flags must be exactly kUnicode, with no other bit set.
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);

    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ (module.factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)), kResultOk);
    // Two classes: index 0 is the audio processor and index 1 its controller, as the table below
    // orders them.
    ASSERT_EQ (factory2->countClasses(), 2);

    struct Expected
    {
        const char* category;
        std::vector<juce::uint8> cid;
    };
    const Expected expected[] {
        { "Audio Module Class",
          { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 'O', 'r', 'v', 'n', 'T', 'r', 'v', 'l' } },
        { "Component Controller Class",
          { 0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD, 'O', 'r', 'v', 'n', 'T', 'r', 'v', 'l' } },
    };

    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (expected[i].category);
        PClassInfo2 c {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &c), kResultOk);
        EXPECT_STREQ (c.name, "Tarvel");
        EXPECT_STREQ (c.category, expected[i].category);
        EXPECT_STREQ (c.subCategories, "Fx");
        EXPECT_STREQ (c.vendor, "Orvane");
        EXPECT_STREQ (c.version, "1.1.1");
        // The SDK the bundle was compiled against, not a version it was not built with.
        EXPECT_STREQ (c.sdkVersion, kVstVersionString);
        EXPECT_EQ (c.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (c.classFlags, 0u);
        EXPECT_EQ (bytesOf (c.cid), expected[i].cid);
    }
    // queryInterface added a reference to factory2, which is given back here.
    factory2->release();
}

// Each test gets a freshly loaded instance; a failed load stops the test in SetUp.
class LoadedPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = test::loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (LoadedPlugin, BusesAndMidi)
{
    ASSERT_EQ (plugin->getBusCount (true), 1);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    auto* component = test::componentOf (*plugin);
    ASSERT_NE (component, nullptr);
    // Event buses are checked on the VST3 component itself: one MIDI input with 16 channels and no
    // event output.
    ASSERT_EQ (component->getBusCount (Vst::kEvent, Vst::kInput), 1);
    EXPECT_EQ (component->getBusCount (Vst::kEvent, Vst::kOutput), 0);
    Vst::BusInfo midi {};
    ASSERT_EQ (component->getBusInfo (Vst::kEvent, Vst::kInput, 0, midi), kResultOk);
    EXPECT_EQ (fromUtf16 (midi.name), "MIDI Input");
    EXPECT_EQ (midi.channelCount, 16);

    // Only stereo in and stereo out is accepted.
    auto layout = plugin->getBusesLayout();
    // Each side is set to mono in turn, with the other stereo, and both layouts must be refused.
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout));
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout));
}

TEST_F (LoadedPlugin, ParametersThenBypassThenMidiControllers)
{
    TarvelAudioProcessor reference;
    const auto& ours = reference.getParameters();
    const auto& theirs = plugin->getParameters();
    // The 44 plug-in parameters, then the bypass, then 130 MIDI controller entries for each of 16
    // channels: 2125 in all.
    ASSERT_EQ (theirs.size(), 44 + 1 + 16 * 130);

    for (int i = 0; i < 44; ++i)
    {
        const auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (ours[i]);
        const auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (theirs[i]);
        ASSERT_NE (hosted, nullptr);
        SCOPED_TRACE (p->paramID);
        // The host knows each parameter by test::hostParameterId of its string ID, written as a
        // decimal string.
        EXPECT_EQ (hosted->getParameterID(), juce::String (test::hostParameterId (p->paramID)));
        EXPECT_EQ (hosted->getName (100), p->getName (100));
        EXPECT_TRUE (hosted->getLabel().isEmpty());
        EXPECT_TRUE (hosted->isAutomatable());
        EXPECT_NEAR (hosted->getDefaultValue(), p->getDefaultValue(), 1e-6);
    }
    // A fixed value pins the hash itself, so a change to test::hostParameterId cannot pass
    // unnoticed.
    EXPECT_EQ (test::hostParameterId ("bpm"), 97759u);

    const auto* bypass = dynamic_cast<juce::HostedAudioProcessorParameter*> (theirs[44]);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    // The bypass sits right after the 44 parameters and is the one getBypassParameter reports.
    EXPECT_EQ (bypass->getParameterID(), juce::String (0x62797073));
    EXPECT_EQ (plugin->getBypassParameter(), theirs[44]);

    EXPECT_EQ (theirs[45]->getName (100), "MIDI CC 0|0");
    // The last index, 45 + 2080 - 1 = 2124, is channel 15, controller 129, so the names run
    // channel by channel.
    EXPECT_EQ (theirs[45 + 16 * 130 - 1]->getName (100), "MIDI CC 15|129");
}

// What a host is told about programs: one list, "Factory Presets", of the processor's one program,
// whose name is empty. There is no program-change parameter (the parameters above end with the
// MIDI controllers), so there is nothing to switch to.
TEST_F (LoadedPlugin, ProgramListHoldsOneProgramWithAnEmptyName)
{
    auto* component = test::componentOf (*plugin);
    ASSERT_NE (component, nullptr);
    Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ (component->queryInterface (Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units)), kResultOk);

    ASSERT_EQ (units->getProgramListCount(), 1);
    Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), kResultOk);
    EXPECT_EQ (fromUtf16 (list.name), "Factory Presets");
    EXPECT_EQ (list.programCount, 1);

    Vst::String128 name {};
    ASSERT_EQ (units->getProgramName (list.id, 0, name), kResultOk);
    EXPECT_EQ (fromUtf16 (name), "");

    Vst::UnitInfo root {};
    // Unit 0 is the root unit and points at that same program list.
    ASSERT_EQ (units->getUnitInfo (0, root), kResultOk);
    EXPECT_EQ (root.id, Vst::kRootUnitId);
    EXPECT_EQ (root.programListId, list.id);
    units->release();
}

TEST_F (LoadedPlugin, TailAndLatency)
{
    plugin->prepareToPlay (48000.0, 512);
    auto* component = test::componentOf (*plugin);
    Vst::IAudioProcessor* processor = nullptr;
    ASSERT_EQ (component->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor)), kResultOk);
    // 1152000 samples is 24 s at the 48 kHz given to prepareToPlay.
    EXPECT_EQ (processor->getTailSamples(), 1152000u);
    EXPECT_EQ (processor->getLatencySamples(), 0u);
    EXPECT_EQ (processor->canProcessSampleSize (Vst::kSample32), kResultTrue);
    // Only 32-bit float processing is offered.
    EXPECT_NE (processor->canProcessSampleSize (Vst::kSample64), kResultTrue);
    processor->release();

    // JUCE's view of the latency agrees with the component's.
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    plugin->releaseResources();
}

TEST_F (LoadedPlugin, DefaultSettingsPassAudioBitIdentical)
{
    plugin->prepareToPlay (48000.0, 512);
    juce::Random random (7);
    juce::AudioBuffer<float> input (2, 512);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 512; ++i)
            input.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

    // The same input is sent eight times, each time on a fresh copy, so any change carried from
    // block to block under default settings shows as a mismatch.
    for (int block = 0; block < 8; ++block)
    {
        auto buffer = input;
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);
        ASSERT_TRUE (test::bitIdentical (buffer, input)) << "block " << block;
    }
    plugin->releaseResources();
}

TEST_F (LoadedPlugin, StateSavedByTheHostRestoresInAFreshInstance)
{
    // The plug-in snaps each value to its parameter's grid; a local processor says where to.
    TarvelAudioProcessor reference;
    auto& params = plugin->getParameters();
    juce::Random random (3);
    std::vector<float> values;
    for (int i = 0; i < 44; ++i)
    {
        const auto v = random.nextFloat();
        params[i]->setValueNotifyingHost (v);
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (reference.getParameters()[i]);
        // Converting from 0..1 and back gives the normalized value after snapping, so a stepped
        // parameter lands on a step; these values are what the fresh instance must report.
        values.push_back (ranged->convertTo0to1 (ranged->convertFrom0to1 (v)));
    }

    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    auto fresh = test::loadBuiltPlugin();
    ASSERT_NE (fresh, nullptr);
    // The whole host chunk goes into a second, separately loaded instance.
    fresh->setStateInformation (state.getData(), (int) state.getSize());
    for (int i = 0; i < 44; ++i)
        EXPECT_NEAR (fresh->getParameters()[i]->getValue(), values[(size_t) i], 1e-6) << params[i]->getName (100);
}
