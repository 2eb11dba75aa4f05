/*
 * Tests the preset menu without showing it: which files the preset folder lists and in what order,
 * the items a menu gets for a list and a current preset, whether a save would write over another
 * preset, and what each menu result does to a live processor. Pure menu tests build their lists
 * from PresetFile values that need not exist on disk. PresetFolder gives each test its own
 * configuration home with a preset folder, and PresetEditor builds a processor and editor inside
 * it. Results are fed straight to the editor's main-menu handler as if the menu had returned them,
 * and their effects are read back from state, caption, files and open modal windows.
 */
#include <gtest/gtest.h>

#include "EditorTestAccess.h"
#include "ParameterRecorder.h"
#include "PresetMenu.h"
#include "ScopedEnvironment.h"
#include "StateTestHelpers.h"

// The preset menu off screen: which files it lists and in what order, its items, and what its
// results do to a real processor through the editor. The dialogs are tested in a window.

namespace
{
// One line an entry: "header <text>", "---", or "<id> <text>", with " [x]" when ticked and
// " (off)" when disabled.
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    // Walks every entry of the menu in order, section headers and separators included.
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // Headers and separators are checked before ordinary items, as they carry no useful ID.
        if (item.isSectionHeader)
            lines.add ("header " + item.text);
        else if (item.isSeparator)
            lines.add ("---");
        else
            lines.add (juce::String (item.itemID) + " " + item.text + (item.isTicked ? " [x]" : "")
                       + (item.isEnabled ? "" : " (off)"));
    }
    return lines;
}

juce::StringArray namesOf (const PresetList& presets)
{
    juce::StringArray names;
    for (const auto& preset : presets)
        names.add (preset.name);
    return names;
}

juce::String joined (const juce::StringArray& names)
{
    // Joining with "|" lets one EXPECT_EQ compare whole lists and print both in full on failure.
    return names.joinIntoString ("|");
}

PresetList presetsNamed (const juce::StringArray& names)
{
    PresetList presets;
    for (const auto& name : names)
        presets.push_back ({ name, juce::File ("/presets/" + name + ".tvlpreset") });
    return presets;
}

void writeStateAs (juce::AudioProcessor& source, const juce::File& file)
{
    // The reference cast throws std::bad_cast for any other processor type.
    auto& apvts = dynamic_cast<TarvelAudioProcessor&> (source).apvts;
    // Writes the raw parameter-tree XML, the format preset loading reads; ASSERT_TRUE returns from
    // this helper on failure.
    ASSERT_TRUE (apvts.copyState().createXml()->writeTo (file));
}

// Every test gets its own home and config folder; the processor and its window are built in it.
class PresetFolder : public ::testing::Test
{
protected:
    test::TemporaryConfigHome configHome;
    // Declared after configHome so it is bound once the home exists; it stays valid for the
    // fixture's lifetime.
    const juce::File& folder = configHome.presetFolder;

    void SetUp() override
    {
#if ! (JUCE_LINUX || JUCE_BSD)
        // Members are already built when SetUp runs, so on other platforms the home (and in
        // PresetEditor the processor and editor) exist but every test body is skipped.
        GTEST_SKIP() << "only on Linux does the preset folder follow XDG_CONFIG_HOME away from the real home";
#endif
    }
};

class PresetEditor : public PresetFolder
{
protected:
    TarvelAudioProcessor processor;
    // Built after the processor it is bound to; only this file's last test destroys it early.
    std::unique_ptr<TarvelAudioProcessorEditor> editor = std::make_unique<TarvelAudioProcessorEditor> (processor);

    // A new access object for each call, always wrapping the current editor.
    EditorTestAccess access() const { return EditorTestAccess (*editor); }
    juce::String currentName() const { return processor.presetManager.getCurrentPreset().name; }
    juce::String caption() const { return access().presetButton().getButtonText(); }

    // The menu ID a menu opened now gives the preset of this name.
    int idOf (const juce::String& name) const
    {
        const auto index = namesOf (presetMenu::listPresets (folder)).indexOf (name);
        // A missing name records a failure without stopping, and indexOf's -1 then yields
        // firstPreset - 1.
        EXPECT_GE (index, 0) << name;
        return presetMenuId::firstPreset + index;
    }

    // Calls the editor's result handler directly with the ID, skipping the popup itself.
    void choose (int id) const { access().mainMenuHandler() (id); }

    // Everything a failed load must leave as it was.
    juce::String everything()
    {
        // One string covering state, current name, caption and the about panel, so a single
        // comparison shows whether a result changed anything.
        return processor.apvts.copyState().toXmlString() + "\ncurrent: " + currentName() + "\ncaption: " + caption()
            + "\nabout shown: " + (access().aboutPanel().isVisible() ? "yes" : "no");
    }

    // Another processor, every parameter away from its default and the modules reversed.
    std::unique_ptr<TarvelAudioProcessor> changedProcessor()
    {
        // A second processor used only as the source of saved presets; its manager saves into the
        // same temporary folder, which is how later idOf calls find them.
        auto other = std::make_unique<TarvelAudioProcessor>();
        test::setEveryParameterAwayFromDefault (*other);
        // The reverse of the default order, so a loaded order is easy to tell from the default.
        other->setModuleOrder (
            { ModuleId::Filter, ModuleId::Reverb, ModuleId::Delay, ModuleId::Chop, ModuleId::Isolator });
        return other;
    }

    // Counts modal components, showing whether a result opened any dialog.
    static int openModalCount() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }
};
} // namespace

TEST_F (PresetFolder, ListsItsPresetFilesInNaturalOrderIgnoringCase)
{
    // The folder does not exist yet, which must give an empty list, not an error.
    EXPECT_TRUE (presetMenu::listPresets (folder).empty()) << "no folder yet";

    // Hidden files are listed; other extensions, trailing ".bak" and files in subfolders are not.
    for (const auto* name : { "Set 10.tvlpreset", "set 2.tvlpreset", "Bass.tvlpreset", ".hidden.tvlpreset", "notes.txt",
                              "Bass.tvlpreset.bak", "Lead.TVLPRESET", "Sub/Inner.tvlpreset" })
        ASSERT_TRUE (folder.getChildFile (name).create()) << name;
    // A folder whose name has the extension is not a preset.
    ASSERT_TRUE (folder.getChildFile ("Folder.tvlpreset").createDirectory());

    // The extension matches in any letter case, as the framework matches wildcards.
    const juce::StringArray expected { ".hidden", "Bass", "Lead", "set 2", "Set 10" };

    const auto presets = presetMenu::listPresets (folder);
    EXPECT_EQ (joined (namesOf (presets)), joined (expected));
    for (const auto& preset : presets)
        EXPECT_EQ (preset.file.getParentDirectory(), folder) << preset.name;
    EXPECT_EQ (presets[1].file, folder.getChildFile ("Bass.tvlpreset"));

    // Names equal but for case: one order, whatever order the folder gives.
    if (juce::File::areFileNamesCaseSensitive())
    {
        ASSERT_TRUE (folder.getChildFile ("bass.tvlpreset").create());
        EXPECT_EQ (joined (namesOf (presetMenu::listPresets (folder))), ".hidden|Bass|bass|Lead|set 2|Set 10");
    }
}

TEST (PresetMenu, HasItsItemsForTheListedPresetsAndTheCurrentOne)
{
    // Fixed items: 1 is the placeholder, 2 Save, 3 Save as, 4 Delete, 5 Open folder, 7 About; 6 is
    // not used.
    const juce::StringArray tail { "---", "2 Save", "3 Save as..." };
    const juce::StringArray end { "5 Open preset folder", "---", "7 About Tarvel" };
    // Builds a full expected menu from the preset lines and the Delete line, which differ from
    // case to case.
    const auto lines = [&] (juce::StringArray middle, const juce::String& deleteLine) {
        juce::StringArray all { "header PRESETS" };
        all.addArray (middle);
        all.addArray (tail);
        all.add (deleteLine);
        all.addArray (end);
        return all;
    };

    struct Case
    {
        juce::StringArray names;
        const char* current;
        juce::StringArray expected;
    };
    const Case cases[] {
        { {}, "", lines ({ "1 (no presets saved) (off)" }, "4 Delete (off)") },
        // The current preset's file may be gone: it can still be deleted by name.
        { {}, "Gone", lines ({ "1 (no presets saved) (off)" }, "4 Delete \"Gone\"") },
        { { "Bass" }, "Bass", lines ({ "100 Bass [x]" }, "4 Delete \"Bass\"") },
        { { "Bass" }, "", lines ({ "100 Bass" }, "4 Delete (off)") },
        { { "Bass", "set 2", "Set 10" },
          "set 2",
          lines ({ "100 Bass", "101 set 2 [x]", "102 Set 10" }, "4 Delete \"set 2\"") },
        // The tick goes by the file: a file named otherwise holds another preset.
        { { "Bass", "set 2", "Set 10" },
          "SET 2",
          lines ({ "100 Bass", "101 set 2", "102 Set 10" }, "4 Delete \"SET 2\"") },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.names.joinIntoString ("|") + " / " + c.current);
        // An empty name gives a default PresetFile meaning no current preset; otherwise name and
        // file match.
        const auto current = c.current[0] == 0 ? PresetFile {} : presetsNamed ({ c.current }).front();
        EXPECT_EQ (joined (describe (presetMenu::buildPresetMenu (presetsNamed (c.names), current))),
                   joined (c.expected));
    }

    // Saved under a name the file name drops characters of: the entry of its file is ticked.
    EXPECT_EQ (joined (describe (presetMenu::buildPresetMenu (presetsNamed ({ "ab", "Bass" }),
                                                              { "a/b", presetsNamed ({ "ab" }).front().file }))),
               joined (lines ({ "100 ab [x]", "101 Bass" }, "4 Delete \"a/b\"")));

    juce::TextButton button;
    // Options anchor the menu to the button and give it a minimum width of 210.
    const auto options = presetMenu::presetMenuOptions (button);
    EXPECT_EQ (options.getTargetComponent(), &button);
    EXPECT_EQ (options.getMinimumWidth(), 210);
}

TEST_F (PresetEditor, KnowsWhenASaveWouldReplaceAnotherPreset)
{
    auto& manager = processor.presetManager;
    ASSERT_TRUE (manager.savePreset ("Bass 1"));
    // A save drops characters that cannot be in a file name, so this writes "ab.tvlpreset".
    ASSERT_TRUE (manager.savePreset ("a/b"));
    ASSERT_TRUE (manager.savePreset ("Lead"));
    // Copied in by hand: "#" never reaches a file name through a save.
    ASSERT_TRUE (folder.getChildFile ("Bass #1.tvlpreset").create());
    // The list is read once, after every file exists.
    const auto presets = presetMenu::listPresets (folder);

    struct Case
    {
        const char* name;
        const char* currentFile; // without the extension; empty for no current preset
        bool replacesAnother;
    };
    const Case cases[] {
        { "Lead", "", false },          // its own file
        { "New", "Lead", false },       // no file yet
        { "Bass #1", "", true },        // would write over "Bass 1"
        { "Bass #1", "Bass #1", true }, // loaded from the hand-made file; a save would hit "Bass 1"
        { "Bass 1", "Bass #1", false },
        { "a/b", "ab", false }, // the current preset's own file, listed as "ab"
        { "a/b", "", true },    // but for anyone else that is the preset "ab"
        { "ab", "ab", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " / " + c.currentFile);
        // An empty name means no current preset, given as a default File.
        const auto currentFile =
            c.currentFile[0] == 0 ? juce::File() : folder.getChildFile (juce::String (c.currentFile) + ".tvlpreset");
        // Takes the listed presets, the file a save under this name would write, the name, and the
        // file of the current preset.
        EXPECT_EQ (
            presetMenu::saveReplacesAnotherPreset (presets, manager.getFileForPreset (c.name), c.name, currentFile),
            c.replacesAnother);
    }

    // The name the list shows for a file, here "ab" for the file "a/b" was saved to.
    EXPECT_EQ (presetMenu::listedNameOf (presets, folder.getChildFile ("ab.tvlpreset")), "ab");
    // A name whose every character is dropped counts as nameless, while one keeping any letter
    // does not.
    EXPECT_TRUE (presetMenu::isNamelessPresetFile (manager.getFileForPreset ("???")));
    EXPECT_FALSE (presetMenu::isNamelessPresetFile (manager.getFileForPreset ("?a?")));
}

TEST_F (PresetEditor, ChoosingAPresetLoadsItsFileAndItsModuleOrder)
{
    const auto source = changedProcessor();
    ASSERT_TRUE (source->presetManager.savePreset ("Wide"));
    // No preset is loaded at first, which the caption shows as "(no preset)".
    EXPECT_EQ (caption(), "(no preset)");

    choose (idOf ("Wide"));

    test::expectSameParameterValues (processor, *source);
    EXPECT_EQ (processor.getModuleOrder(), source->getModuleOrder());
    EXPECT_EQ (currentName(), "Wide");
    EXPECT_EQ (caption(), "Wide");
    // The cards were laid out again in the loaded order.
    EXPECT_EQ (access().dragHandle (ModuleId::Filter).slotNumber, 1);
    EXPECT_EQ (access().dragHandle (ModuleId::Isolator).slotNumber, 5);

    // Choosing the ticked preset again discards changes made since.
    processor.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.0f);
    choose (idOf ("Wide"));
    test::expectSameParameterValues (processor, *source);
}

TEST_F (PresetEditor, ARootTagInOtherLetterCaseLoads)
{
    const auto source = changedProcessor();
    const auto file = folder.getChildFile ("Lower.tvlpreset");
    writeStateAs (*source, file);
    // Lowercases the root tag that writeStateAs wrote, to check that loading accepts it in other
    // letter case.
    ASSERT_TRUE (file.replaceWithText (
        file.loadFileAsString().replace ("<PARAMETERS", "<parameters").replace ("</PARAMETERS>", "</parameters>")));

    choose (idOf ("Lower"));

    test::expectSameParameterValues (processor, *source);
    EXPECT_EQ (processor.getModuleOrder(), source->getModuleOrder());
    EXPECT_EQ (currentName(), "Lower");
}

TEST_F (PresetEditor, AFileThatCannotBeLoadedChangesNothing)
{
    const auto source = changedProcessor();
    const auto fileOf = [this] (const char* name) { return folder.getChildFile (juce::String (name) + ".tvlpreset"); };

    struct Case
    {
        const char* name;
        // The first runs before the folder is listed for the ID; the second runs after the handler
        // is taken, so the file changes behind an open menu.
        std::function<void (juce::File)> makeBeforeListing, changeAfterListing;
    };
    const Case cases[] {
        { "Foreign",
          [&] (juce::File f) { f.replaceWithText ("<?xml version=\"1.0\"?>\n<OTHER moduleOrder=\"chop\"/>"); },
          {} },
        { "Text", [] (juce::File f) { f.replaceWithText ("not XML at all"); }, {} },
        { "Empty", [] (juce::File f) { f.create(); }, {} },
        { "Now a folder", [&] (juce::File f) { writeStateAs (*source, f); },
          [] (juce::File f) {
              f.deleteFile();
              f.createDirectory();
          } },
        { "Gone", [&] (juce::File f) { writeStateAs (*source, f); }, [] (juce::File f) { f.deleteFile(); } },
    };

    // A loaded current preset gives a non-empty name and caption, so a failed load that cleared
    // them would show.
    ASSERT_TRUE (processor.presetManager.savePreset ("Before"));
    choose (idOf ("Before"));
    ASSERT_EQ (caption(), "Before");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.makeBeforeListing (fileOf (c.name));
        const auto id = idOf (c.name);
        // Taken as a menu opened at this point would hold it, before the file is changed.
        const auto handler = access().mainMenuHandler();
        if (c.changeAfterListing)
            c.changeAfterListing (fileOf (c.name));

        const auto before = everything();
        // Every bad file must leave state, current name, caption and about panel exactly as they
        // were.
        handler (id);
        EXPECT_EQ (everything(), before);
    }
}

TEST_F (PresetEditor, TwoNamesForOneFileNameEachLoadTheirOwnFile)
{
    const auto saved = changedProcessor();
    ASSERT_TRUE (saved->presetManager.savePreset ("Bass 1"));
    // Copied in by hand under a name a save would have cleaned to "Bass 1".
    TarvelAudioProcessor copied;
    copied.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
    // A different masterMix from the saved preset, so the two loads can be told apart.
    writeStateAs (copied, folder.getChildFile ("Bass #1.tvlpreset"));

    choose (idOf ("Bass #1"));
    test::expectSameParameterValues (processor, copied);
    EXPECT_EQ (currentName(), "Bass #1");

    choose (idOf ("Bass 1"));
    test::expectSameParameterValues (processor, *saved);
    EXPECT_EQ (currentName(), "Bass 1");
}

TEST_F (PresetEditor, SaveWritesThePresetCurrentWhenTheMenuOpenedWithoutAsking)
{
    auto& manager = processor.presetManager;
    ASSERT_TRUE (manager.savePreset ("Mine"));
    // The handler is taken before the value changes, as when the menu opened.
    const auto handler = access().mainMenuHandler();

    // A value changed after the menu opened.
    processor.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);

    // Save overwrites the current preset's file without a dialog and keeps it current.
    handler (presetMenuId::save);

    EXPECT_EQ (openModalCount(), 0) << "no window asked anything";
    EXPECT_EQ (currentName(), "Mine");
    EXPECT_EQ (caption(), "Mine");
    TarvelAudioProcessor reloaded;
    // The reloaded file must hold the value changed after the menu opened.
    ASSERT_TRUE (reloaded.loadPresetFile (folder.getChildFile ("Mine.tvlpreset")));
    test::expectSameParameterValues (reloaded, processor);
}

TEST_F (PresetEditor, SaveWritesTheFileThePresetCameFromAndTheMenuTicksThatFile)
{
    struct Case
    {
        const char* fileName;
        const char* name;
        std::function<void()> makeCurrent;
        const char* menuEntries;
    };
    const auto loadFile = [this] (const char* fileName) {
        // Writes the processor's state under the given file name, then loads it through the menu
        // so it becomes current.
        return [this, fileName] {
            const auto file = folder.getChildFile (fileName);
            writeStateAs (processor, file);
            choose (idOf (file.getFileNameWithoutExtension()));
        };
    };
    const Case cases[] {
        // Copied in by hand under a name a save would clean to "Bass 1".
        { "Bass #1.tvlpreset", "Bass #1", loadFile ("Bass #1.tvlpreset"), "100 Bass #1 [x]" },
        // An extension in capitals: no second file beside it.
        { "Lead.TVLPRESET", "Lead", loadFile ("Lead.TVLPRESET"), "100 Lead [x]" },
        // Saved under a name the file name drops characters of.
        { "ab.tvlpreset", "a/b", [this] { ASSERT_TRUE (processor.presetManager.savePreset ("a/b")); }, "100 ab [x]" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fileName);
        // A fresh empty folder for each case, so the file count below sees only this case's files.
        ASSERT_TRUE (folder.deleteRecursively());
        ASSERT_TRUE (folder.createDirectory());
        // A known value before making the preset current; 0.25 is set later, so the save must
        // write the newer value.
        processor.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.5f);
        c.makeCurrent();
        ASSERT_EQ (currentName(), c.name);
        // Entry 1 follows the header; the ticked entry must be the file the preset came from.
        EXPECT_EQ (describe (presetMenu::buildPresetMenu (presetMenu::listPresets (folder),
                                                          processor.presetManager.getCurrentPreset()))[1],
                   c.menuEntries);

        processor.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
        choose (presetMenuId::save);

        EXPECT_EQ (openModalCount(), 0) << "no window asked anything";
        const auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, false);
        // Exactly one file: the save reused the existing file, e.g. "Lead.TVLPRESET", instead of
        // adding one spelled otherwise.
        ASSERT_EQ (files.size(), 1);
        EXPECT_EQ (files[0].getFileName(), c.fileName);
        TarvelAudioProcessor reloaded;
        ASSERT_TRUE (reloaded.loadPresetFile (files[0]));
        test::expectSameParameterValues (reloaded, processor);
        EXPECT_EQ (currentName(), c.name);
        EXPECT_EQ (caption(), c.name);
        const auto menu = describe (
            presetMenu::buildPresetMenu (presetMenu::listPresets (folder), processor.presetManager.getCurrentPreset()));
        EXPECT_EQ (menu[1], c.menuEntries);
        // A separator straight after the entry shows only one preset is listed.
        EXPECT_EQ (menu[2], "---");
    }
}

TEST_F (PresetEditor, OpenPresetFolderCreatesTheFolderAndShowsIt)
{
    juce::Array<juce::File> shown;
    const auto original = presetMenu::showFolderInFileBrowser;
    // Replaces the browser hook with a recorder; restored straight after the choice.
    presetMenu::showFolderInFileBrowser = [&] (const juce::File& f) { shown.add (f); };

    // The folder is removed first, so choosing Open must create it again.
    ASSERT_TRUE (folder.deleteRecursively());
    choose (presetMenuId::openFolder);
    presetMenu::showFolderInFileBrowser = original;

    EXPECT_TRUE (folder.isDirectory());
    ASSERT_EQ (shown.size(), 1);
    EXPECT_EQ (shown[0], folder);
}

TEST_F (PresetEditor, AboutShowsTheAboutPanel)
{
    ASSERT_FALSE (access().aboutPanel().isVisible());
    choose (presetMenuId::about);
    EXPECT_TRUE (access().aboutPanel().isVisible());
}

TEST_F (PresetEditor, DismissedDisabledAndUnknownResultsDoNothing)
{
    // Saved by another processor, so "Only" exists while this processor has no current preset.
    ASSERT_TRUE (changedProcessor()->presetManager.savePreset ("Only"));
    const auto before = everything();
    // 0 is a dismissed menu, noPresets a disabled item, 6, 8, 99 and -1 unused IDs, and
    // firstPreset + 1 past the single listed preset.
    for (const int id : { 0, presetMenuId::noPresets, 6, 8, 99, presetMenuId::firstPreset + 1, -1 })
    {
        SCOPED_TRACE (id);
        choose (id);
        EXPECT_EQ (everything(), before);
        EXPECT_EQ (openModalCount(), 0);
    }
    // Delete with no current preset asks nothing.
    choose (presetMenuId::deleteCurrent);
    EXPECT_EQ (openModalCount(), 0);
    EXPECT_TRUE (folder.getChildFile ("Only.tvlpreset").existsAsFile());
}

TEST_F (PresetEditor, ResetAllPutsEveryParameterBackInItsOwnGestureAndForgetsThePreset)
{
    const auto source = changedProcessor();
    ASSERT_TRUE (source->presetManager.savePreset ("Busy"));
    choose (idOf ("Busy"));
    // FREE mode off and the speed-mix link on; the timer tick below applies them so the editor
    // records the link and shows SYNC.
    processor.apvts.getParameter ("gateFreeMode")->setValueNotifyingHost (0.0f);
    processor.apvts.getParameter ("gateSpeedMixLink")->setValueNotifyingHost (1.0f);
    access().tick();
    ASSERT_TRUE (access().wasLinked());
    ASSERT_EQ (access().chopperMode().getButtonText(), "SYNC");
    // Skin and window size set before the reset, to check that the reset keeps them.
    processor.apvts.state.setProperty ("skinIndex", 0, nullptr);
    editor->setSize (1000, 747);

    using test::ParameterRecorder;
    std::vector<ParameterRecorder::Event> expected;
    // Expected: for each parameter in getParameters order, a begin, its default value and an end,
    // so each parameter is its own gesture.
    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID;
        expected.push_back (ParameterRecorder::begin (id));
        expected.push_back (ParameterRecorder::valueOf (id, parameter->getDefaultValue()));
        expected.push_back (ParameterRecorder::end (id));
    }
    // 44 parameters with three events each.
    ASSERT_EQ (expected.size(), 44u * 3u);

    // Attached after the setup above, so only the reset's events are recorded.
    ParameterRecorder recorder (processor.apvts);
    access().resetFlow().onClick();

    EXPECT_EQ (recorder.events(), expected);
    for (auto* parameter : processor.getParameters())
        EXPECT_NEAR (parameter->getValue(), parameter->getDefaultValue(), 1e-6) << parameter->getName (100);
    EXPECT_EQ (processor.getModuleOrder(), defaultModuleOrder);
    EXPECT_EQ (processor.apvts.state.getProperty ("moduleOrder").toString(), "isolator,chop,delay,reverb,filter");
    EXPECT_EQ (access().dragHandle (ModuleId::Chop).slotNumber, 2);
    EXPECT_EQ (currentName(), "");
    EXPECT_EQ (caption(), "(no preset)");
    EXPECT_FALSE (access().wasLinked());
    // The Speed knob was set up for FREE, the default mode, without waiting for the timer.
    EXPECT_EQ (access().chopperMode().getButtonText(), "FREE");
    // The Speed knob is set up for FREE at once, its maximum 30 already in place before any timer
    // tick.
    EXPECT_EQ (access().knob (TarvelAudioProcessorEditor::speedKnob).slider.getMaximum(), 30.0);
    access().tick();
    EXPECT_FALSE (access().chopperLink().getToggleState());

    // The skin and the window size stay.
    EXPECT_EQ (access().currentSkin(), &allSkins()[0]);
    ASSERT_TRUE (processor.apvts.state.hasProperty ("skinIndex"));
    EXPECT_EQ ((int) processor.apvts.state.getProperty ("skinIndex"), 0);
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ ((int) processor.apvts.state.getProperty ("uiWidth"), 1000);
    EXPECT_TRUE (folder.getChildFile ("Busy.tvlpreset").existsAsFile());
}

TEST_F (PresetEditor, AResultArrivingAfterTheWindowClosedDoesNothing)
{
    const auto source = changedProcessor();
    ASSERT_TRUE (source->presetManager.savePreset ("Late"));
    ASSERT_TRUE (processor.presetManager.savePreset ("Current"));
    // Handler and ID are taken while the editor lives, as an open menu would hold them.
    const auto handler = access().mainMenuHandler();
    const auto id = idOf ("Late");

    // Destroys the editor; the handler taken above outlives it.
    editor.reset();
    // A late Save would write the state as it is now, which the file does not hold.
    processor.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
    const auto state = processor.apvts.copyState().toXmlString();
    const auto current = folder.getChildFile ("Current.tvlpreset");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (current.loadFileAsData (bytes));
    // A late load, Save and Delete in turn must each do nothing.
    for (const int result : { id, (int) presetMenuId::save, (int) presetMenuId::deleteCurrent })
        handler (result);

    EXPECT_EQ (processor.apvts.copyState().toXmlString(), state);
    EXPECT_EQ (currentName(), "Current");
    juce::MemoryBlock after;
    EXPECT_TRUE (current.loadFileAsData (after));
    // Byte-for-byte the same file shows that neither the late Save nor the late Delete touched it.
    EXPECT_EQ (after, bytes);
    EXPECT_EQ (openModalCount(), 0);
}
