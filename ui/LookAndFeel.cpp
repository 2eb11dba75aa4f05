/*
 * A look-and-feel that draws buttons, toggles, combo boxes, popup menus, labels and sliders in the
 * colours of the current Skin. setSkin also copies skin colours into the colour IDs that stock
 * components read. Components pick a variant through their component ID (the two bypass styles) or
 * through property flags: onArtworkFlag, centredButtonTextFlag, knobArtworkFlag and bipolarFlag.
 * The drawing overrides that need the skin draw nothing while it is null, except drawLabel and
 * drawLinearSlider, which hand over to LookAndFeel_V4. Rotary sliders are reduced to a KnobDial
 * and drawn in one of three knob styles.
 */
#include "LookAndFeel.h"

#include <BinaryData.h>

#include "KnobArtworkArea.h"
#include "compat/JuceCompat.h"

namespace
{
// Component IDs that select the compact bypass styling. Only the module one also gets the
// indicator light.
const juce::String moduleBypassButtonId { "moduleBypassButton" };
const juce::String xyPadBypassButtonId { "xyPadBypassButton" };

// Popup menu colours are fixed, not taken from the skin: setSkin and drawPopupMenuBackground use
// these constants.
const juce::Colour popupMenuBackground { 0xFF1B1F22 };
const juce::Colour popupMenuOutline { 0xFF3A4247 };

// Text grows and shrinks with its control's height, within limits, around a design height.
float heightScaled (float base, int height, float designHeight)
{
    const auto x = static_cast<float> (height) / designHeight;
    // Example: base 12.5 at design height 22 gives 12.5 at height 22, 19.375 at height 44 (ratio
    // 2, limited to 1.55) and 9.375 at height 11 (ratio 0.5, raised to 0.75).
    return base * (x < 0.75f ? 0.75f : std::min (x, 1.55f));
}

bool isBypassStyle (const juce::Component& c)
{
    const auto& id = c.getComponentID();
    return id == moduleBypassButtonId || id == xyPadBypassButtonId;
}

juce::Rectangle<float> reducedByHalf (juce::Rectangle<float> r)
{
    // Moves a 1-pixel stroke onto pixel centres inside the rectangle. The sizes are held at zero
    // for rectangles under one pixel.
    return { r.getX() + 0.5f, r.getY() + 0.5f, std::max (r.getWidth() - 1.0f, 0.0f),
             std::max (r.getHeight() - 1.0f, 0.0f) };
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float fromRadians, float toRadians,
                float thickness, juce::Colour colour)
{
    juce::Path arc;
    // Angles are in radians, clockwise from twelve o'clock, as the slider's rotary angles are.
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, fromRadians, toRadians, true);
    g.setColour (colour);
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// Stretches an artwork into the whole-pixel square of the given half-size around the centre.
void drawArtwork (juce::Graphics& g, const juce::Image& image, juce::Point<float> centre, float halfSize)
{
    const auto left = juce::roundToInt (centre.x - halfSize);
    const auto top = juce::roundToInt (centre.y - halfSize);
    // Example: centre x 50.3 and half-size 20.4 give left 30 and size 41, so the artwork lands on
    // whole pixels.
    const auto size = juce::roundToInt (halfSize + halfSize);
    // drawImage uses the context's current opacity, which an earlier setOpacity or translucent
    // colour may have lowered.
    g.setOpacity (1.0f);
    g.drawImage (image, juce::Rectangle<int> (left, top, size, size).toFloat(), juce::RectanglePlacement::stretchToFit);
}

// Where a bipolar value arc starts: the proportion of the value 0 within the slider's range,
// through the slider's own conversion so that a parameter attachment's mapping is honoured.
float zeroProportion (juce::Slider& slider)
{
    // A slider without the flag grows its arc from the start of its travel.
    if (! slider.getProperties().contains (bipolarFlag))
        return 0.0f;

    // Zero is first clamped into the range. Example: a range of 20 to 20000 makes it 20
    // (proportion 0), while a linear range of −12 to 12 gives 0.5.
    const auto zero = juce::jlimit (slider.getMinimum(), slider.getMaximum(), 0.0);
    return static_cast<float> (juce::jlimit (0.0, 1.0, slider.valueToProportionOfLength (zero)));
}
} // namespace

void drawTextOnChip (juce::Graphics& g, const Skin& skin, const juce::String& text, juce::Rectangle<int> area,
                     juce::Justification justification)
{
    const auto bounds = area.toFloat();
    // Measured with the context's current font, so callers must set the font first;
    // drawToggleButton and drawLabel both do.
    const auto textWidth = compat::stringWidth (g.getCurrentFont(), text);
    const auto chipWidth = std::min (textWidth + 18.0f, bounds.getWidth());
    const auto chipHeight = std::min (18.0f, bounds.getHeight());
    // Any justification without the left flag, right included, centres the chip. Example: a 100 x
    // 20 area at x 22 with text 40 wide gives a chip 58 x 18 at x 22, 1 pixel down.
    const auto left =
        justification.testFlags (juce::Justification::left) ? bounds.getX() : bounds.getCentreX() - chipWidth / 2.0f;
    const juce::Rectangle<float> chip { left, bounds.getCentreY() - chipHeight / 2.0f, chipWidth, chipHeight };

    g.setColour (skin.chipFill);
    g.fillRoundedRectangle (chip, 3.0f);
    g.setColour (skin.chipOutline);
    g.drawRoundedRectangle (reducedByHalf (chip), 3.0f, 1.0f);
    g.setColour (skin.chipText);
    g.drawText (text, chip, juce::Justification::centred, false);
}

TarvelLookAndFeel::TarvelLookAndFeel()
    : knobArt { juce::ImageCache::getFromMemory (BinaryData::knob_unified_v1_png, BinaryData::knob_unified_v1_pngSize),
                unifiedKnobArtworkArea },
      hardwareArt { juce::ImageCache::getFromMemory (BinaryData::master_mix_hardware_v1_png,
                                                     BinaryData::master_mix_hardware_v1_pngSize),
                    { 0, 0, 1254, 1254 } }
{
    // Only the pointer is kept, so the skin list must be non-empty and must outlive this object,
    // or the skin must be replaced first through setSkin.
    setSkin (&allSkins().front());
}

TarvelLookAndFeel::~TarvelLookAndFeel() = default;

void TarvelLookAndFeel::setSkin (const Skin* newSkin)
{
    // A null skin leaves the colours of the previous skin in place and turns off the custom
    // drawing below.
    skin = newSkin;
    if (skin == nullptr)
        return;

    setColour (juce::Slider::textBoxTextColourId, skin->textPrimary);
    setColour (juce::Slider::textBoxBackgroundColourId, skin->textBoxBackground);
    setColour (juce::Slider::textBoxOutlineColourId, skin->textBoxOutline);
    setColour (juce::Slider::textBoxHighlightColourId, skin->accent.withAlpha ((juce::uint8) 0x59));
    setColour (juce::Label::textColourId, skin->textSecondary);
    setColour (juce::ComboBox::textColourId, skin->textPrimary);
    setColour (juce::ComboBox::arrowColourId, skin->textSecondary);
    // These menu entries do not change with the skin, so they match drawPopupMenuBackground.
    setColour (juce::PopupMenu::backgroundColourId, popupMenuBackground);
    setColour (juce::PopupMenu::textColourId, juce::Colour (0xFFD8DCDF));
    setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xFF79838A));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, skin->accent);
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour (juce::ToggleButton::textColourId, skin->textSecondary);
}

void TarvelLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    if (skin == nullptr)
        return;

    const auto bypass = isBypassStyle (button);
    const auto on = button.getToggleState();
    const auto w = static_cast<float> (button.getWidth());
    const auto h = static_cast<float> (button.getHeight());

    // Priority runs toggled on, then pressed, then hover; a toggled-on button ignores the press
    // and hover shading.
    juce::Colour fill = skin->controlFill;
    if (on)
        fill = skin->accent.withAlpha ((juce::uint8) (bypass ? 0x38 : 0x33));
    else if (shouldDrawButtonAsDown)
        fill = skin->controlFill.brighter (bypass ? 0.13f : 0.15f);
    else if (shouldDrawButtonAsHighlighted)
        fill = skin->controlFill.brighter (bypass ? 0.06f : 0.07f);

    const juce::Rectangle<float> box { 0.0f, 0.0f, w, h };
    g.setColour (fill);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (on ? skin->accent : skin->controlOutline);
    g.drawRoundedRectangle (reducedByHalf (box), 4.0f, 1.0f);

    // The XY pad bypass shares the fill and outline but gets no light.
    if (button.getComponentID() != moduleBypassButtonId)
        return;

    // Example: a 17-high button gets a light 4.08 across, centred 8.16 from the right edge.
    // drawButtonText keeps the rightmost 14 pixels (0.82 × 17, rounded) clear of text for it.
    const auto d = std::max (0.24f * h, 4.0f);
    const juce::Rectangle<float> light { w - 0.48f * h - d / 2.0f, h / 2.0f - d / 2.0f, d, d };
    g.setColour (on ? skin->accent.brighter (0.25f) : skin->controlOutline.darker (0.38f));
    g.fillEllipse (light);

    if (on)
    {
        g.setColour (skin->accent.withAlpha ((juce::uint8) 0x57));
        // A translucent halo 1.8 pixels outside the light marks the on state.
        g.drawEllipse (light.expanded (1.8f), 2.0f);
    }
}

juce::Font TarvelLookAndFeel::getTextButtonFont (juce::TextButton& button, int)
{
    if (isBypassStyle (button))
        return compat::makeFont (heightScaled (8.0f, button.getHeight(), 17.0f), juce::Font::bold);

    return compat::makeFont (heightScaled (12.5f, button.getHeight(), 22.0f));
}

void TarvelLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (skin == nullptr)
        return;

    const auto on = button.getToggleState();
    const auto w = button.getWidth();
    const auto h = button.getHeight();

    if (isBypassStyle (button))
    {
        // Example: a module bypass button 49 x 17 keeps 14 pixels for the light, so the text gets
        // a 29-wide box from x 3. The box width cannot go below zero. drawFittedText may squeeze
        // the text to 62% of its width to keep it on one line.
        const auto lightSpace = button.getComponentID() == moduleBypassButtonId ? juce::roundToInt (0.82f * h) : 0;
        g.setColour (on ? skin->accent.brighter (0.16f) : skin->textPrimary);
        g.setFont (getTextButtonFont (button, h));
        g.drawFittedText (button.getButtonText(), { 3, 0, std::max (w - lightSpace, 6) - 6, h },
                          juce::Justification::centred, 1, 0.62f);
        return;
    }

    // A missing property reads as false. Centred text gets a smaller font and a 3-pixel inset;
    // otherwise the text is left-aligned 10 pixels in and shortened with an ellipsis when too
    // long.
    const auto centred = static_cast<bool> (button.getProperties().getWithDefault (centredButtonTextFlag, false));
    const auto inset = centred ? 3.0f : 10.0f;
    g.setColour (on ? skin->accent.brighter (0.12f) : skin->textPrimary);
    g.setFont (centred ? compat::makeFont (heightScaled (10.0f, h, 22.0f)) : getTextButtonFont (button, h));
    g.drawText (button.getButtonText(),
                juce::Rectangle<float> { inset, 0.0f, std::max (static_cast<float> (w) - 2.0f * inset, 0.0f),
                                         static_cast<float> (h) },
                centred ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

void TarvelLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    if (skin == nullptr)
        return;

    const auto on = button.getToggleState();
    // A 16-pixel box, centred vertically; its label chip starts 22 pixels in, leaving a 6-pixel
    // gap.
    const auto y0 = static_cast<float> (button.getHeight()) / 2.0f - 8.0f;

    g.setColour (skin->controlFill);
    g.fillRoundedRectangle (0.0f, y0, 16.0f, 16.0f, 3.0f);
    g.setColour (on ? skin->accent : skin->controlOutline);
    g.drawRoundedRectangle (0.5f, y0 + 0.5f, 15.0f, 15.0f, 3.0f, 1.0f);

    if (on)
    {
        g.setColour (skin->accent);
        g.fillRoundedRectangle (4.0f, y0 + 4.0f, 8.0f, 8.0f, 1.5f);
    }

    // Set before drawTextOnChip, which measures the chip with the current font.
    g.setFont (compat::makeFont (11.5f));
    drawTextOnChip (g, *skin, button.getButtonText(),
                    { 22, 0, std::max (button.getWidth() - 22, 0), button.getHeight() }, juce::Justification::left);
}

void TarvelLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const juce::Rectangle<float> box { 0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height) };
    // Filled to its corners: the menu's window is opaque (its background colour is), so whatever
    // is left unpainted shows the window system's white.
    g.setColour (popupMenuBackground);
    g.fillRect (box);
    g.setColour (popupMenuOutline);
    g.drawRoundedRectangle (reducedByHalf (box), 5.0f, 1.0f);
}

void TarvelLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    if (skin == nullptr)
        return;

    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    const juce::Rectangle<float> bounds { 0.0f, 0.0f, w, h };

    g.setColour (skin->controlFill);
    g.fillRoundedRectangle (bounds, 3.0f);
    // The accent outline shows while the box or any of its children has keyboard focus.
    g.setColour (box.hasKeyboardFocus (true) ? skin->accent.withAlpha ((juce::uint8) 0xB2) : skin->controlOutline);
    g.drawRoundedRectangle (reducedByHalf (bounds), 3.0f, 1.0f);

    juce::Path chevron;
    // The chevron spans w − 14.5 to w − 7.5. positionComboBoxText ends the text label at w − 15,
    // so the text stops just before it.
    chevron.startNewSubPath (w - 14.5f, h / 2.0f - 1.8f);
    chevron.lineTo (w - 11.0f, h / 2.0f + 2.2f);
    chevron.lineTo (w - 7.5f, h / 2.0f - 1.8f);
    g.setColour (skin->textSecondary);
    g.strokePath (chevron, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

juce::Font TarvelLookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    return compat::makeFont (heightScaled (12.5f, box.getHeight(), 22.0f));
}

void TarvelLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (9, 0, box.getWidth() - 24, box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centredLeft);
}

void TarvelLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Only labels flagged as sitting on artwork get a chip; the rest, and every label while no
    // skin is set, use the stock drawing.
    if (skin == nullptr || ! label.getProperties().contains (onArtworkFlag))
    {
        LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.setFont (getLabelFont (label));
    drawTextOnChip (g, *skin, label.getText(), label.getLocalBounds(), label.getJustificationType());
}

juce::Font TarvelLookAndFeel::getLabelFont (juce::Label& label)
{
    const auto h = label.getHeight();
    // The design height jumps with the label's height. Example: a label 17 high gets 17 / 15 ×
    // 11.5 ≈ 13.0, while one 18 high gets 18 / 19 × 11.5 ≈ 10.9.
    return compat::makeFont (heightScaled (11.5f, h, h < 18 ? 15.0f : 19.0f));
}

void TarvelLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                          juce::Slider& slider)
{
    // Only horizontal linear sliders get the custom track; other styles use the stock drawing.
    if (skin == nullptr || style != juce::Slider::LinearHorizontal)
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto cy = static_cast<float> (y) + static_cast<float> (height) / 2.0f;
    const auto left = static_cast<float> (x + 3);
    const auto right = static_cast<float> (x + width - 5);
    // The track runs from x + 3 to x + width − 5, and the thumb is held inside it. Example: x 0
    // and width 100 give a track from 3 to 95.
    const auto thumb = sliderPos < left ? left : std::min (sliderPos, right);

    g.setColour (skin->track.withAlpha ((juce::uint8) 0xD9));
    g.fillRoundedRectangle (left, cy - 2.0f, right - left, 4.0f, 2.0f);
    g.setColour (skin->accent);
    g.fillRoundedRectangle (left, cy - 2.0f, thumb - left, 4.0f, 2.0f);
    g.setColour (skin->controlFill);
    g.fillEllipse (thumb - 5.0f, cy - 5.0f, 10.0f, 10.0f);
    g.setColour (skin->accent);
    g.drawEllipse (thumb - 4.5f, cy - 4.5f, 9.0f, 9.0f, 1.5f);
}

namespace
{
// What each knob style is drawn from: the knob's circle, its travel, and the value arc's ends
// (the value's angle and the angle the arc grows from).
struct KnobDial
{
    juce::Point<float> centre;
    float radius;
    // Radians, as the slider's rotary parameters give them.
    float startAngle, endAngle;
    float valueAngle, zeroAngle;
};

// Nothing but the artwork, turned with the value: no arcs and no pointer.
void drawHardwareKnob (juce::Graphics& g, const juce::Image& art, const KnobDial& dial)
{
    const auto c = dial.centre;
    juce::Graphics::ScopedSaveState saved (g);
    // The artwork shows the knob at the end of its travel; turn it back from there.
    g.addTransform (juce::AffineTransform::rotation (dial.valueAngle - dial.endAngle, c.x, c.y));
    // Example: a value at the end of the travel needs no rotation; one at the start is turned back
    // by the whole span.
    drawArtwork (g, art, c, 0.98f * dial.radius);
}

// Arcs around the unturned knob artwork, and a pointer over it.
void drawArtworkKnob (juce::Graphics& g, const Skin& skin, const juce::Image& art, const KnobDial& dial)
{
    const auto c = dial.centre;
    const auto r = dial.radius;
    const auto to = dial.valueAngle;

    // The arcs sit just inside the knob's radius, at a thickness of 9% of it but never under 2
    // pixels.
    const auto a = 0.94f * r;
    const auto s = std::max (0.09f * r, 2.0f);
    strokeArc (g, c, a, dial.startAngle, dial.endAngle, s, skin.accent.darker (0.72f).withAlpha ((juce::uint8) 0x7A));

    // Ordering the ends lets the arc grow from zero in either direction for bipolar sliders.
    auto lo = std::min (to, dial.zeroAngle);
    auto hi = std::max (to, dial.zeroAngle);
    // A value at the arc's origin still gets a short mark.
    if (hi - lo < 0.04f)
    {
        lo = to - 0.035f;
        // Example: a value exactly at zero draws a 0.07-radian mark centred on it.
        hi = to + 0.035f;
    }
    strokeArc (g, c, a, lo, hi, s, skin.accent);

    // The artwork fits inside the arcs. Without a valid image, the arcs and pointer are still
    // drawn.
    const auto i = 0.86f * r;
    if (art.isValid())
        drawArtwork (g, art, c, i);

    // Example: angle 0 gives (0, −1), straight up, with y growing downward.
    const auto direction = juce::Point<float> (std::sin (to), -std::cos (to));
    const juce::Line<float> pointer { c + direction * (0.34f * i), c + direction * (0.66f * i) };
    const auto lw = std::max (0.075f * i, 2.0f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xC7));
    // The darker line is 2 pixels wider and is drawn first, so the accent line gets a 1-pixel
    // outline on each side.
    g.drawLine (pointer, lw + 2.0f);
    g.setColour (skin.accent.brighter (0.12f));
    g.drawLine (pointer, lw);
}

// A knob of paths alone: a shadowed well, arcs, a shaded body and a pointer.
void drawVectorKnob (juce::Graphics& g, const Skin& skin, const KnobDial& dial)
{
    const auto c = dial.centre;
    const auto r = dial.radius;
    const auto to = dial.valueAngle;
    const auto from = dial.zeroAngle;

    const juce::Rectangle<float> disc { c.x - r, c.y - r, 2.0f * r, 2.0f * r };
    g.setColour (skin.knobWell);
    g.fillEllipse (disc);

    juce::DropShadow (juce::Colours::black.withAlpha ((juce::uint8) 0x8C), static_cast<int> (0.45f * r),
                      { 0, static_cast<int> (0.14f * r) })
        .drawForRectangle (g,
                           { static_cast<int> (disc.getX()), static_cast<int> (disc.getY()),
                             static_cast<int> (disc.getWidth()), static_cast<int> (disc.getHeight()) });

    const auto t = std::max (0.17f * r, 3.0f);
    // Drawing the arc at r − t/2 keeps its outer edge on the knob's radius.
    const auto a = r - t / 2.0f;
    strokeArc (g, c, a, dial.startAngle, dial.endAngle, t, skin.track);
    // Unlike the artwork style, a value at its origin shows no mark here.
    if (std::abs (to - from) > 0.001f)
        strokeArc (g, c, a, std::min (to, from), std::max (to, from), t, skin.accent);

    // The body sits inside the arcs with a gap of 0.35 times the track's thickness.
    const auto q = a - 0.85f * t;
    const juce::Rectangle<float> body { c.x - q, c.y - q, 2.0f * q, 2.0f * q };
    juce::ColourGradient gradient { skin.knobBodyHighlight,
                                    body.getX() + 0.34f * body.getWidth(),
                                    body.getY() + 0.26f * body.getHeight(),
                                    skin.knobBodyShadow,
                                    body.getRight(),
                                    body.getBottom(),
                                    true };
    gradient.addColour (0.46, skin.knobBodyMid);
    g.setGradientFill (gradient);
    g.fillEllipse (body);
    g.setColour (skin.knobRim);
    g.drawEllipse (body, 1.0f);

    const auto pw = std::max (0.09f * r, 2.0f);
    juce::Path pointer;
    // The pointer is built pointing up from the origin, from −0.84q to −0.16q, then turned by the
    // value's angle and moved to the knob's centre.
    pointer.addRoundedRectangle (-pw / 2.0f, -0.84f * q, pw, 0.68f * q, pw / 2.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (to).translated (c.x, c.y));
    g.setColour (skin.knobPointer);
    g.fillPath (pointer);
}
} // namespace

void TarvelLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    if (skin == nullptr)
        return;

    // A slider without the property reads as 0. Any value matching neither artwork style, or an
    // artwork that did not load, falls back to the vector knob.
    const auto style = static_cast<int> (slider.getProperties().getWithDefault (knobArtworkFlag, 0));
    // The knob is inset 2 pixels on each side, and the sizes are held at zero.
    const juce::Rectangle<float> b { static_cast<float> (x) + 2.0f, static_cast<float> (y) + 2.0f,
                                     static_cast<float> (std::max (width - 4, 0)),
                                     static_cast<float> (std::max (height - 4, 0)) };
    const auto r = std::min (b.getWidth(), b.getHeight()) / 2.0f;
    // Too small to show a knob: the strokes' minimum thicknesses would turn the radii negative.
    if (r <= 0.0f)
        return;

    const auto span = rotaryEndAngle - rotaryStartAngle;
    // Example: rotary angles of −2.4 to 2.4 at sliderPos 0.25 give valueAngle −1.2. A bipolar
    // slider whose zero sits at proportion 0.5 has its zeroAngle at 0.
    const KnobDial dial { b.getCentre(),
                          r,
                          rotaryStartAngle,
                          rotaryEndAngle,
                          rotaryStartAngle + sliderPos * span,
                          rotaryStartAngle + zeroProportion (slider) * span };

    // getClippedImage crops each artwork to its knob area before drawing.
    if (style == knobArtwork::hardware && hardwareArt.image.isValid())
        drawHardwareKnob (g, hardwareArt.image.getClippedImage (hardwareArt.sourceArea), dial);
    else if (style == knobArtwork::artwork && knobArt.image.isValid())
        drawArtworkKnob (g, *skin, knobArt.image.getClippedImage (knobArt.sourceArea), dial);
    else
        drawVectorKnob (g, *skin, dial);
}
