#pragma once

// The few calls that differ between JUCE 7 (Debian's package) and JUCE 8, bridged in one place
// so the rest of the code reads the same on both.

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

namespace compat
{
// JUCE 8's rule: equal within the smallest normal float, or within one epsilon relative to the
// larger magnitude; non-finite values only equal themselves.
template <typename T>
bool approximatelyEqual (T a, T b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto diff = std::abs (a - b);
    return diff <= std::numeric_limits<T>::min()
        || diff <= std::numeric_limits<T>::epsilon() * std::max (std::abs (a), std::abs (b));
}

// JUCE 8's SmoothedValue ignores a target approximately equal to the present one, so a value
// that jitters in its last bit does not restart the ramp. JUCE 7 only ignores an exact match.
template <typename Smoothed, typename T>
void setTargetValue (Smoothed& smoothed, T target) noexcept
{
    if (! approximatelyEqual (target, smoothed.getTargetValue()))
        smoothed.setTargetValue (target);
}

// A font of the given height and style flags (juce::Font::bold etc.).
inline juce::Font makeFont (float height, int styleFlags = juce::Font::plain)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::Font (juce::FontOptions (height, styleFlags));
#else
    return juce::Font (height, styleFlags);
#endif
}

// Width of a single line of text set in a font, as laid out by JUCE's glyph arrangement.
inline float stringWidth (const juce::Font& font, const juce::String& text)
{
#if JUCE_MAJOR_VERSION >= 8
    return juce::GlyphArrangement::getStringWidth (font, text);
#else
    return font.getStringWidthFloat (text);
#endif
}
} // namespace compat
