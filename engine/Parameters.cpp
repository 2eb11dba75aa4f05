/*
 * Builds the plugin's parameter layout and brings saved state trees from older versions up to it.
 * The division lists are function-local statics that extend one another: the delay list starts
 * with the six plain notes, and the chopper list starts with the delay list, so a shared index
 * means the same length in each. migrateLegacyState edits the tree in place before the processor
 * restores it. It adds missing parameters with values that reproduce the old sound, rewrites
 * retired settings, and stamps the module order and a state version.
 */
#include "Parameters.h"

#include "ModuleOrder.h"

const juce::StringArray& noteDivisions()
{
    // Indices 0..5 line up with the first six beat multipliers in noteDivisionToSeconds: 4, 2, 1,
    // 0.5, 0.25 and 0.125 beats.
    static const juce::StringArray list { "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" };
    return list;
}

const juce::StringArray& delayDivisions()
{
    static const juce::StringArray list = [] {
        auto l = noteDivisions();
        // A dotted then a triplet entry for each note, at indices 6..15, matching the multipliers
        // 3, 4/3, 1.5, 2/3 and so on. The default delay index 10 is "1/8 D": 0.75 beats, or 0.375
        // s at 120 BPM.
        l.addArray ({ "1/2 D", "1/2 T", "1/4 D", "1/4 T", "1/8 D", "1/8 T", "1/16 D", "1/16 T", "1/32 D", "1/32 T" });
        return l;
    }();
    return list;
}

const juce::StringArray& chopperDivisions()
{
    static const juce::StringArray list = [] {
        auto l = delayDivisions();
        // "FREE" lands at index 16, the value of chopperFreeIndex.
        l.add ("FREE");
        return l;
    }();
    return list;
}

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

void addFloat (Layout& layout, const char* id, const char* name, float start, float end, float interval, float skew,
               float def)
{
    // Every ParameterID carries version 1. A skew below 1 gives more of the control's travel to
    // the low end of the range, as for the cutoffs at 0.3.
    layout.add (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { id, 1 }, name, juce::NormalisableRange<float> (start, end, interval, skew), def));
}

void addBool (Layout& layout, const char* id, const char* name, bool def)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, def));
}

void addChoice (Layout& layout, const char* id, const char* name, const juce::StringArray& choices, int def)
{
    // The default is an index into choices.
    layout.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, name, choices, def));
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout Params::createParameterLayout()
{
    // The lists are built in this order on the first call.
    const auto& notes = noteDivisions();
    const auto& delays = delayDivisions();
    const auto& chops = chopperDivisions();

    Layout layout;
    using namespace ParamID;

    addFloat (layout, isoLowGain, "Isolator Low", -24.0f, 12.0f, 0.1f, 1.0f, 0.0f);
    addFloat (layout, isoMidGain, "Isolator Mid", -24.0f, 12.0f, 0.1f, 1.0f, 0.0f);
    addFloat (layout, isoHighGain, "Isolator High", -24.0f, 12.0f, 0.1f, 1.0f, 0.0f);
    addBool (layout, isoBypass, "EQ Bypass", false);

    // The high cut defaults fully open at 20 kHz and the low cut at 20 Hz, so a fresh filter
    // passes the whole range.
    addFloat (layout, filterCutoff, "Filter High Cut", 20.0f, 20000.0f, 1.0f, 0.3f, 20000.0f);
    addFloat (layout, filterLowCut, "Filter Low Cut", 20.0f, 20000.0f, 1.0f, 0.3f, 20.0f);
    addFloat (layout, filterReso, "Filter Resonance", 0.1f, 10.0f, 0.01f, 0.4f, 0.7f);
    addChoice (layout, filterSlope, "Filter Slope", { "12 dB/oct", "24 dB/oct" }, 0);
    // Kept in the layout so that old states and automation still find it; migrateLegacyState reads
    // it to derive the low cut.
    addChoice (layout, filterType, "Legacy Filter Type", { "Low Pass", "High Pass" }, 0);
    addBool (layout, filterBypass, "Filter Bypass", false);

    // Index 10 of delayDivisions, "1/8 D".
    addChoice (layout, delayTimeDiv, "Delay Time", delays, 10);
    addFloat (layout, delayFeedback, "Delay Feedback", 0.0f, 0.95f, 0.01f, 1.0f, 0.3f);
    addFloat (layout, delayMix, "Delay Mix", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f);
    addFloat (layout, delayTone, "Delay Tone", 0.0f, 1.0f, 0.01f, 1.0f, 0.75f);
    addBool (layout, delayPingPong, "Delay Ping Pong", false);
    addChoice (layout, delayCharacter, "Delay Character", { "Clean", "Tape", "Lo-Fi" }, 0);
    addBool (layout, delayBypass, "Delay Bypass", false);

    addFloat (layout, reverbSize, "Reverb Size", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f);
    addFloat (layout, reverbMix, "Reverb Mix", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f);
    addFloat (layout, reverbDecay, "Reverb Decay", 0.4f, 20.0f, 0.01f, 0.35f, 3.2f);
    addChoice (layout, reverbMode, "Reverb Mode", { "Plate", "Room", "Hall" }, 2);
    addChoice (layout, reverbColour, "Reverb Colour", { "Modern", "Vintage", "Dark" }, 1);
    addBool (layout, reverbBypass, "Reverb Bypass", false);

    // Index 3 is "1/8". Because free mode is on by default, a fresh chopper runs at the free rate
    // of 4 Hz.
    addChoice (layout, gateRateDiv, "Chopper Rate", chops, 3);
    addFloat (layout, gateDepth, "Chopper Depth", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f);
    addFloat (layout, gateMix, "Chopper Mix", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f);
    addChoice (layout, gateWaveform, "Chopper Waveform", { "Sine", "Triangle", "Square" }, 2);
    addBool (layout, gateStereo, "Chopper Stereo", false);
    addFloat (layout, gateFreeRate, "Chopper Free Rate", 0.05f, 30.0f, 0.01f, 0.35f, 4.0f);
    addBool (layout, gateFreeMode, "Chopper Free Mode", true);
    addBool (layout, gateSpeedMixLink, "Chopper Speed Mix Link", false);
    addBool (layout, gateBypass, "Chopper Bypass", false);

    // Uses only the plain notes, so the roll length is never dotted or triplet; index 3 is 1/8.
    addChoice (layout, rollLengthDiv, "Roll Length", notes, 3);
    addBool (layout, rollActive, "Roll Active", false);
    addBool (layout, rollPitchMode, "Roll Pitch Mode", true);
    addFloat (layout, rollPitch, "Roll Pitch", 0.0f, 1.0f, 0.001f, 1.0f, 0.0f);
    addBool (layout, rollReverse, "Roll Reverse", true);
    addBool (layout, rollBypass, "XYPAD Bypass", false);

    addFloat (layout, bpm, "BPM", 40.0f, 240.0f, 0.1f, 1.0f, 120.0f);
    addFloat (layout, masterMix, "Master Dry Wet", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f);

    addBool (layout, tapeStopActive, "Tape Stop", false);
    addFloat (layout, tapeStopTime, "Tape Stop Time", 0.08f, 4.0f, 0.01f, 0.45f, 0.75f);
    addFloat (layout, tapeStartTime, "Tape Start Time", 0.04f, 2.0f, 0.01f, 0.45f, 0.3f);
    addBool (layout, tapeMasterBypass, "Tape and Master Bypass", false);

    return layout;
}

void Params::migrateLegacyState (juce::ValueTree& state)
{
    // An invalid tree is returned untouched.
    if (! state.isValid())
        return;

    const juce::Identifier idProperty { "id" }, valueProperty { "value" };
    const auto child = [&] (const char* id) { return state.getChildWithProperty (idProperty, id); };
    const auto valueOf = [&] (const juce::ValueTree& c, double fallback) {
        // Reads the child's value as a double, or the fallback when it has none.
        return static_cast<float> (static_cast<double> (c.getProperty (valueProperty, fallback)));
    };
    const auto addIfMissing = [&] (const char* id, float value) {
        if (child (id).isValid())
            return;

        // A new child takes the type of the tree's existing children, or "PARAM" when the tree has
        // none.
        juce::ValueTree added (state.getNumChildren() > 0 ? state.getChild (0).getType() : juce::Identifier ("PARAM"));
        added.setProperty (idProperty, id, nullptr);
        added.setProperty (valueProperty, static_cast<double> (value), nullptr);
        state.appendChild (added, nullptr);
    };

    using namespace ParamID;

    // Older states had one cutoff with a low/high-pass switch; a high-pass becomes the low cut.
    if (! child (filterLowCut).isValid())
    {
        auto cutoff = child (filterCutoff);
        const auto type = child (filterType);
        // With no stored cutoff, the legacy cut counts as fully open.
        const auto legacyCut = cutoff.isValid() ? valueOf (cutoff, 20000.0) : 20000.0f;
        const auto isHighPass = type.isValid() && valueOf (type, 0.0) > 0.5f;

        addIfMissing (filterLowCut, isHighPass ? legacyCut : 20.0f);
        // Example: a high-pass at 800 Hz becomes a low cut of 800 Hz with the high cut reset to 20
        // kHz. A low-pass keeps its cutoff as the high cut and gets a 20 Hz low cut.
        if (isHighPass && cutoff.isValid())
            cutoff.setProperty (valueProperty, 20000.0, nullptr);
    }

    // "gateMix" comes in as fully chopped: that is how states without it sounded.
    addIfMissing (filterSlope, 0.0f);
    addIfMissing (gateMix, 1.0f);
    addIfMissing (gateWaveform, 2.0f);
    addIfMissing (gateStereo, 0.0f);
    addIfMissing (gateFreeRate, 4.0f);
    addIfMissing (gateSpeedMixLink, 0.0f);
    addIfMissing (isoBypass, 0.0f);
    addIfMissing (filterBypass, 0.0f);
    addIfMissing (delayBypass, 0.0f);
    addIfMissing (reverbBypass, 0.0f);
    addIfMissing (gateBypass, 0.0f);
    addIfMissing (rollBypass, 0.0f);
    addIfMissing (masterMix, 1.0f);
    addIfMissing (tapeStopActive, 0.0f);
    addIfMissing (tapeStopTime, 0.75f);
    addIfMissing (tapeStartTime, 0.3f);
    addIfMissing (tapeMasterBypass, 0.0f);

    // A "FREE" rate used to live in the division list; it is now the free-mode switch. The switch
    // is forced on even when present, or a free-running chopper would come back synced.
    auto rate = child (gateRateDiv);
    // Any index from 16 up counts as the old "FREE" entry.
    const auto isFree = rate.isValid() && valueOf (rate, 3.0) >= static_cast<float> (chopperFreeIndex);
    // Added before the forcing below, so the child looked up there always exists.
    addIfMissing (gateFreeMode, isFree ? 1.0f : 0.0f);
    if (isFree)
    {
        child (gateFreeMode).setProperty (valueProperty, 1.0, nullptr);
        // The rate goes back to index 3, "1/8", the layout's default, so the stored index lies
        // inside the note divisions again.
        rate.setProperty (valueProperty, 3.0, nullptr);
    }

    if (! state.hasProperty (moduleOrderPropertyId))
        state.setProperty (moduleOrderPropertyId, moduleOrderToString (defaultModuleOrder), nullptr);

    // Stamped on every call, whatever version the tree carried before.
    state.setProperty ("tarvelStateVersion", 6, nullptr);
}
