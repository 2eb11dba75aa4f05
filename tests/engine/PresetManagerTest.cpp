/*
 * Tests the preset manager together with the processor that owns it, each test in a temporary
 * config home that exists only for that test. The fixture's root and folder references come from
 * that helper, and filesWritten lists every file below root, so a test can prove a save wrote
 * exactly one file and nothing outside the preset folder. The tests cover where the folder lands,
 * how a preset name turns into a file name, the text format of a saved file, saves and loads that
 * fail without changing anything, and a round trip through the processor's state. They also check
 * how a host's state restore, even one racing a save or a load, clears the current preset.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "PluginProcessor.h"
#include "ScopedEnvironment.h"
#include "StateTestHelpers.h"

namespace
{
// Every test gets a config folder of its own.
class Presets : public ::testing::Test
{
protected:
    // Declared before the two references below, because members are initialised in declaration
    // order, so root and folder bind to an object that is already constructed.
    test::TemporaryConfigHome configHome;
    const juce::File& root = configHome.root;
    const juce::File& folder = configHome.presetFolder;

    void SetUp() override
    {
#if ! (JUCE_LINUX || JUCE_BSD)
        // GTEST_SKIP in SetUp skips the test body only; the fixture, and with it the temporary
        // config home, has already been built and is torn down as usual.
        GTEST_SKIP() << "only on Linux does the preset folder follow XDG_CONFIG_HOME away from the real home";
#endif
    }

    // Every file below the config folder, by its path from the preset folder, joined by "|".
    juce::String filesWritten() const
    {
        juce::StringArray names;
        // Recursive, files only and not following symlinks. A file that lands outside the preset
        // folder still shows up, with a relative path that climbs out of the folder, so a stray
        // write cannot go unnoticed.
        for (const auto& entry :
             juce::RangedDirectoryIterator (root, true, "*", juce::File::findFiles, juce::File::FollowSymlinks::no))
            names.add (entry.getFile().getRelativePathFrom (folder));
        // Sorting makes the joined string independent of the order the directory iterator returns
        // files in.
        names.sort (false);
        return names.joinIntoString ("|");
    }
};
} // namespace

TEST_F (Presets, TheFolderIsCreatedUnderTheConfigHome)
{
    // The folder must not exist yet, so the check below proves that constructing the processor
    // creates it.
    ASSERT_FALSE (folder.exists());
    TarvelAudioProcessor p;
    EXPECT_EQ (PresetManager::getPresetDirectory().getFullPathName(), folder.getFullPathName());
    EXPECT_TRUE (folder.isDirectory());
    // A fresh processor has no current preset, which shows as an empty name.
    EXPECT_EQ (p.presetManager.getCurrentPreset().name, "");
    EXPECT_EQ (PresetManager::fileExtension, "tvlpreset");
}

TEST_F (Presets, WithoutAnAbsoluteConfigHomeTheFolderIsBelowDotConfig)
{
    // HOME is pointed at the temporary root so the fallback path lands inside it and never in the
    // real home.
    test::ScopedEnvironment home ("HOME", root.getFullPathName());
    const auto expected = root.getChildFile (".config/Orvane/TARVEL/Presets");

    // Three values that are not an absolute path: unset, empty and relative. Each one must be
    // ignored in favour of the fallback below HOME.
    for (const auto& value : { std::optional<juce::String> {}, std::optional<juce::String> { "" },
                               std::optional<juce::String> { "relative/config" } })
    {
        SCOPED_TRACE (value.value_or ("(unset)"));
        test::ScopedEnvironment configHomeValue ("XDG_CONFIG_HOME", value);
        // getPresetDirectory is static and is called again for each value, so it reads the
        // environment at call time.
        EXPECT_EQ (PresetManager::getPresetDirectory().getFullPathName(), expected.getFullPathName());
    }
}

TEST_F (Presets, AFileIsTheStateAsXmlText)
{
    TarvelAudioProcessor p;
    // A non-default order, so the attribute checked below cannot pass by matching the default
    // order.
    p.setModuleOrder ({ ModuleId::Chop, ModuleId::Reverb, ModuleId::Delay, ModuleId::Filter, ModuleId::Isolator });
    ASSERT_TRUE (p.presetManager.savePreset ("Format"));

    const auto file = folder.getChildFile ("Format.tvlpreset");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = bytes.toString();
    // The file starts with the XML declaration, then an empty line, then the root tag.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS ")) << text;
    // Removing every CR LF pair and then finding no bare LF proves that no line ends with LF
    // alone.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfChar ('\n'), -1) << "every line ends with CR LF";
    EXPECT_TRUE (text.endsWith ("</PARAMETERS>\r\n"));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    // The module order is stored as lower-case module names, comma separated, in chain order.
    EXPECT_EQ (xml->getStringAttribute ("moduleOrder"), "chop,reverb,delay,filter,isolator");
    juce::StringArray ids;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_TRUE (child->hasAttribute ("value"));
        ids.add (child->getStringAttribute ("id"));
    }
    juce::StringArray expected;
    for (auto* parameter : p.getParameters())
        expected.add (dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID);
    ids.sort (false);
    expected.sort (false);
    // Both lists are sorted and joined, so equality means the file holds one PARAM per processor
    // parameter, with no duplicate and no missing id.
    EXPECT_EQ (ids.joinIntoString (","), expected.joinIntoString (","));
}

TEST_F (Presets, NamesBecomeFilesDirectlyInsideTheFolder)
{
    const auto longName = juce::String::repeatedString ("n", 300);
    struct Case
    {
        juce::String name, fileName, current;
    };
    const Case cases[] {
        { "  Bass  ", "Bass.tvlpreset", "Bass" },
        { "a/b:c", "abc.tvlpreset", "a/b:c" },
        { "???", ".tvlpreset", "???" },
        { "~x", "~x.tvlpreset", "~x" },
        { "~", "~.tvlpreset", "~" },
        { "..", "...tvlpreset", ".." },
        { "../x", "..x.tvlpreset", "../x" },
        { "a/b", "ab.tvlpreset", "a/b" },
        { "/etc/passwd", "etcpasswd.tvlpreset", "/etc/passwd" },
        { "..\\..\\up", "....up.tvlpreset", "..\\..\\up" },
        { longName, longName.substring (0, 128) + ".tvlpreset", longName },
    };

    TarvelAudioProcessor p;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.substring (0, 20));
        const juce::File expected (folder.getFullPathName() + "/" + c.fileName);
        // getFileForPreset is given the trimmed name, while savePreset below gets the raw one, so
        // the save must do the trimming itself.
        EXPECT_EQ (p.presetManager.getFileForPreset (c.name.trim()).getFullPathName(), expected.getFullPathName());
        // Confirms the expected file sits directly in the preset folder and not below or above it.
        EXPECT_TRUE (expected.getParentDirectory() == folder);

        ASSERT_TRUE (p.presetManager.savePreset (c.name));
        EXPECT_EQ (p.presetManager.getCurrentPreset().name, c.current);
        EXPECT_TRUE (expected.existsAsFile());
        // Exactly this one file exists under the whole config root, so the name did not escape the
        // folder or create subfolders.
        EXPECT_EQ (filesWritten(), c.fileName);
        // Removed so that the next case again sees only its own file.
        expected.deleteFile();
    }
}

TEST_F (Presets, ABlankNameWritesNothing)
{
    TarvelAudioProcessor p;
    ASSERT_TRUE (p.presetManager.savePreset ("Kept"));

    // An empty name, spaces only, and a mix of whitespace including CR and LF are each refused.
    // The current preset stays "Kept" and no file appears.
    for (const auto* name : { "", "   ", "\t\r\n " })
    {
        EXPECT_FALSE (p.presetManager.savePreset (name));
        EXPECT_EQ (p.presetManager.getCurrentPreset().name, "Kept");
        EXPECT_EQ (filesWritten(), "Kept.tvlpreset");
    }
}

TEST_F (Presets, SavingAgainReplacesTheFile)
{
    TarvelAudioProcessor p;
    auto* bpm = p.apvts.getParameter ("bpm");
    // Parameters are set through their normalised 0..1 value, so the plain bpm is converted first.
    bpm->setValueNotifyingHost (bpm->convertTo0to1 (90.0f));
    ASSERT_TRUE (p.presetManager.savePreset ("Same"));
    bpm->setValueNotifyingHost (bpm->convertTo0to1 (150.0f));
    // The leading space is trimmed, so this second save targets the same file and replaces it.
    ASSERT_TRUE (p.presetManager.savePreset (" Same"));

    EXPECT_EQ (filesWritten(), "Same.tvlpreset");
    TarvelAudioProcessor q;
    ASSERT_TRUE (q.loadPresetFile (folder.getChildFile ("Same.tvlpreset")));
    // A second processor reads the file back, proving the file holds the later value (150) and not
    // the first one (90).
    EXPECT_FLOAT_EQ (test::rawValue (q.apvts, "bpm"), 150.0f);
}

TEST_F (Presets, ADeletedFolderIsCreatedAgainBySaving)
{
    TarvelAudioProcessor p;
    // The whole config root is removed after construction, so the save must create every missing
    // folder level again.
    ASSERT_TRUE (root.deleteRecursively());
    EXPECT_TRUE (p.presetManager.savePreset ("Back"));
    EXPECT_TRUE (folder.getChildFile ("Back.tvlpreset").existsAsFile());
}

TEST_F (Presets, ASaveThatCannotWriteReturnsFalseAndChangesNothing)
{
    TarvelAudioProcessor p;
    ASSERT_TRUE (p.presetManager.savePreset ("Before"));
    // State captured after the successful save, to compare against after both failed saves.
    const auto state = test::savedState (p);

    // A folder where the file would go (not empty, so it cannot be removed to make way).
    ASSERT_TRUE (folder.getChildFile ("Blocked.tvlpreset/inside").create());
    // The target path is a directory that cannot be removed to make way, so the save fails and
    // leaves the directory in place.
    EXPECT_FALSE (p.presetManager.savePreset ("Blocked"));
    EXPECT_TRUE (folder.getChildFile ("Blocked.tvlpreset").isDirectory());

    // A plain file where the preset folder would go.
    ASSERT_TRUE (folder.deleteRecursively());
    // With a plain file where the preset folder should be, the folder cannot be created.
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    EXPECT_FALSE (p.presetManager.savePreset ("Nowhere"));
    // The file's text is unchanged, so the failed save neither replaced nor removed it.
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");

    EXPECT_EQ (p.presetManager.getCurrentPreset().name, "Before");
    // Failed saves change neither the current preset nor the processor's saved state.
    EXPECT_EQ (test::savedState (p), state);
}

TEST_F (Presets, ASavedPresetLoadsBackThroughTheStateRoad)
{
    TarvelAudioProcessor p;
    // Every parameter is moved off its default, so the comparison below cannot pass on default
    // values alone.
    test::setEveryParameterAwayFromDefault (p);
    const ModuleOrder order { ModuleId::Delay, ModuleId::Isolator, ModuleId::Chop, ModuleId::Filter, ModuleId::Reverb };
    p.setModuleOrder (order);
    ASSERT_TRUE (p.presetManager.savePreset ("Everything"));

    TarvelAudioProcessor q;
    // The file is loaded through the processor's loadPresetFile, the same road a state restore
    // takes, not through the preset manager.
    ASSERT_TRUE (q.loadPresetFile (p.presetManager.getFileForPreset ("Everything")));
    test::expectSameParameterValues (q, p);
    EXPECT_EQ (q.getModuleOrder(), order);
    // The loaded state carries state version 6.
    EXPECT_EQ ((int) q.apvts.state.getProperty ("tarvelStateVersion"), 6);
    EXPECT_EQ (q.presetManager.getCurrentPreset().name, "") << "the editor names the loaded preset";

    // A free-running chopper stays free: the old "FREE" rate becomes the free-mode switch.
    auto* rate = p.apvts.getParameter ("gateRateDiv");
    // Rate index 16 is the "FREE" choice and the free-mode switch is off. After the reload the
    // rate must be 3 and the switch on.
    rate->setValueNotifyingHost (rate->convertTo0to1 (16.0f));
    p.apvts.getParameter ("gateFreeMode")->setValueNotifyingHost (0.0f);
    ASSERT_TRUE (p.presetManager.savePreset ("Free"));
    ASSERT_TRUE (q.loadPresetFile (p.presetManager.getFileForPreset ("Free")));
    EXPECT_EQ (test::rawValue (q.apvts, "gateRateDiv"), 3.0f);
    EXPECT_EQ (test::rawValue (q.apvts, "gateFreeMode"), 1.0f);
}

TEST_F (Presets, LoadingWhatIsNotAPresetChangesNothing)
{
    TarvelAudioProcessor p;
    test::setEveryParameterAwayFromDefault (p);
    p.setModuleOrder ({ ModuleId::Delay, ModuleId::Isolator, ModuleId::Chop, ModuleId::Filter, ModuleId::Reverb });
    const auto state = test::savedState (p);

    // Writes a file into the preset folder and returns it. Whether the write succeeded is not
    // checked here; the loads below are what is tested.
    const auto write = [this] (const char* name, const juce::String& text) {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text);
        return file;
    };
    folder.getChildFile ("Folder.tvlpreset").createDirectory();

    // Each of these is refused: a missing file, a directory, an empty file, text that is not XML,
    // XML cut off before the closing tag, and a root tag other than PARAMETERS.
    const juce::File refused[] {
        folder.getChildFile ("Missing.tvlpreset"),
        folder.getChildFile ("Folder.tvlpreset"),
        write ("Empty.tvlpreset", ""),
        write ("Text.tvlpreset", "not XML at all"),
        write ("Cut.tvlpreset", R"(<?xml version="1.0"?><PARAMETERS><PARAM id="bpm" value="50"/>)"),
        write ("Other.tvlpreset", R"(<?xml version="1.0"?><OTHER><PARAM id="bpm" value="50"/></OTHER>)"),
    };
    for (const auto& file : refused)
    {
        SCOPED_TRACE (file.getFileName());
        EXPECT_FALSE (p.loadPresetFile (file));
        // After each refusal the processor's saved state is byte for byte what it was before.
        EXPECT_EQ (test::savedState (p), state);
    }

    // A lower-case root tag is still accepted, so the root tag is matched without regard to case,
    // and the bpm from the file is applied.
    EXPECT_TRUE (
        p.loadPresetFile (write ("Lower.tvlpreset", R"(<parameters><PARAM id="bpm" value="50"/></parameters>)")));
    EXPECT_FLOAT_EQ (test::rawValue (p.apvts, "bpm"), 50.0f);
}

TEST_F (Presets, ASaveIntoAGivenFileKeepsThatFileAsTheCurrentPresets)
{
    TarvelAudioProcessor p;
    // A file copied in by hand, named as no save would name it.
    const auto copied = folder.getChildFile ("Lead.TVLPRESET");
    ASSERT_TRUE (copied.create());

    ASSERT_TRUE (p.presetManager.savePreset (" Lead ", copied));
    // The save wrote into the given file and created no Lead.tvlpreset beside it.
    EXPECT_EQ (filesWritten(), "Lead.TVLPRESET");
    // The current name is the trimmed name, and the current file is the given file.
    EXPECT_EQ (p.presetManager.getCurrentPreset().name, "Lead");
    EXPECT_EQ (p.presetManager.getCurrentPreset().file, copied);
    TarvelAudioProcessor q;
    EXPECT_TRUE (q.loadPresetFile (copied));

    // Not outside the preset folder, nor under a blank name.
    EXPECT_FALSE (p.presetManager.savePreset ("Away", root.getChildFile ("Away.tvlpreset")));
    EXPECT_FALSE (p.presetManager.savePreset (" ", folder.getChildFile ("Blank.tvlpreset")));
    EXPECT_EQ (filesWritten(), "Lead.TVLPRESET");
    EXPECT_EQ (p.presetManager.getCurrentPreset().file, copied);
}

// A host restores states off the message thread as often as on it, with or without a window.
TEST_F (Presets, AStateTheHostRestoresLeavesNoPresetCurrent)
{
    TarvelAudioProcessor p;
    ASSERT_TRUE (p.presetManager.savePreset ("Warehouse"));
    TarvelAudioProcessor other;
    other.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
    const auto chunk = test::savedState (other);

    // The restore runs on a separate thread and is joined before the checks, so the assertions see
    // the finished restore.
    std::thread host ([&] { p.setStateInformation (chunk.getData(), (int) chunk.getSize()); });
    host.join();
    EXPECT_EQ (p.presetManager.getCurrentPreset().name, "");
    // A default-constructed File stands for "no file", matching the empty name.
    EXPECT_EQ (p.presetManager.getCurrentPreset().file, juce::File());

    // Until the next save (or load) names one again; a chunk that restores nothing forgets nothing:
    // bytes that are no state, or the state of another plug-in.
    ASSERT_TRUE (p.presetManager.savePreset ("Next"));
    // sizeof includes the terminating null, so the block holds the string bytes plus one zero
    // byte.
    const char garbage[] = "not a state";
    juce::MemoryBlock otherPlugIns;
    // copyXmlToBinary produces a validly wrapped state whose root tag is not this processor's own,
    // unlike the garbage bytes beside it.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OtherPlugIn"), otherPlugIns);
    for (const auto& restoresNothing : { juce::MemoryBlock (garbage, sizeof (garbage)), otherPlugIns })
    {
        p.setStateInformation (restoresNothing.getData(), (int) restoresNothing.getSize());
        // Neither chunk restores anything, so the preset named by the last save stays current with
        // its file.
        EXPECT_EQ (p.presetManager.getCurrentPreset().name, "Next");
        EXPECT_EQ (p.presetManager.getCurrentPreset().file, folder.getChildFile ("Next.tvlpreset"));
    }
}

namespace
{
// A parameter's value as a preset file holds it.
double savedValue (const juce::File& file, const char* id)
{
    const auto xml = juce::parseXML (file);
    // Returns -1.0 when the file does not parse as XML or has no element with that id, so a
    // missing value fails the comparison instead of crashing.
    const auto* param = xml != nullptr ? xml->getChildByAttribute ("id", id) : nullptr;
    return param != nullptr ? param->getDoubleAttribute ("value") : -1.0;
}
} // namespace

// The host restores a state on a thread of its own while the window saves or loads a preset;
// whichever lands last, a preset left current holds the state as it is.
TEST_F (Presets, ARestoreRacingASaveOrALoadNeverLeavesAPresetCurrentOverAnotherState)
{
    TarvelAudioProcessor p;
    auto* masterMix = p.apvts.getParameter ("masterMix");
    masterMix->setValueNotifyingHost (0.75f);
    ASSERT_TRUE (p.presetManager.savePreset ("Loaded"));
    // The same preset described by name and file, handed to the processor's loadPreset in the load
    // rounds.
    const PresetFile loaded { "Loaded", folder.getChildFile ("Loaded.tvlpreset") };

    TarvelAudioProcessor other;
    other.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
    // The host's chunk differs from the preset only in masterMix (0.25 against 0.75), so the file
    // check below can tell which state won.
    const auto hostsState = test::savedState (other);

    // 150 rounds, each with one save and one load, give the timing many chances to interleave
    // differently.
    for (int round = 0; round < 150; ++round)
    {
        for (const bool load : { false, true })
        {
            SCOPED_TRACE (juce::String (load ? "load" : "save") + " in round " + juce::String (round));
            masterMix->setValueNotifyingHost (0.75f);
            // Each round starts from the preset's value and with no current preset, so a preset
            // left over from an earlier round cannot satisfy the check.
            p.presetManager.forgetCurrentPreset();

            std::atomic<bool> go { false };
            // The host thread spins until go is set, so its restore starts at about the moment the
            // main thread begins its save or load, making overlap likely.
            std::thread host ([&] {
                while (! go)
                    std::this_thread::yield();
                p.setStateInformation (hostsState.getData(), (int) hostsState.getSize());
            });
            go = true;
            if (load)
                ASSERT_TRUE (p.loadPreset (loaded));
            else
                ASSERT_TRUE (p.presetManager.savePreset ("Saved"));
            host.join();

            const auto current = p.presetManager.getCurrentPreset();
            // If no preset is current nothing is checked. If one is current, the value in its file
            // must match the live parameter, whichever of the two finished last.
            if (current.name.isNotEmpty())
            {
                ASSERT_FLOAT_EQ ((float) savedValue (current.file, "masterMix"), test::rawValue (p.apvts, "masterMix"));
            }
        }
    }
}
