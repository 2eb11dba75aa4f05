#include <gtest/gtest.h>

#include "EditorTestAccess.h"
#include "RenderTestHelpers.h"
#include "ScopedEnvironment.h"
#include "StateTestHelpers.h"
#include "WindowTestHelpers.h"

// The preset menu and its boxes in real windows on an X display: driven with clicks and keys
// through the windows' peers, as a user would.

namespace
{
using test::pump;

class PresetWindow : public ::testing::Test
{
protected:
    test::TemporaryConfigHome configHome;
    const juce::File& folder = configHome.presetFolder;
    TarvelAudioProcessor processor;
    std::unique_ptr<TarvelAudioProcessorEditor> editor;

    void SetUp() override
    {
        if (! test::hasDisplay())
            GTEST_SKIP() << "no X display";
        openWindow();
    }

    void openWindow()
    {
        editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
        editor->setTopLeftPosition (40, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pump (100);
        ASSERT_TRUE (test::giveFocus (*editor));
    }

    void TearDown() override
    {
        // A box a failed test left open.
        for (int i = 0; i < 5 && test::topAlertWindow() != nullptr; ++i)
        {
            test::topAlertWindow()->exitModalState (0);
            pump();
        }
        editor.reset();
        pump();
    }

    EditorTestAccess access() const { return EditorTestAccess (*editor); }
    juce::String currentName() const { return processor.presetManager.getCurrentPreset().name; }
    juce::String caption() const { return access().presetButton().getButtonText(); }
    juce::File fileOf (const juce::String& name) const { return folder.getChildFile (name + ".tvlpreset"); }

    void choose (int id) const
    {
        access().mainMenuHandler() (id);
        pump();
    }

    void load (const juce::String& name)
    {
        const auto names = presetMenu::listPresets (folder);
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].name == name)
                choose (presetMenuId::firstPreset + (int) i);
        ASSERT_EQ (currentName(), name);
    }

    // The box that is open now, checked to be the one expected.
    juce::AlertWindow& openBox (const juce::String& title)
    {
        auto* box = test::topAlertWindow();
        if (box == nullptr || box->getName() != title)
            throw std::runtime_error (("no open box \"" + title + "\"").toStdString());
        return *box;
    }

    void type (juce::AlertWindow& dialog, const juce::String& text)
    {
        auto* field = dialog.getTextEditor ("presetName");
        ASSERT_NE (field, nullptr);
        // Key by key into the field that has the focus, over all it held.
        ASSERT_TRUE (field->hasKeyboardFocus (false));
        test::pressKeyThroughPeer (dialog, juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        for (const auto c : text)
            test::pressKeyThroughPeer (dialog, juce::KeyPress (0, {}, c));
        ASSERT_EQ (field->getText(), text);
    }

    float savedMasterMix (const juce::String& name)
    {
        TarvelAudioProcessor reader;
        EXPECT_TRUE (reader.loadPresetFile (fileOf (name))) << name;
        return reader.apvts.getParameter ("masterMix")->getValue();
    }

    void setMasterMix (float value) { processor.apvts.getParameter ("masterMix")->setValueNotifyingHost (value); }
};

const juce::KeyPress escape { juce::KeyPress::escapeKey }, returnKey { juce::KeyPress::returnKey };
} // namespace

TEST_F (PresetWindow, OnlyTheDeleteButtonDeletesThePreset)
{
    struct Case
    {
        const char* action;
        std::function<void (juce::AlertWindow&)> answer;
        bool deletes;
    };
    const Case cases[] {
        { "Cancel", [] (juce::AlertWindow& box) { test::clickThroughPeer (*test::buttonOf (box, "Cancel")); }, false },
        { "Escape", [] (juce::AlertWindow& box) { test::pressKeyThroughPeer (box, escape); }, false },
        { "Return, then Cancel",
          [] (juce::AlertWindow& box) {
              test::pressKeyThroughPeer (box, returnKey);
              if (test::topAlertWindow() == &box)
                  test::clickThroughPeer (*test::buttonOf (box, "Cancel"));
          },
          false },
        { "the window's close",
          [] (juce::AlertWindow& box) {
              box.getPeer()->handleUserClosingWindow();
              test::pump();
          },
          false },
        { "Delete", [] (juce::AlertWindow& box) { test::clickThroughPeer (*test::buttonOf (box, "Delete")); }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        ASSERT_TRUE (processor.presetManager.savePreset ("Doomed"));
        ASSERT_TRUE (processor.presetManager.savePreset ("Other"));
        load ("Doomed");
        const auto stateBefore = processor.apvts.copyState().toXmlString();

        choose (presetMenuId::deleteCurrent);
        auto& box = openBox ("Delete preset");
        EXPECT_EQ (test::spokenTextOf (box), "Delete preset. Delete \"Doomed\"? This removes the file from disk.");
        EXPECT_EQ (test::buttonTextsOf (box), "Cancel|Delete");

        c.answer (box);
        pump();

        EXPECT_EQ (test::topAlertWindow(), nullptr) << "the box closed";
        EXPECT_EQ (fileOf ("Doomed").existsAsFile(), ! c.deletes);
        EXPECT_TRUE (fileOf ("Other").existsAsFile());
        EXPECT_EQ (currentName(), c.deletes ? "" : "Doomed");
        EXPECT_EQ (caption(), c.deletes ? "(no preset)" : "Doomed");
        EXPECT_EQ (processor.apvts.copyState().toXmlString(), stateBefore) << "deleting changes no setting";
    }
}

TEST_F (PresetWindow, DeleteRemovesTheFileThePresetWasLoadedFrom)
{
    ASSERT_TRUE (processor.presetManager.savePreset ("Bass 1"));
    // Copied in by hand under a name a save would clean to "Bass 1".
    ASSERT_TRUE (fileOf ("Bass 1").copyFileTo (fileOf ("Bass #1")));
    load ("Bass #1");

    choose (presetMenuId::deleteCurrent);
    test::clickThroughPeer (*test::buttonOf (openBox ("Delete preset"), "Delete"));

    EXPECT_FALSE (fileOf ("Bass #1").existsAsFile());
    EXPECT_TRUE (fileOf ("Bass 1").existsAsFile());
    EXPECT_EQ (currentName(), "");
}

// The host closes the window (or deletes it when another track is chosen) while one of its boxes
// is open: the box goes with it, as if cancelled, and leaves nothing modal behind.
TEST_F (PresetWindow, ABoxOpenWhenTheWindowClosesGoesWithIt)
{
    struct Case
    {
        const char* box;
        std::function<void()> open;
    };
    const Case cases[] {
        { "the save dialog, a name typed",
          [this] {
              choose (presetMenuId::saveAs);
              type (openBox ("Save preset"), "Typed");
          } },
        { "the delete confirmation", [this] { choose (presetMenuId::deleteCurrent); } },
        { "a failed save's report",
          [this] {
              choose (presetMenuId::saveAs);
              auto& dialog = openBox ("Save preset");
              type (dialog, " ");
              test::clickThroughPeer (*test::buttonOf (dialog, "Save"));
              EXPECT_EQ (test::buttonTextsOf (openBox ("Save preset")), "OK");
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.box);
        ASSERT_TRUE (processor.presetManager.savePreset ("Kept"));
        load ("Kept");
        const auto bytes = fileOf ("Kept").loadFileAsString();
        const auto files = folder.findChildFiles (juce::File::findFilesAndDirectories, true).size();

        c.open();
        ASSERT_NE (test::topAlertWindow(), nullptr);
        editor.reset();
        pump();

        EXPECT_EQ (test::topAlertWindow(), nullptr);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
        EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), files);
        EXPECT_EQ (fileOf ("Kept").loadFileAsString(), bytes);
        EXPECT_EQ (currentName(), "Kept");

        // A window opened again takes clicks.
        openWindow();
        test::clickThroughPeer (access().resetFlow());
        EXPECT_EQ (caption(), "(no preset)");
    }
}

TEST_F (PresetWindow, TheSaveDialogSavesOnReturnAndNotOnEscape)
{
    ASSERT_TRUE (processor.presetManager.savePreset ("Old"));
    load ("Old");
    setMasterMix (0.25f);

    choose (presetMenuId::saveAs);
    {
        auto& dialog = openBox ("Save preset");
        EXPECT_EQ (test::spokenTextOf (dialog), "Save preset. Name for this preset:");
        EXPECT_EQ (dialog.getTextEditorContents ("presetName"), "Old");
        EXPECT_EQ (test::buttonTextsOf (dialog), "Save|Cancel");

        type (dialog, "Fresh");
        test::pressKeyThroughPeer (dialog, escape);
    }
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    EXPECT_FALSE (fileOf ("Fresh").exists());
    EXPECT_EQ (caption(), "Old");

    choose (presetMenuId::saveAs);
    {
        auto& dialog = openBox ("Save preset");
        type (dialog, "  Fresh  ");
        test::pressKeyThroughPeer (dialog, returnKey);
    }
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    ASSERT_TRUE (fileOf ("Fresh").existsAsFile());
    EXPECT_NEAR (savedMasterMix ("Fresh"), 0.25f, 1e-6f);
    EXPECT_EQ (currentName(), "Fresh");
    EXPECT_EQ (caption(), "Fresh");

    // Save with no current preset asks for a name, in an empty field.
    processor.presetManager.forgetCurrentPreset();
    choose (presetMenuId::save);
    EXPECT_EQ (openBox ("Save preset").getTextEditorContents ("presetName"), "");
    test::clickThroughPeer (*test::buttonOf (openBox ("Save preset"), "Cancel"));
    EXPECT_EQ (test::topAlertWindow(), nullptr);
}

// Under a window manager the dialog's window may get the focus only after the dialog asked for
// it, so that nothing inside it holds the focus then: typing must still reach the name.
TEST_F (PresetWindow, TheNameFieldHasTheFocusWheneverTheDialogsWindowGainsIt)
{
    choose (presetMenuId::saveAs);
    auto& dialog = openBox ("Save preset");
    auto* peer = dialog.getPeer();
    ASSERT_NE (peer, nullptr);

    for (const auto* before : { "nothing focused in it", "the focus on Cancel" })
    {
        SCOPED_TRACE (before);
        if (juce::String (before) == "nothing focused in it")
            juce::Component::unfocusAllComponents();
        else
            test::buttonOf (dialog, "Cancel")->grabKeyboardFocus();
        // Away and back, as the window manager tells the window.
        peer->handleFocusLoss();
        pump();
        peer->handleFocusGain();
        pump();

        type (dialog, juce::String ("Typed ") + before);
    }
    test::pressKeyThroughPeer (dialog, returnKey);
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    EXPECT_TRUE (fileOf ("Typed the focus on Cancel").existsAsFile());
}

TEST_F (PresetWindow, AFailedSaveIsReportedAndChangesNothing)
{
    ASSERT_TRUE (processor.presetManager.savePreset ("Before"));
    load ("Before");
    const auto filesBefore = folder.findChildFiles (juce::File::findFilesAndDirectories, true).size();

    struct Case
    {
        const char* typed;
        const char* message;
    };
    const Case cases[] {
        { "   ", "The preset was not saved: it needs a name." },
        { "?:*", "The preset was not saved: \"?:*\" holds no character a file name can hold." },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        choose (presetMenuId::saveAs);
        auto& dialog = openBox ("Save preset");
        type (dialog, c.typed);
        test::clickThroughPeer (*test::buttonOf (dialog, "Save"));

        auto& report = openBox ("Save preset");
        EXPECT_EQ (test::spokenTextOf (report), juce::String ("Save preset. ") + c.message);
        EXPECT_EQ (test::buttonTextsOf (report), "OK");
        test::pressKeyThroughPeer (report, returnKey);
        EXPECT_EQ (test::topAlertWindow(), nullptr);

        EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), filesBefore);
        EXPECT_EQ (currentName(), "Before");
        EXPECT_EQ (caption(), "Before");
    }

    // A file that cannot be written: a folder stands where it would go.
    ASSERT_TRUE (fileOf ("Blocked").getChildFile ("inside").create());
    choose (presetMenuId::saveAs);
    auto& dialog = openBox ("Save preset");
    type (dialog, "Blocked");
    test::pressKeyThroughPeer (dialog, returnKey);
    EXPECT_EQ (test::spokenTextOf (openBox ("Save preset")),
               "Save preset. The preset could not be written to \"" + fileOf ("Blocked").getFullPathName() + "\".");
    test::clickThroughPeer (*test::buttonOf (openBox ("Save preset"), "OK"));
    EXPECT_EQ (currentName(), "Before");
}

TEST_F (PresetWindow, SavingOverAnotherPresetsFileAsksFirst)
{
    setMasterMix (0.1f);
    ASSERT_TRUE (processor.presetManager.savePreset ("Bass 1"));
    processor.presetManager.forgetCurrentPreset();
    setMasterMix (0.9f);

    for (const auto* answer : { "Cancel", "Replace" })
    {
        SCOPED_TRACE (answer);
        choose (presetMenuId::saveAs);
        auto& dialog = openBox ("Save preset");
        type (dialog, "Bass #1");
        test::pressKeyThroughPeer (dialog, returnKey);

        auto& question = openBox ("Replace preset");
        EXPECT_EQ (test::spokenTextOf (question),
                   "Replace preset. \"Bass #1\" is saved in the file of the preset \"Bass 1\". Replace that preset?");
        EXPECT_EQ (test::buttonTextsOf (question), "Cancel|Replace");
        test::clickThroughPeer (*test::buttonOf (question, answer));
        EXPECT_EQ (test::topAlertWindow(), nullptr);
    }
    EXPECT_NEAR (savedMasterMix ("Bass 1"), 0.9f, 1e-6f);
    EXPECT_EQ (currentName(), "Bass #1");

    // Typing the name of the preset that owns the file replaces it without a question.
    setMasterMix (0.5f);
    choose (presetMenuId::saveAs);
    auto& dialog = openBox ("Save preset");
    type (dialog, "Bass 1");
    test::pressKeyThroughPeer (dialog, returnKey);
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    EXPECT_NEAR (savedMasterMix ("Bass 1"), 0.5f, 1e-6f);
    EXPECT_EQ (currentName(), "Bass 1");
}

TEST_F (PresetWindow, SaveOfAPresetWhoseFileHasGoneSavesAsANewOneOfThatNameWould)
{
    setMasterMix (0.1f);
    ASSERT_TRUE (processor.presetManager.savePreset ("Bass 1"));
    // Copied in by hand under a name a save would clean to "Bass 1", and removed after loading.
    ASSERT_TRUE (fileOf ("Bass 1").copyFileTo (fileOf ("Bass #1")));
    load ("Bass #1");
    ASSERT_TRUE (fileOf ("Bass #1").deleteFile());
    setMasterMix (0.9f);

    choose (presetMenuId::save);
    auto& question = openBox ("Replace preset");
    EXPECT_EQ (test::spokenTextOf (question),
               "Replace preset. \"Bass #1\" is saved in the file of the preset \"Bass 1\". Replace that preset?");
    test::clickThroughPeer (*test::buttonOf (question, "Cancel"));
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    EXPECT_NEAR (savedMasterMix ("Bass 1"), 0.1f, 1e-6f);
    EXPECT_FALSE (fileOf ("Bass #1").exists());

    // With nothing in the way it is written without a question, under the file a save names.
    ASSERT_TRUE (fileOf ("Bass 1").deleteFile());
    choose (presetMenuId::save);
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    EXPECT_NEAR (savedMasterMix ("Bass 1"), 0.9f, 1e-6f);
    EXPECT_EQ (currentName(), "Bass #1");
    EXPECT_EQ (processor.presetManager.getCurrentPreset().file, fileOf ("Bass 1"));
}

// A host that restores a state (its undo, an A/B compare) while the window is closed.
TEST_F (PresetWindow, AfterAHostRestoreWithTheWindowClosedSaveAsksForAName)
{
    ASSERT_TRUE (processor.presetManager.savePreset ("Warehouse"));
    load ("Warehouse");
    const auto bytes = fileOf ("Warehouse").loadFileAsString();
    editor.reset();
    pump();

    TarvelAudioProcessor other;
    other.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
    const auto chunk = test::savedState (other);
    processor.setStateInformation (chunk.getData(), (int) chunk.getSize());

    openWindow();
    EXPECT_EQ (caption(), "(no preset)");
    choose (presetMenuId::save);
    auto& dialog = openBox ("Save preset");
    EXPECT_EQ (dialog.getTextEditorContents ("presetName"), "");
    test::pressKeyThroughPeer (dialog, escape);
    EXPECT_EQ (test::topAlertWindow(), nullptr);
    EXPECT_EQ (fileOf ("Warehouse").loadFileAsString(), bytes);
}

// A menu opened while a preset was current, whose Save arrives after the state stopped being that
// preset's: Save asks for a name rather than write another state into that preset's file.
TEST_F (PresetWindow, SaveFromAMenuOpenedBeforeThePresetStoppedBeingCurrentAsksForAName)
{
    struct Case
    {
        const char* change;
        std::function<void()> make;
        const char* currentAfter;
    };
    const Case cases[] {
        { "the host restored another state",
          [this] {
              TarvelAudioProcessor other;
              other.apvts.getParameter ("masterMix")->setValueNotifyingHost (0.25f);
              const auto chunk = test::savedState (other);
              processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
          },
          "" },
        { "another preset was saved",
          [this] {
              setMasterMix (0.25f);
              ASSERT_TRUE (processor.presetManager.savePreset ("Other"));
          },
          "Other" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.change);
        setMasterMix (0.75f);
        ASSERT_TRUE (processor.presetManager.savePreset ("Mine"));
        const auto bytes = fileOf ("Mine").loadFileAsString();
        const auto handler = access().mainMenuHandler();

        c.make();
        handler (presetMenuId::save);
        pump();

        auto& dialog = openBox ("Save preset");
        EXPECT_EQ (dialog.getTextEditorContents ("presetName"), c.currentAfter);
        test::pressKeyThroughPeer (dialog, escape);
        EXPECT_EQ (test::topAlertWindow(), nullptr);
        EXPECT_EQ (fileOf ("Mine").loadFileAsString(), bytes);
        EXPECT_EQ (currentName(), c.currentAfter);
    }
}

namespace
{
// The open menu's window, or null.
juce::Component* openMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isVisible())
            return c;
    return nullptr;
}

// How many pixels of the image lie within `tolerance` of the colour.
int pixelsOf (const juce::Image& image, juce::Colour colour, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += test::colourDistance (image.getPixelAt (x, y), colour) <= tolerance ? 1 : 0;
    return count;
}
} // namespace

// The menu is driven without running the message loop between opening it and choosing from it:
// without a window manager, focus events can arrive at any time, and a menu closes itself when
// it sees its application lose the focus.
TEST_F (PresetWindow, TheButtonOpensTheMenuInThePlugInsColoursAndItsItemsWork)
{
    for (const auto* name : { "Set 10", "set 2", "Bass" })
        ASSERT_TRUE (processor.presetManager.savePreset (name));
    setMasterMix (0.75f);
    ASSERT_TRUE (processor.presetManager.savePreset ("Bass"));
    load ("set 2");

    auto& button = access().presetButton();
    button.onClick();
    auto* menu = openMenuWindow();
    ASSERT_NE (menu, nullptr);

    // At the button, at least 210 pixels wide.
    EXPECT_GE (menu->getWidth(), 210);
    EXPECT_NEAR (menu->getScreenX(), button.getScreenX(), 4);
    EXPECT_NEAR (menu->getScreenY(), button.getScreenBounds().getBottom(), 4);

    const auto image = menu->createComponentSnapshot (menu->getLocalBounds());
    test::writePng (image, juce::File (TARVEL_TEST_OUTPUT_DIR), "preset-menu.png");

    // Drawn by the plug-in's look-and-feel: its background, header and item colours.
    auto& look = editor->getLookAndFeel();
    const auto area = image.getWidth() * image.getHeight();
    EXPECT_GT (pixelsOf (image, look.findColour (juce::PopupMenu::backgroundColourId), 2), area / 2);
    EXPECT_GT (pixelsOf (image, look.findColour (juce::PopupMenu::headerTextColourId), 40), 20);
    EXPECT_GT (pixelsOf (image, look.findColour (juce::PopupMenu::textColourId), 40), 100);
    const auto standard = juce::LookAndFeel_V4().findColour (juce::PopupMenu::backgroundColourId);
    EXPECT_LT (pixelsOf (image, standard, 2), area / 20);
    // The window is opaque: its corners, outside the rounded outline, are painted in the menu's
    // colour, not left to the window system.
    ASSERT_TRUE (menu->isOpaque());
    const auto corner = image.getPixelAt (image.getWidth() - 1, image.getHeight() - 1);
    EXPECT_LE (test::colourDistance (corner, look.findColour (juce::PopupMenu::backgroundColourId)), 2)
        << corner.toDisplayString (true);

    // A menu ignores a release in its first quarter second. Its items follow its entries:
    // header, Bass, set 2, Set 10, ...
    juce::Thread::sleep (300);
    ASSERT_GT (menu->getNumChildComponents(), 1);
    test::clickThroughPeer (*menu->getChildComponent (1));
    pump (100);
    EXPECT_EQ (openMenuWindow(), nullptr);
    EXPECT_EQ (currentName(), "Bass");
    EXPECT_EQ (caption(), "Bass");
    EXPECT_NEAR (processor.apvts.getParameter ("masterMix")->getValue(), 0.75f, 1e-6f);
}

TEST_F (PresetWindow, AMenuOpenWhenTheWindowClosesGoesWithIt)
{
    ASSERT_TRUE (processor.presetManager.savePreset ("Open"));
    processor.presetManager.forgetCurrentPreset();
    access().presetButton().onClick();
    auto* menu = openMenuWindow();
    ASSERT_NE (menu, nullptr);
    // Without a current preset: "Delete" disabled.
    test::writePng (menu->createComponentSnapshot (menu->getLocalBounds()), juce::File (TARVEL_TEST_OUTPUT_DIR),
                    "preset-menu-no-current.png");

    editor.reset();
    EXPECT_EQ (openMenuWindow(), nullptr);
    pump (100);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);
    // Nothing is left modal to swallow the host's clicks.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
