/*
 * Tests the about panel from three sides: the layout function with worked sizes, the live
 * component's children, text and colours, and the pixels rendered at each window size.
 * SkinnedPanel reproduces the editor's look-and-feel and accent on a bare panel. PanelInWindow
 * opens a whole editor at a given width and shows the panel through its private access. Rendered
 * checks find text by colour with inkBounds inside each child's bounds, so they depend on the
 * panel fill staying distinct from the text colours.
 */
#include <gtest/gtest.h>

#include "AboutPanel.h"
#include "EditorTestAccess.h"
#include "LookAndFeel.h"
#include "RenderTestHelpers.h"
#include "compat/JuceCompat.h"

// The about panel: where its parts go, what it says, its colours, and what Close does.

namespace
{
// The panel's background as rendered; the paint tests compare pixels against it exactly.
const juce::Colour panelFill { 0xff1b1f22 };

// The panel as the editor shows it: in the plug-in's look-and-feel and coloured from the skin.
struct SkinnedPanel
{
    SkinnedPanel()
    {
        // As in the editor, the skin reaches the panel twice: through the look-and-feel and
        // through setAccent.
        lnf.setSkin (&skin);
        panel.setLookAndFeel (&lnf);
        panel.setAccent (skin.accent);
    }
    // Detaches the look-and-feel from the panel before the members are destroyed.
    ~SkinnedPanel() { panel.setLookAndFeel (nullptr); }

    const Skin& skin = allSkins()[static_cast<size_t> (clampSkinIndex (0))];
    TarvelLookAndFeel lnf;
    AboutPanel panel;
};

// The panel shown in a window of the given width, as "About Tarvel" shows it.
struct PanelInWindow
{
    explicit PanelInWindow (int width)
    {
        // The width goes into the saved state before the editor exists, so the editor is built
        // with it.
        processor.apvts.state.setProperty ("uiWidth", width, nullptr);
        editor = std::make_unique<TarvelAudioProcessorEditor> (processor);
        // A temporary access object is enough here, since it only forwards the call.
        EditorTestAccess (*editor).showAboutPanel();
    }

    AboutPanel& panel() const { return EditorTestAccess (*editor).aboutPanel(); }

    TarvelAudioProcessor processor;
    std::unique_ptr<TarvelAudioProcessorEditor> editor;
};

// The smallest, the default and the largest window.
constexpr int windowWidths[] { 720, 900, 1350 };
// No text on the panel is set smaller than this.
constexpr float smallestLegibleFontHeight = 10.0f;
} // namespace

TEST (AboutPanelLayout, CutsTitleCloseCreditAndInfoFromTheInsetAreaScaledWithThePanel)
{
    struct Case
    {
        const char* name;
        int width, height;
        AboutPanelLayout expected;
    };
    // Sizes scale from the 350 by 205 design by the smaller of the two ratios. 525 by 308 takes
    // min(1.5, 1.502) = 1.5, so 22 becomes 33 and 13.5 becomes 20.25. 280 by 164 takes 0.8. 350 by
    // 100 takes 100 / 205 = 0.4878, giving 10.7317. Close stays centred with its offset truncated:
    // (350 - 112) / 2 = 119, and (351 - 112) / 2 = 119.5 also gives 119. A zero size yields empty
    // rectangles and font heights of 1.
    const Case cases[] = {
        { "design size",
          350,
          205,
          { { 22, 22, 306, 34 },
            { 26, 62, 298, 57 },
            { 22, 125, 306, 28 },
            { 119, 153, 112, 30 },
            22.0f,
            17.825f,
            13.5f } },
        { "odd width truncates the Close offset",
          351,
          205,
          { { 22, 22, 307, 34 },
            { 26, 62, 299, 57 },
            { 22, 125, 307, 28 },
            { 119, 153, 112, 30 },
            22.0f,
            17.825f,
            13.5f } },
        { "the largest window's",
          525,
          308,
          { { 33, 33, 459, 51 },
            { 39, 93, 447, 86 },
            { 33, 188, 459, 42 },
            { 178, 230, 168, 45 },
            33.0f,
            26.7375f,
            20.25f } },
        { "the smallest window's",
          280,
          164,
          { { 18, 18, 244, 27 },
            { 21, 50, 238, 45 },
            { 18, 100, 244, 22 },
            { 95, 122, 90, 24 },
            17.6f,
            14.26f,
            10.8f } },
        { "lower than the design's proportions: scaled to its height",
          350,
          100,
          { { 11, 11, 328, 17 },
            { 13, 31, 324, 26 },
            { 11, 60, 328, 14 },
            { 147, 74, 55, 15 },
            10.7317f,
            8.6951f,
            6.5854f } },
        { "empty", 0, 0, { {}, {}, {}, {}, 1.0f, 1.0f, 1.0f } },
    };

    for (const auto& c : cases)
    {
        // Names the failing case in the output, since the loop would otherwise hide which row
        // broke.
        SCOPED_TRACE (c.name);
        const auto layout = about::panelLayout (c.width, c.height);
        EXPECT_EQ (layout.title, c.expected.title);
        EXPECT_EQ (layout.info, c.expected.info);
        EXPECT_EQ (layout.credit, c.expected.credit);
        EXPECT_EQ (layout.close, c.expected.close);
        EXPECT_NEAR (layout.titleFontHeight, c.expected.titleFontHeight, 1e-3f);
        EXPECT_NEAR (layout.infoFontHeight, c.expected.infoFontHeight, 1e-3f);
        EXPECT_NEAR (layout.creditFontHeight, c.expected.creditFontHeight, 1e-3f);
    }
}

TEST (AboutPanel, PlacesItsChildrenWhenResized)
{
    AboutPanel panel;
    // The second size is far below the design, so resized must apply the layout at any size, not
    // only the usual ones.
    for (const auto& size : { juce::Point<int> (350, 205), juce::Point<int> (30, 20) })
    {
        panel.setSize (size.x, size.y);
        const auto layout = about::panelLayout (size.x, size.y);
        EXPECT_EQ (panel.titleLink.getBounds(), layout.title);
        EXPECT_EQ (panel.infoLabel.getBounds(), layout.info);
        EXPECT_EQ (panel.creditLink.getBounds(), layout.credit);
        EXPECT_EQ (panel.closeButton.getBounds(), layout.close);
        EXPECT_NEAR (panel.infoLabel.getFont().getHeight(), layout.infoFontHeight, 1e-3f);
    }
}

TEST (AboutPanel, NamesTheProductItsMakerAndThisBuildsVersion)
{
    AboutPanel panel;
    const juce::String website { JucePlugin_ManufacturerWebsite };
    // Checked first because the checks below compare URLs and text against this value.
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
    EXPECT_EQ (panel.infoLabel.getText(), about::infoText());

    for (auto* link : { &panel.titleLink, &panel.creditLink })
        EXPECT_TRUE (link->getTooltip().contains (website) || link->getTooltip().contains (JucePlugin_Manufacturer));
}

TEST (AboutPanel, StartsInItsOwnColoursAndTakesTheSkinAccent)
{
    AboutPanel panel;
    // Before any accent is set the panel already has colours of its own, pinned here exactly.
    EXPECT_TRUE (panel.isOpaque());
    EXPECT_EQ (panel.accentColour, juce::Colour (0xffff8a24));
    EXPECT_EQ (panel.titleLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xfff1f3f4));
    EXPECT_EQ (panel.creditLink.findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xffd8dcdf));
    EXPECT_EQ (panel.infoLabel.findColour (juce::Label::textColourId), juce::Colour (0xffd8dcdf));

    const auto accent = allSkins().front().accent;
    ASSERT_EQ (accent, juce::Colour (0xffff5a2a));
    // Setting the accent recolours Close in two shades of it and both links in a lighter one; the
    // exact values pin the shading.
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
    // Rendered at the 350 by 205 design size with SkinnedPanel's skin.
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
    // Caption pixels are those inside Close, 2 pixels in from its edge, that lie within 60 of the
    // skin's primary text colour; their box must be centred within 2 pixels.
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
                                           // A child counts as drawn when any pixel within its
                                           // bounds differs from the fill.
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
    // With onClose unset the click must do nothing harmful; the second click then shows that
    // onClose is called exactly once.
    panel.closeButton.onClick();

    int closes = 0;
    panel.onClose = [&] { ++closes; };
    panel.closeButton.onClick();
    EXPECT_EQ (closes, 1);
}

TEST (AboutPanel, EveryLineFitsItsBoundsAtEveryWindowWidth)
{
    for (const auto width : windowWidths)
    {
        SCOPED_TRACE (width);
        PanelInWindow shown (width);
        auto& panel = shown.panel();
        ASSERT_TRUE (panel.isVisible());
        // The layout is recomputed from the panel's actual size, as the editor scaled it to the
        // window.
        const auto layout = about::panelLayout (panel.getWidth(), panel.getHeight());

        // The links draw their one line inside their bounds less a pixel at each side, whole and in
        // that font: their ink is as wide and as tall as the outline of that line's glyphs.
        const auto image = test::renderComponent (panel);
        const struct
        {
            const juce::HyperlinkButton& link;
            float fontHeight;
        } links[] { { panel.titleLink, layout.titleFontHeight }, { panel.creditLink, layout.creditFontHeight } };
        for (const auto& l : links)
        {
            SCOPED_TRACE (l.link.getButtonText());
            const auto font = compat::makeFont (l.fontHeight, juce::Font::bold);
            // The link's area drops one pixel at each side, so the text must fit with that margin.
            const auto area = l.link.getLocalBounds().reduced (1, 0);
            EXPECT_LE (compat::stringWidth (font, l.link.getButtonText()), (float) area.getWidth());
            EXPECT_LE (font.getHeight(), (float) area.getHeight());
            EXPECT_GE (font.getHeight(), smallestLegibleFontHeight);

            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, l.link.getButtonText(), 0.0f, 0.0f);
            juce::Path outline;
            glyphs.createPath (outline);
            const auto colour = l.link.findColour (juce::HyperlinkButton::textColourId);
            const auto bounds = l.link.getBounds();
            const auto ink = test::inkBounds (image, 0, [&] (int x, int y) {
                return bounds.contains (x, y) && test::colourDistance (image.getPixelAt (x, y), colour) < 40;
            });
            // The ink found by colour must match the glyph outline within 2.5 pixels in both
            // directions, so text drawn squeezed, clipped or in another font fails.
            EXPECT_NEAR ((float) ink.getWidth(), outline.getBounds().getWidth(), 2.5f);
            EXPECT_NEAR ((float) ink.getHeight(), outline.getBounds().getHeight(), 2.5f);
        }

        // The label sets its lines in its font inside its border, all of them, none squeezed.
        const auto& info = panel.infoLabel;
        const auto font = info.getFont();
        // Lines are measured against the area inside the label's border, where a label draws its
        // text.
        const auto area = info.getBorderSize().subtractedFrom (info.getLocalBounds());
        const auto lines = juce::StringArray::fromLines (info.getText());
        // All lines stacked at the font height must fit the height, so none is dropped or shrunk.
        EXPECT_LE (font.getHeight() * (float) lines.size(), (float) area.getHeight());
        EXPECT_GE (font.getHeight(), smallestLegibleFontHeight);
        for (const auto& line : lines)
            EXPECT_LE (compat::stringWidth (font, line), (float) area.getWidth()) << line;
    }
}

// Each piece of text shows in its own colour, whole inside its bounds and at a legible height;
// written at each window width for a person to look at.
TEST (AboutPanel, Renders)
{
    // The folder comes from the build as a macro; the images land there for a person to review.
    const auto outputs = juce::File (TARVEL_TEST_OUTPUT_DIR);
    for (const auto width : windowWidths)
    {
        SCOPED_TRACE (width);
        PanelInWindow shown (width);
        auto& panel = shown.panel();
        const auto image = test::renderComponent (panel);
        test::writePng (image, outputs, "about-panel-" + juce::String (width) + ".png");

        const auto& skin = allSkins().front();
        const auto link = skin.accent.brighter (0.18f);
        // The credit's font height at the design size, 13.5 of 205, scaled to the panel; at height
        // 205 it is 13.5.
        const auto lineHeight = (float) panel.getHeight() * 13.5f / 205.0f;
        const struct
        {
            const char* what;
            juce::Component& child;
            juce::Colour colour;
            // The count of text lines; the height check below uses lines - 0.6, e.g. 2.4 × 13.5 =
            // 32.4 pixels for the three-line label at height 205.
            float lines;
        } texts[] { { "title", panel.titleLink, link, 1.0f },
                    { "address and version", panel.infoLabel, juce::Colour (0xffd8dcdf), 3.0f },
                    { "credit", panel.creditLink, link, 1.0f },
                    { "Close", panel.closeButton, skin.textPrimary, 1.0f } };
        for (const auto& t : texts)
        {
            SCOPED_TRACE (t.what);
            const auto bounds = t.child.getBounds();
            // Ink is the set of pixels inside the child that lie within 40 per channel of its
            // expected colour.
            const auto ink = test::inkBounds (image, 0, [&] (int x, int y) {
                return bounds.contains (x, y) && test::colourDistance (image.getPixelAt (x, y), t.colour) < 40;
            });
            ASSERT_FALSE (ink.isEmpty());
            // Clear of every edge: nothing cut off.
            EXPECT_TRUE (bounds.reduced (1).contains (ink)) << ink.toString() << " in " << bounds.toString();
            // Capitals at least 0.4 of a line high; three lines span more than two.
            EXPECT_GE ((float) ink.getHeight(), lineHeight * (t.lines - 0.6f)) << ink.toString();
        }
    }
}
