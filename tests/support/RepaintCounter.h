#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
// Counts a component's requests to be repainted, its children's included: with no window, that
// is where a repaint ends. Install it with Component::setCachedComponentImage on a visible
// component; the component owns it from then on.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    explicit RepaintCounter (int& counter) : count (counter) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return counted(); }
    bool invalidate (const juce::Rectangle<int>&) override { return counted(); }
    void releaseResources() override {}

private:
    bool counted()
    {
        ++count;
        return true; // go on to the parent, as any repaint would
    }

    int& count;
};
} // namespace test
