#include <gtest/gtest.h>

#include "AboutPanel.h"
#include "LookAndFeel.h"
#include "RenderTestHelpers.h"

// The about panel: where its parts go, what it says, its colours, and what Close does.

namespace
{
const juce::Colour panelFill { 0xff1b1f22 };

// The panel as the editor shows it: in the plug-in's look-and-feel and coloured from the skin.
struct SkinnedPanel
{
    SkinnedPanel()
    {
        lnf.setSkin (&skin);
        panel.setLookAndFeel (&lnf);
        panel.setAccent (skin.accent);
    }
    ~SkinnedPanel() { panel.setLookAndFeel (nullptr); }

    const Skin& skin = allSkins()[static_cast<size_t> (clampSkinIndex (0))];
    TarvelLookAndFeel lnf;
    AboutPanel panel;
};
} // namespace

TEST (AboutPanelLayout, CutsTitleCloseCreditAndInfoFromTheInsetArea)
{
    struct Case
    {
        const char* name;
        int width, height;
        AboutPanelLayout expected;
    };
    const Case cases[] = {
        { "design size",
          350,
          205,
          { { 22, 22, 306, 34 }, { 26, 62, 298, 57 }, { 22, 125, 306, 28 }, { 119, 153, 112, 30 } } },
        { "odd width truncates the Close offset",
          351,
          205,
          { { 22, 22, 307, 34 }, { 26, 62, 299, 57 }, { 22, 125, 307, 28 }, { 119, 153, 112, 30 } } },
        { "scaled to the largest window",
          525,
          308,
          { { 22, 22, 481, 34 }, { 26, 62, 473, 160 }, { 22, 228, 481, 28 }, { 206, 256, 112, 30 } } },
        { "too low for the info text",
          350,
          100,
          { { 22, 22, 306, 34 }, { 26, 62, 298, 0 }, { 22, 56, 306, 0 }, { 119, 52, 112, 30 } } },
        { "lower than 44",
          350,
          40,
          { { 22, 22, 306, 0 }, { 26, 28, 298, 0 }, { 22, 22, 306, 0 }, { 119, 7, 112, 30 } } },
        { "narrower than 44",
          40,
          205,
          { { 22, 22, 0, 34 }, { 26, 62, 0, 57 }, { 22, 125, 0, 28 }, { -34, 153, 112, 30 } } },
        { "narrower than Close, odd",
          45,
          205,
          { { 22, 22, 1, 34 }, { 26, 62, 0, 57 }, { 22, 125, 1, 28 }, { -33, 153, 112, 30 } } },
        { "empty", 0, 0, { { 22, 22, 0, 0 }, { 26, 28, 0, 0 }, { 22, 22, 0, 0 }, { -34, 7, 112, 30 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto layout = aboutPanelLayout (c.width, c.height);
        EXPECT_EQ (layout.title, c.expected.title);
        EXPECT_EQ (layout.info, c.expected.info);
        EXPECT_EQ (layout.credit, c.expected.credit);
        EXPECT_EQ (layout.close, c.expected.close);
    }
}

TEST (AboutPanel, PlacesItsChildrenWhenResized)
{
    AboutPanel panel;
    for (const auto& size : { juce::Point<int> (350, 205), juce::Point<int> (30, 20) })
    {
        panel.setSize (size.x, size.y);
        const auto layout = aboutPanelLayout (size.x, size.y);
        EXPECT_EQ (panel.titleLink.getBounds(), layout.title);
        EXPECT_EQ (panel.infoLabel.getBounds(), layout.info);
        EXPECT_EQ (panel.creditLink.getBounds(), layout.credit);
        EXPECT_EQ (panel.closeButton.getBounds(), layout.close);
    }
}

TEST (AboutPanel, NamesTheProductItsMakerAndThisBuildsVersion)
{
    AboutPanel panel;
    const juce::String website { JucePlugin_ManufacturerWebsite };
    ASSERT_TRUE (website.startsWith ("https://"));

    EXPECT_EQ (panel.titleLink.getButtonText(), "TARVEL");
    EXPECT_EQ (panel.titleLink.getURL().toString (true), website);
    EXPECT_EQ (panel.creditLink.getURL().toString (true), website);
    EXPECT_TRUE (panel.creditLink.getButtonText().contains (JucePlugin_Manufacturer));
    EXPECT_EQ (panel.closeButton.getButtonText(), "Close");

    const auto lines = juce::StringArray::fromLines (panel.infoLabel.getText());
    ASSERT_EQ (lines.size(), 3);
    EXPECT_EQ (lines[0], website);
    EXPECT_EQ (lines[1], "");
    EXPECT_EQ (lines[2], juce::String ("Version ") + JucePlugin_VersionString);
    EXPECT_EQ (panel.infoLabel.getText(), aboutInfoText());

    for (auto* link : { &panel.titleLink, &panel.creditLink })
        EXPECT_TRUE (link->getTooltip().contains (website) || link->getTooltip().contains (JucePlugin_Manufacturer));
}

TEST (AboutPanel, StartsInItsOwnColoursAndTakesTheSkinAccent)
{
    AboutPanel panel;
    EXPECT_TRUE (panel.isOpaque());
    EXPECT_EQ (panel.accentColour, juce::Colour (0xffff8a24));
    EXPECT_EQ (panel.titleLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xfff1f3f4));
    EXPECT_EQ (panel.creditLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xffd8dcdf));
    EXPECT_EQ (panel.infoLabel.findColour (juce::Label::textColourId), juce::Colour (0xffd8dcdf));

    const auto accent = allSkins().front().accent;
    ASSERT_EQ (accent, juce::Colour (0xffff5a2a));
    panel.setAccent (accent);
    EXPECT_EQ (panel.accentColour, accent);
    EXPECT_EQ (panel.closeButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xffd44b23));
    EXPECT_EQ (panel.closeButton.findColour (juce::TextButton::buttonOnColourId), accent);
    EXPECT_EQ (panel.titleLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xffff734a));
    EXPECT_EQ (panel.creditLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xffff734a));
    // A translucent accent keeps its alpha through both shades.
    panel.setAccent (juce::Colour (0x80ff5a2a));
    EXPECT_EQ (panel.closeButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0x80d44b23));
    EXPECT_EQ (panel.titleLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0x80ff734a));
}

TEST (AboutPanel, PaintsItsFillAndAnAccentOutline)
{
    SkinnedPanel skinned;
    auto& panel = skinned.panel;
    panel.setSize (350, 205);
    const auto image = test::renderComponent (panel);

    // Outside the rounded corner, and in the empty margin beside the text.
    EXPECT_EQ (image.getPixelAt (0, 0), panelFill);
    EXPECT_EQ (image.getPixelAt (10, 100), panelFill);
    // The 2-pixel outline runs along every edge, 1 pixel in from it.
    for (const auto& p : { juce::Point<int> (175, 1), juce::Point<int> (175, 203), juce::Point<int> (1, 100),
                           juce::Point<int> (348, 100) })
        EXPECT_LE (test::colourDistance (image.getPixelAt (p.x, p.y), skinned.skin.accent), 2) << p.toString();

    // Close's caption sits in the middle of the button, like everything else on the panel.
    const auto close = panel.closeButton.getBounds();
    const auto caption = test::inkBounds (image, 0, [&] (int x, int y) {
        return close.reduced (2).contains (x, y)
            && test::colourDistance (image.getPixelAt (x, y), skinned.skin.textPrimary) < 60;
    });
    ASSERT_FALSE (caption.isEmpty());
    EXPECT_NEAR (caption.getCentreX(), close.getCentreX(), 2);

    // Every child draws something inside its own rectangle.
    for (auto* child : panel.getChildren())
        EXPECT_FALSE (test::inkBounds (image, 0,
                                       [&] (int x, int y) {
                                           return child->getBounds().contains (x, y)
                                               && image.getPixelAt (x, y) != panelFill;
                                       })
                          .isEmpty())
            << child->getName();
}

TEST (AboutPanel, CloseCallsOnCloseWhenSetAndIsHarmlessWithout)
{
    AboutPanel panel;
    ASSERT_TRUE (panel.closeButton.onClick);
    panel.closeButton.onClick();

    int closes = 0;
    panel.onClose = [&] { ++closes; };
    panel.closeButton.onClick();
    EXPECT_EQ (closes, 1);
}

// At the design size and as the largest window shows it, written for a person to look at.
TEST (AboutPanel, Renders)
{
    SkinnedPanel skinned;
    const auto outputs = juce::File (TARVEL_TEST_OUTPUT_DIR);
    for (const auto& [width, height, name] :
         { std::tuple { 350, 205, "about-panel.png" }, std::tuple { 525, 308, "about-panel-1.5x.png" } })
    {
        skinned.panel.setSize (width, height);
        EXPECT_TRUE (test::writePng (test::renderComponent (skinned.panel), outputs, name).existsAsFile());
    }
}
