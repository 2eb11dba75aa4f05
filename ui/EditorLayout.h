#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>
#include <vector>

#include "ModuleOrder.h"

// The window's geometry. Everything is given on a 900 x 672 design canvas and scaled by the
// window width / 900; each scaled value is rounded on its own, halves to even. These are pure
// functions so the layout can be checked without building a window.
namespace layout
{
inline constexpr int designWidth = 900;
inline constexpr int designHeight = 672;
inline constexpr int minWidth = 720;
inline constexpr int minHeight = 538;
inline constexpr int maxWidth = 1350;
inline constexpr int maxHeight = 1008;
inline constexpr double aspectRatio = 900.0 / 672.0;

// Entries 0..4 are the module slots in signal order; entry 5 is the TAPE + MASTER card. The
// middle top card is one unit larger than the others.
inline constexpr int tapeMasterCardIndex = 5;
extern const std::array<juce::Rectangle<int>, 6> cardBounds;
extern const juce::Rectangle<int> padBounds;
extern const juce::Rectangle<int> presetBounds;
extern const juce::Rectangle<int> resetFlowBounds;

// The window width divided by the design width, or 1 for an empty window.
float scaleForWidth (int width) noexcept;

// A design value (or each of a design rectangle's four values) times the scale, rounded.
int scaled (float designValue, float scale) noexcept;
juce::Rectangle<int> scaled (juce::Rectangle<int> designRect, float scale) noexcept;

// The window size for a stored width (none: the design width), clamped to the limits, with the
// height following the aspect ratio.
juce::Point<int> windowSizeForStoredWidth (int storedWidth) noexcept;

// A knob is a caption label over a slider whose box is the dial plus its value text box below.
struct KnobBounds
{
    juce::Rectangle<int> label;
    juce::Rectangle<int> slider;
    int textBoxWidth = 0;
    int textBoxHeight = 0;
};

struct ColumnCard
{
    std::vector<KnobBounds> knobs;
    std::vector<juce::Rectangle<int>> extras;
};

// The shared card layout: the knobs in equal columns under the title row, and the extra
// controls sharing one row along the bottom. No knobs: nothing is laid out, extras included.
ColumnCard columnCard (juce::Rectangle<int> cardArea, int numKnobs, int numExtras);

struct FilterCard
{
    KnobBounds lowCut, resonance, highCut;
    juce::Rectangle<int> slopeButton;
};
FilterCard filterCard (juce::Rectangle<int> cardArea);

struct TapeMasterCard
{
    juce::Rectangle<int> bypassButton;
    KnobBounds stopTime, startTime, masterMix;
    juce::Rectangle<int> transportButton;
};
TapeMasterCard tapeMasterCard (juce::Rectangle<int> cardArea, float scale);

// Controls every module card carries at its top, and the chopper's LINK button.
juce::Rectangle<int> dragHandleBounds (juce::Rectangle<int> cardArea, float scale) noexcept;
juce::Rectangle<int> moduleBypassBounds (juce::Rectangle<int> cardArea, ModuleId module, float scale) noexcept;
juce::Rectangle<int> chopperLinkBounds (juce::Rectangle<int> cardArea) noexcept;

// The XY pad's control panel, over the pad's top-left corner.
juce::Rectangle<int> xyPadPanelBounds (float scale) noexcept;

// The about panel, centred in a window of the given size.
juce::Rectangle<int> aboutPanelBounds (int windowWidth, int windowHeight) noexcept;

// The top-left corner of a card's title chip, in design units.
juce::Point<int> titleChipOrigin (int cardIndex) noexcept;

// Module slot whose card centre is nearest the point (window pixels). Only a strictly nearer
// slot replaces `fromSlot`, so ties keep the lower slot and a non-finite point keeps `fromSlot`.
// The TAPE + MASTER card never counts.
int nearestModuleSlot (juce::Point<float> point, int fromSlot, float scale) noexcept;

// Drag feedback: the highlighted drop slot, and the ghost card following the pointer, kept
// inside the window.
juce::Rectangle<float> dropTargetBounds (int slot, float scale) noexcept;
juce::Rectangle<float> ghostCardBounds (juce::Point<float> pointer, int windowWidth, int windowHeight) noexcept;
} // namespace layout
