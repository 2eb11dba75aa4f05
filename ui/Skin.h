#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

// One visual theme. Immutable once built: drawing code holds a pointer to a constant Skin that
// points into allSkins() and never copies or owns it.
struct Skin
{
    juce::String name;
    juce::Image texture; // stretched over the whole editor; null if it failed to decode

    juce::Colour accent;
    juce::Colour track;
    juce::Colour knobWell;
    juce::Colour knobBodyHighlight;
    juce::Colour knobBodyMid;
    juce::Colour knobBodyShadow;
    juce::Colour knobRim;
    juce::Colour knobPointer;
    juce::Colour textSecondary;
    juce::Colour textPrimary;
    juce::Colour textBoxBackground;
    juce::Colour textBoxOutline;
    juce::Colour controlFill;
    juce::Colour controlOutline;
    juce::Colour overlayTint;
    juce::Colour chipFill;
    juce::Colour chipOutline;
    juce::Colour chipText;
    juce::Colour padBackground;
    juce::Colour padDivider;
    juce::Colour padGridLine;
    juce::Colour padCell;
    juce::Colour mutedGrey;
};

// The dark concrete skin, its texture decoded from the embedded plate image.
Skin makeConcrete();

// Every skin, built on first use and kept until the module unloads.
const std::vector<Skin>& allSkins();

// Any stored or requested index, clamped into allSkins(); callers take &allSkins()[result].
int clampSkinIndex (int index);
