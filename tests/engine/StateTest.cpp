/*
 * Saves and restores the processor's state through chunks. It checks that parameter values, the
 * module order and tree properties it does not know all round-trip. It checks that a tree naming
 * only some parameters leaves the rest as they were, and that Params::migrateLegacyState fills
 * older trees up to the current set of 19 migrated parameters. Each test moves a processor away
 * from its defaults, pushes a chunk in with setStateInformation, then compares raw values or the
 * re-saved XML. The last test feeds damaged and foreign chunks and requires the saved state to
 * stay byte-for-byte as it was.
 */
#include <gtest/gtest.h>

#include <map>

#include "PluginProcessor.h"
#include "StateTestHelpers.h"

namespace
{
using M = ModuleId;
// Set before restores so that a load which leaves the order alone can be told apart from one that
// resets it to defaultModuleOrder.
constexpr ModuleOrder frdci { M::Filter, M::Reverb, M::Delay, M::Chop, M::Isolator };
// Matches the moduleOrder attribute written in currentTree and in the lower-case-root row, so
// those rows expect it back.
constexpr ModuleOrder rdcfi { M::Reverb, M::Delay, M::Chop, M::Filter, M::Isolator };

// Runs a real save and parses the chunk back, so assertions see exactly the XML a host would
// store.
std::unique_ptr<juce::XmlElement> savedXml (TarvelAudioProcessor& p)
{
    const auto block = test::savedState (p);
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// Passes the whole block, an empty one included, to setStateInformation as a host would.
void restore (TarvelAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// Wraps XML text in the binary chunk format setStateInformation reads; the text must parse, since
// the parsed element is dereferenced.
juce::MemoryBlock chunkOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}
} // namespace

// fromANewerVersion stands for a property this build does not know, and it must come back
// untouched alongside the editor sizes and skin.
TEST (State, RoundTripCarriesEveryParameterTheOrderAndTheEditorSettings)
{
    TarvelAudioProcessor p;
    test::setEveryParameterAwayFromDefault (p);
    p.setModuleOrder (frdci);
    p.apvts.state.setProperty ("uiWidth", 1234, nullptr);
    p.apvts.state.setProperty ("uiHeight", 921, nullptr);
    p.apvts.state.setProperty ("skinIndex", 0, nullptr);
    p.apvts.state.setProperty ("fromANewerVersion", "kept", nullptr);

    TarvelAudioProcessor q;
    restore (q, test::savedState (p));

    test::expectSameParameterValues (q, p);
    EXPECT_EQ (q.getModuleOrder(), frdci);
    // The order is also mirrored into the tree as lower-case module names, comma separated.
    EXPECT_EQ (q.apvts.state.getProperty ("moduleOrder").toString(), "filter,reverb,delay,chop,isolator");
    for (auto* property : { "uiWidth", "uiHeight", "skinIndex", "fromANewerVersion" })
        EXPECT_EQ (q.apvts.state.getProperty (property).toString(), p.apvts.state.getProperty (property).toString())
            << property;

    // The fresh instance's tree never carries a version; a restored one always does.
    EXPECT_FALSE (savedXml (p)->hasAttribute ("tarvelStateVersion"));
    // Re-saving the restored q shows the version stamp that restoring writes into the tree.
    const auto again = savedXml (q);
    EXPECT_EQ (again->getTagName(), "PARAMETERS");
    EXPECT_EQ (again->getIntAttribute ("tarvelStateVersion"), 6);
}

// setModuleOrder sets the order the processor uses, then the tree property is overwritten with
// another; the chunk must carry the former, so saving rewrites moduleOrder from the live order
// rather than trusting the tree.
TEST (State, TheChunkCarriesTheOrderTheAudioThreadUses)
{
    TarvelAudioProcessor p;
    p.setModuleOrder (frdci);
    p.apvts.state.setProperty ("moduleOrder", "reverb,delay,chop,filter,isolator", nullptr);

    const auto xml = savedXml (p);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("moduleOrder"), "filter,reverb,delay,chop,isolator");
    // One child per parameter: 44, the same count the host tests see before the bypass.
    EXPECT_EQ (xml->getNumChildElements(), 44);
}

// A parameter the loaded tree does not mention keeps its value, and keeps it through the next
// save and restore as well.
TEST (State, AValueKeptByAPartialLoadSurvivesTheNextSave)
{
    TarvelAudioProcessor p;
    // 0.3 is a normalized position, so the raw bpm ends up away from its default of 120.
    p.apvts.getParameter ("bpm")->setValueNotifyingHost (0.3f);
    const auto kept = test::rawValue (p.apvts, "bpm");
    ASSERT_NE (kept, 120.0f);
    test::savedState (p); // brings every child up to date, as any earlier save would

    // An empty PARAMETERS tree is accepted, so restoreState returns true, yet it names no
    // parameter, so bpm must stay at kept.
    ASSERT_TRUE (p.restoreState (*juce::parseXML ("<PARAMETERS/>")));
    EXPECT_EQ (test::rawValue (p.apvts, "bpm"), kept);

    // A second processor shows the kept value was written back into the tree, not only held by the
    // parameter.
    TarvelAudioProcessor q;
    restore (q, test::savedState (p));
    EXPECT_EQ (test::rawValue (q.apvts, "bpm"), kept);
}

namespace
{
// The 19 parameters the migration completes, in this order.
const char* const migratedIds[19] { "filterLowCut",  "filterSlope",      "gateMix",          "gateWaveform",
                                    "gateStereo",    "gateFreeRate",     "gateSpeedMixLink", "isoBypass",
                                    "filterBypass",  "delayBypass",      "reverbBypass",     "gateBypass",
                                    "rollBypass",    "masterMix",        "tapeStopActive",   "tapeStopTime",
                                    "tapeStartTime", "tapeMasterBypass", "gateFreeMode" };
using Migrated = std::array<float, 19>;

// What the migration adds to a tree that has none of them.
constexpr Migrated added { 20, 0, 1, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0.75f, 0.3f, 0, 0 };

// Overwrites the entries whose id is in changes, comparing string contents because the map is
// keyed by pointer; an id outside migratedIds changes nothing. For example, with (added,
// {{"filterLowCut", 800}}) returns added with its first value 800 instead of 20.
Migrated with (Migrated values, std::map<const char*, float> changes)
{
    for (const auto& [id, value] : changes)
        for (size_t i = 0; i < 19; ++i)
            if (juce::String (migratedIds[i]) == id)
                values[i] = value;
    return values;
}

// A current tree: the 19 far from their defaults, and an order of its own.
const char* const currentTree = R"(<PARAMETERS moduleOrder="reverb,delay,chop,filter,isolator">
    <PARAM id="filterLowCut" value="500"/> <PARAM id="filterSlope" value="1"/> <PARAM id="gateMix" value="0.25"/>
    <PARAM id="gateWaveform" value="0"/> <PARAM id="gateStereo" value="1"/> <PARAM id="gateFreeRate" value="7.5"/>
    <PARAM id="gateSpeedMixLink" value="1"/> <PARAM id="isoBypass" value="1"/> <PARAM id="filterBypass" value="1"/>
    <PARAM id="delayBypass" value="1"/> <PARAM id="reverbBypass" value="1"/> <PARAM id="gateBypass" value="1"/>
    <PARAM id="rollBypass" value="1"/> <PARAM id="masterMix" value="0.5"/> <PARAM id="tapeStopActive" value="1"/>
    <PARAM id="tapeStopTime" value="2"/> <PARAM id="tapeStartTime" value="1"/> <PARAM id="tapeMasterBypass" value="1"/>
    <PARAM id="gateFreeMode" value="0"/> %EXTRA%</PARAMETERS>)";
// The values of currentTree's 19 children in migratedIds order, which a load must reproduce as
// given.
constexpr Migrated current { 500, 1, 0.25f, 0, 1, 7.5f, 1, 1, 1, 1, 1, 1, 1, 0.5f, 1, 2, 1, 1, 0 };

// Puts extra children where %EXTRA% stands; an empty string gives the plain current tree.
juce::String currentTreeWith (const juce::String& extra)
{
    return juce::String (currentTree).replace ("%EXTRA%", extra);
}
} // namespace

// Each row is an older or partial tree, the 19 migrated values it must end with, further
// parameters it must set, and the order it must load.
TEST (State, MigrationCompletesOlderTrees)
{
    struct Row
    {
        const char* what;
        juce::String xml;
        Migrated expected;
        std::map<juce::String, float> others; // expected values beyond the 19; the rest keep theirs
        ModuleOrder order;
    };
    // filterType 1 marks a legacy high-pass: its cutoff moves to filterLowCut, or 20000 when there
    // is none, and filterCutoff opens to 20000, while a low-pass keeps its cutoff. A gateRateDiv
    // of 16 becomes 3 and turns gateFreeMode on even over an explicit 0, while 5 is left alone.
    const Row rows[] {
        { "legacy high-pass",
          R"(<PARAMETERS><PARAM id="filterType" value="1"/><PARAM id="filterCutoff" value="800"/></PARAMETERS>)",
          with (added, { { "filterLowCut", 800 } }),
          { { "filterCutoff", 20000 }, { "filterType", 1 } },
          defaultModuleOrder },
        { "legacy low-pass",
          R"(<PARAMETERS><PARAM id="filterType" value="0"/><PARAM id="filterCutoff" value="800"/></PARAMETERS>)",
          added,
          { { "filterCutoff", 800 }, { "filterType", 0 } },
          defaultModuleOrder },
        { "high-pass without a cutoff",
          R"(<PARAMETERS><PARAM id="filterType" value="1"/></PARAMETERS>)",
          with (added, { { "filterLowCut", 20000 } }),
          { { "filterType", 1 } },
          defaultModuleOrder },
        { "FREE rate, no free-mode switch",
          R"(<PARAMETERS><PARAM id="gateRateDiv" value="16"/></PARAMETERS>)",
          with (added, { { "gateFreeMode", 1 } }),
          { { "gateRateDiv", 3 } },
          defaultModuleOrder },
        { "FREE rate, free-mode switch off",
          R"(<PARAMETERS><PARAM id="gateRateDiv" value="16"/><PARAM id="gateFreeMode" value="0"/></PARAMETERS>)",
          with (added, { { "gateFreeMode", 1 } }),
          { { "gateRateDiv", 3 } },
          defaultModuleOrder },
        { "synced rate, no free-mode switch",
          R"(<PARAMETERS><PARAM id="gateRateDiv" value="5"/></PARAMETERS>)",
          added,
          { { "gateRateDiv", 5 } },
          defaultModuleOrder },
        { "empty PARAMETERS", "<PARAMETERS/>", added, {}, defaultModuleOrder },
        { "lower-case root", R"(<parameters moduleOrder="reverb,delay,chop,filter,isolator"/>)", added, {}, rdcfi },
        { "a current tree", currentTreeWith (""), current, {}, rdcfi },
        { "a current tree with a FREE rate, switch off",
          currentTreeWith (R"(<PARAM id="gateRateDiv" value="16"/>)"),
          with (current, { { "gateFreeMode", 1 } }),
          { { "gateRateDiv", 3 } },
          rdcfi },
        { "a current tree without gateMix",
          currentTreeWith ("").replace (R"(<PARAM id="gateMix" value="0.25"/>)", ""),
          with (current, { { "gateMix", 1 } }),
          {},
          rdcfi },
        { "a current tree without moduleOrder",
          currentTreeWith ("").replace (R"( moduleOrder="reverb,delay,chop,filter,isolator")", ""),
          current,
          {},
          defaultModuleOrder },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Every row starts from the same non-default processor with the frdci order, so any
        // parameter the row neither loads nor migrates must come through unchanged.
        TarvelAudioProcessor p;
        test::setEveryParameterAwayFromDefault (p);
        p.apvts.getParameter ("gateFreeMode")->setValueNotifyingHost (1.0f); // apart from what the rows load
        p.setModuleOrder (frdci);
        // Raw values before the load, the baseline for every parameter the row does not touch.
        std::map<juce::String, float> before;
        for (auto* parameter : p.getParameters())
        {
            const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
            before[id] = test::rawValue (p.apvts, id);
        }

        restore (p, chunkOf (row.xml));

        // Expected values are layered: the snapshot first, then the 19 migrated values, then the
        // row's others, later layers winning.
        std::map<juce::String, float> expected = before;
        for (size_t i = 0; i < 19; ++i)
            expected[migratedIds[i]] = row.expected[i];
        for (const auto& [id, value] : row.others)
            expected[id] = value;

        // The tolerance scales with the value but never falls below 1e-4: 20000 allows 2, while
        // 0.25 allows 1e-4.
        for (const auto& [id, value] : expected)
            EXPECT_NEAR (test::rawValue (p.apvts, id), value, 1e-4f * std::max (1.0f, std::abs (value))) << id;
        EXPECT_EQ (p.getModuleOrder(), row.order);
        // Even a tree loaded with a lower-case root is saved back as PARAMETERS stamped with
        // version 6.
        const auto saved = savedXml (p);
        EXPECT_EQ (saved->getTagName(), "PARAMETERS");
        EXPECT_EQ (saved->getIntAttribute ("tarvelStateVersion"), 6);
    }
}

// Runs the migration on a bare ValueTree whose children are not PARAM elements, so that only their
// id property identifies them.
TEST (State, MigrationLeavesUnknownChildrenAndPropertiesInPlace)
{
    auto tree = juce::ValueTree::fromXml (R"(<PARAMETERS extra="x"><THING id="filterType" value="1"/>
        <THING id="filterCutoff" value="800"/><THING id="notAParameter" value="3"/></PARAMETERS>)");
    Params::migrateLegacyState (tree);

    EXPECT_EQ (tree.getProperty ("extra").toString(), "x");
    // A tree without moduleOrder is given the default order as text.
    EXPECT_EQ (tree.getProperty ("moduleOrder").toString(), "isolator,chop,delay,reverb,filter");
    EXPECT_TRUE (tree.getChildWithProperty ("id", "notAParameter").isValid());
    // filterType 1 with a cutoff makes this a legacy high-pass, so filterCutoff is opened to
    // 20000.
    EXPECT_EQ ((double) tree.getChildWithProperty ("id", "filterCutoff").getProperty ("value"), 20000.0);

    // Added children take the type of the first child; 3 given plus 19 added.
    EXPECT_EQ (tree.getNumChildren(), 22);
    for (const auto& child : tree)
        EXPECT_EQ (child.getType().toString(), "THING");

    // A default-constructed, invalid tree must pass through and stay invalid.
    juce::ValueTree invalid;
    Params::migrateLegacyState (invalid);
    EXPECT_FALSE (invalid.isValid());
}

// Each damaged or foreign input goes into a processor with a known non-default state, which must
// then save byte-equal to its earlier chunk and keep its order.
TEST (State, InputThatIsNotAParameterTreeChangesNothing)
{
    TarvelAudioProcessor p;
    test::setEveryParameterAwayFromDefault (p);
    p.setModuleOrder (frdci);
    p.apvts.state.setProperty ("uiWidth", 1000, nullptr);
    const auto before = test::savedState (p);

    // A complete chunk of another state, to cut short.
    TarvelAudioProcessor other;
    const auto otherChunk = test::savedState (other);
    // The text length is a little-endian int after the four magic bytes. The cuts below stay under
    // 8 header bytes plus the text, less the 13 bytes of </PARAMETERS>, and are taken every 97
    // bytes.
    const auto xmlLength = (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (otherChunk.getData()) + 4);

    struct Input
    {
        juce::String what;
        juce::MemoryBlock bytes;
    };
    std::vector<Input> inputs;
    inputs.push_back ({ "zero length", {} });

    // A fixed seed gives the same garbage on every run.
    juce::Random random (11);
    juce::MemoryBlock garbage (4096);
    random.fillBitsRandomly (garbage.getData(), garbage.getSize());
    inputs.push_back ({ "garbage", garbage });

    // The magic, a length (by default the text's) and the text.
    const auto magicAnd = [] (const juce::String& text, juce::int64 length = -1) {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        // A negative length means the text's UTF-8 byte count; any other value is written as
        // given, so the header can disagree with the text.
        out.writeInt ((int) (length < 0 ? (juce::int64) text.getNumBytesAsUTF8() : length));
        out << text;
        return out.getMemoryBlock();
    };
    inputs.push_back ({ "magic alone", juce::MemoryBlock ("VC2!", 4) });
    inputs.push_back ({ "magic, length 0", magicAnd ("<PARAMETERS/>", 0) });
    // 0xFFFFFFF0 goes through an int cast, so the stored four bytes have the top bit set.
    inputs.push_back ({ "magic, length past 2^31", magicAnd ("<PARAMETERS/>", 0xFFFFFFF0) });
    inputs.push_back ({ "text that is not XML", magicAnd ("this is not XML, only text") });
    inputs.push_back ({ "unclosed root", magicAnd (R"(<PARAMETERS><PARAM id="bpm" value="50"/>)") });
    // Well-formed chunks whose root is not a parameter tree must be refused as a whole, not partly
    // applied.
    inputs.push_back (
        { "another plug-in's tree", chunkOf (R"(<OTHERSTATE><PARAM id="bpm" value="50"/></OTHERSTATE>)") });
    inputs.push_back (
        { "a host's wrapper", chunkOf (R"(<VST3PluginState><IComponent>VkMyIQ==</IComponent></VST3PluginState>)") });
    inputs.push_back ({ "a parameter tree's children alone", chunkOf (R"(<PARAM id="bpm" value="50"/>)") });
    // The bare XML text, taken from after the 8 header bytes.
    inputs.push_back ({ "a tree without magic",
                        juce::MemoryBlock (juce::addBytesToPointer (otherChunk.getData(), 8), (size_t) xmlLength) });

    // Every cut that loses the root's closing tag.
    for (int cut = 1; cut < 8 + xmlLength - 13; cut += 97)
        inputs.push_back ({ "cut at " + juce::String (cut), juce::MemoryBlock (otherChunk.getData(), (size_t) cut) });

    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.what);
        restore (p, input.bytes);
        // Byte-equal to before means nothing was applied: no value, no order, no editor property.
        EXPECT_EQ (test::savedState (p), before);
        EXPECT_EQ (p.getModuleOrder(), frdci);
    }
    // A null pointer with size zero must be ignored as well.
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (test::savedState (p), before);

    // The whole chunk does load.
    restore (p, otherChunk);
    // The uncut chunk does load, so the failures above come from the damage and not from the other
    // instance's content; it also brings back the default order.
    test::expectSameParameterValues (p, other);
    EXPECT_EQ (p.getModuleOrder(), defaultModuleOrder);
}
