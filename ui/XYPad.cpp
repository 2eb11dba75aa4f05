/*
 * Draws the roll pad and turns presses into parameter writes. A press writes the column and pitch
 * under the pointer, sets holding and switches the roll on. Drags keep writing the position, and
 * release switches the roll off. While holding is false, the timer copies the parameters into
 * padPosition, so holding decides whether the mouse or the timer drives it. paint draws from
 * padPosition, holding and the skin, plus the reverse switch it reads at paint time.
 */
#include "XYPad.h"

#include "ParameterAccess.h"
#include "Parameters.h"
#include "XYPadGeometry.h"
#include "compat/JuceCompat.h"

// Its size sets how many columns paint labels, while each column's width is fixed at a sixth of
// the pad.
const juce::StringArray XYPad::divisionNames = noteDivisions();

namespace
{
// About thirty polls a second.
constexpr int pollIntervalMs = 33;

// A parameter is looked up at each use; a write to one that does not exist is skipped.
void writeWithoutGesture (juce::AudioProcessorValueTreeState& state, const char* id, float normalisedValue)
{
    if (auto* parameter = state.getParameter (id))
        parameter->setValueNotifyingHost (normalisedValue);
}
} // namespace

XYPad::XYPad (juce::AudioProcessorValueTreeState& state) : apvts (state)
{
    // The pad never takes keyboard focus, so clicking it leaves key handling where it was.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
    // Shows the parameters from the first frame, not only from the first tick.
    timerCallback();
    startTimer (pollIntervalMs);
}

XYPad::~XYPad()
{
    stopTimer();
    // Only a pad that is still held switches the roll off, so destroying an idle editor leaves a
    // roll started by automation running.
    if (holding)
    {
        holding = false;
        setRollActive (false);
    }
}

void XYPad::setSkin (const Skin* newSkin)
{
    skin = newSkin;
    repaint();
}

void XYPad::setRollActive (bool on)
{
    if (auto* parameter = apvts.getParameter (ParamID::rollActive))
        parameterAccess::setAsOneGesture (*parameter, on ? 1.0f : 0.0f);
}

void XYPad::mouseDown (const juce::MouseEvent& e)
{
    // The position is written first, so length and pitch are already set when rollActive turns on.
    updateFromMouse (e);
    // While holding is set, the timer returns early and cannot overwrite padPosition during the
    // press.
    holding = true;
    setRollActive (true);
    repaint();
}

void XYPad::mouseDrag (const juce::MouseEvent& e)
{
    updateFromMouse (e);
}

void XYPad::mouseUp (const juce::MouseEvent&)
{
    // The position stays where the last drag left it.
    holding = false;
    setRollActive (false);
    repaint();
}

// Position writes are continuous performance, not edits: they carry no change gesture.
void XYPad::updateFromMouse (const juce::MouseEvent& e)
{
    const auto touch = xyPadGeometry::touchAt (e.position, (float) getWidth(), (float) getHeight());
    // When touchAt gives no touch for the point, nothing is written and the pad keeps its last
    // position.
    if (! touch)
        return;

    padPosition = touch->position;
    // The column index 0..5 is divided by 5; for example, column 3 writes 0.6. The timer reverses
    // this with index / 5.
    writeWithoutGesture (apvts, ParamID::rollLengthDiv, (float) touch->division / 5.0f);
    writeWithoutGesture (apvts, ParamID::rollPitch, touch->pitch());
    repaint();
}

void XYPad::timerCallback()
{
    if (holding)
        return;

    // The raw value is the choice index, truncated to an int.
    const auto index = (int) parameterAccess::rawParameterValue (apvts, ParamID::rollLengthDiv);
    const auto pitch = parameterAccess::rawParameterValue (apvts, ParamID::rollPitch);
    const auto active = parameterAccess::isSwitchOn (apvts, ParamID::rollActive);
    const auto x = (float) index / 5.0f;

    // An active roll while free (host automation) repaints at every tick.
    if (! compat::approximatelyEqual (x, padPosition.x) || ! compat::approximatelyEqual (pitch, padPosition.y)
        || active != holding)
    {
        padPosition = { x, pitch };
        repaint();
    }
}

void XYPad::paint (juce::Graphics& g)
{
    if (skin == nullptr)
        return;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // k scales sizes to the pad's width. playing is the height that pitch maps onto, above the
    // label strip.
    const auto k = xyPadGeometry::sizeUnit (w);
    const auto playing = xyPadGeometry::playingHeight (w, h);
    const auto& accent = skin->accent;

    g.setColour (skin->padBackground);
    g.fillRoundedRectangle ({ 0.0f, 0.0f, w, h }, 6.0f * k);

    const auto columnWidth = w / 6.0f;
    // The highlight follows padPosition, so a free pad shows the column that automation or a
    // preset chose.
    const auto selected = xyPadGeometry::divisionAt (padPosition.x);
    for (int i = 0; i < divisionNames.size(); ++i)
    {
        const auto columnX = columnWidth * (float) i;
        if (i == selected)
        {
            g.setColour (holding ? accent.withAlpha ((juce::uint8) 0x33) : skin->padCell);
            g.fillRect (juce::Rectangle<float> { columnX, 0.0f, columnWidth, h });
        }
        // Dividers start at the second column, so none sits on the left edge.
        if (i >= 1 && h > 0.0f)
        {
            g.setColour (skin->padDivider);
            g.drawVerticalLine ((int) columnX, 0.0f, h);
        }
        drawChip (g, divisionNames[i], { columnX, h - 21.0f * k, columnWidth, 17.0f * k },
                  juce::Justification::horizontallyCentred);
    }

    if (w > 0.0f)
    {
        g.setColour (skin->padGridLine);
        // Three lines split the playing height into quarters; for example, playing = 200 puts them
        // at 50, 100 and 150.
        for (int line = 1; line <= 3; ++line)
            g.drawHorizontalLine ((int) ((float) line * playing * 0.25f), 0.0f, w);
    }

    const auto crossX = w * padPosition.x;
    // y is inverted: for example, with y = 0.25 and playing = 200 the horizontal line lands at
    // 150, and y = 1 puts it at the top.
    const auto crossY = playing * (1.0f - padPosition.y);
    // A held pad draws its crosshair and marker more opaque than a free one.
    g.setColour (accent.withAlpha ((juce::uint8) (holding ? 0x80 : 0x33)));
    if (playing > 0.0f)
        g.drawVerticalLine ((int) crossX, 0.0f, playing);
    if (w > 0.0f)
        g.drawHorizontalLine ((int) crossY, 0.0f, w);

    const auto marker = xyPadGeometry::markerFor (padPosition, w, h, holding);
    const auto r = marker.radius;
    g.setColour (accent.withAlpha (holding ? 1.0f : 0.34f));
    g.fillEllipse (marker.centre.x - r, marker.centre.y - r, 2.0f * r, 2.0f * r);
    if (holding)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0x59));
        g.drawEllipse (marker.centre.x - 2.0f * r, marker.centre.y - 2.0f * r, 4.0f * r, 4.0f * r, 2.0f * k);
    }
    else
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0x94));
        g.drawEllipse (marker.centre.x - r, marker.centre.y - r, 2.0f * r, 2.0f * r, 1.4f * k);
    }

    // The reverse switch is read only here, not polled, so a change shows at the next repaint.
    const auto reverse = parameterAccess::isSwitchOn (apvts, ParamID::rollReverse);
    drawChip (g, xyPadGeometry::infoText (holding, padPosition, reverse), { 0.0f, 8.0f * k, w - 9.0f * k, 17.0f * k },
              juce::Justification::right);
}

void XYPad::drawChip (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification) const
{
    if (skin == nullptr)
        return;

    const auto k = xyPadGeometry::sizeUnit ((float) getWidth());
    const auto font = compat::makeFont (11.0f * k);
    g.setFont (font);
    // chipBounds sizes the chip from the measured text width and places it within area by
    // justification.
    const auto chip = xyPadGeometry::chipBounds (compat::stringWidth (font, text), area, justification, k);

    // The column labels stand out in the accent colour; every other chip is a plain one.
    const auto isDivision = divisionNames.contains (text);
    const auto& accent = skin->accent;
    const auto outlineWidth = (isDivision ? 1.4f : 1.0f) * k;

    g.setColour (isDivision ? accent.withAlpha ((juce::uint8) 0x2E) : skin->chipFill);
    g.fillRoundedRectangle (chip, 3.0f * k);
    g.setColour (isDivision ? accent.withAlpha ((juce::uint8) 0xAD) : skin->chipOutline);
    // Shrinking by half a unit moves the stroke's centre inward, so a one-unit outline stays
    // inside the filled chip.
    g.drawRoundedRectangle (chip.reduced (0.5f * k), 3.0f * k, outlineWidth);
    g.setColour (isDivision ? juce::Colours::white.withAlpha ((juce::uint8) 0xF0) : skin->chipText);
    g.drawText (text, chip, juce::Justification::centred, false);
}
