#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "Skin.h"

// The surface the roll stage is played from: six columns of loop lengths across, transposition
// upwards. Pressing engages the roll, releasing ends it. While nobody holds it, it follows the
// parameters, so automation and preset loads show up on it.
//
// It talks to the engine only through parameter values: it writes through the host-notifying
// setter and reads raw values on its own 33 ms timer.
class XYPad : public juce::Component, private juce::Timer
{
public:
    explicit XYPad (juce::AudioProcessorValueTreeState& state);
    // Releases a pad that is still held, so closing the editor never leaves a roll running.
    ~XYPad() override;

    // Stores the skin and repaints; with no skin the pad draws nothing.
    void setSkin (const Skin* newSkin);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The poll: while the pad is free, follows the roll's length, pitch and on/off state.
    void timerCallback() override;
    using juce::Timer::getTimerInterval;

    // x picks the column, y the pitch; both 0..1, y = 1 at the top of the playing area.
    juce::Point<float> getPadPosition() const noexcept { return padPosition; }
    bool isHeld() const noexcept { return holding; }

    // The column labels, the same as the choices of the roll length.
    static const juce::StringArray divisionNames;

private:
    void updateFromMouse (const juce::MouseEvent& e);
    void setRollActive (bool on);
    void drawChip (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                   juce::Justification justification) const;

    juce::AudioProcessorValueTreeState& apvts;
    const Skin* skin = nullptr;
    juce::Point<float> padPosition;
    bool holding = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XYPad)
};
