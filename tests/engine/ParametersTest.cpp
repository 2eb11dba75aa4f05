/*
 * Checks the processor's parameter list against a hand-kept table of every parameter's id, name,
 * class, range and default, in list order. Row i is compared with `getParameters()[i]`, so adding,
 * removing or reordering a parameter means changing the table at the same index and both counts.
 * It also checks the note division lists that the choice parameters share, and
 * `noteDivisionToSeconds`, which turns a division index and a tempo into seconds.
 */
#include <gtest/gtest.h>

#include "PluginProcessor.h"

namespace
{
// The JUCE parameter class the row must cast to, which decides which fields of the row are
// checked.
enum class Kind
{
    Float,
    Bool,
    Choice
};

struct Row
{
    const char* id;
    const char* name;
    Kind kind;
    float start, end, interval, skew; // float parameters; choice: start is unused
    float defaultValue;               // float value, 0/1 for on/off, index for a choice
    juce::StringArray choices;
};

// The sixteen note divisions in index order, used for the delay time and as the first sixteen
// chopper rates.
const juce::StringArray sixteen { "1/1",   "1/2",   "1/4",   "1/8",   "1/16",   "1/32",   "1/2 D",  "1/2 T",
                                  "1/4 D", "1/4 T", "1/8 D", "1/8 T", "1/16 D", "1/16 T", "1/32 D", "1/32 T" };

// The chopper's list adds "FREE" at index 16, after the shared sixteen.
juce::StringArray withFree()
{
    auto l = sixteen;
    l.add ("FREE");
    return l;
}

const std::vector<Row>& table()
{
    // A function-local static, built once on first use and returned by reference.
    static const std::vector<Row> rows {
        { "isoLowGain", "Isolator Low", Kind::Float, -24, 12, 0.1f, 1, 0, {} },
        { "isoMidGain", "Isolator Mid", Kind::Float, -24, 12, 0.1f, 1, 0, {} },
        { "isoHighGain", "Isolator High", Kind::Float, -24, 12, 0.1f, 1, 0, {} },
        { "isoBypass", "EQ Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "filterCutoff", "Filter High Cut", Kind::Float, 20, 20000, 1, 0.3f, 20000, {} },
        { "filterLowCut", "Filter Low Cut", Kind::Float, 20, 20000, 1, 0.3f, 20, {} },
        { "filterReso", "Filter Resonance", Kind::Float, 0.1f, 10, 0.01f, 0.4f, 0.7f, {} },
        { "filterSlope", "Filter Slope", Kind::Choice, 0, 0, 0, 0, 0, { "12 dB/oct", "24 dB/oct" } },
        { "filterType", "Legacy Filter Type", Kind::Choice, 0, 0, 0, 0, 0, { "Low Pass", "High Pass" } },
        { "filterBypass", "Filter Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "delayTimeDiv", "Delay Time", Kind::Choice, 0, 0, 0, 0, 10, sixteen },
        { "delayFeedback", "Delay Feedback", Kind::Float, 0, 0.95f, 0.01f, 1, 0.3f, {} },
        { "delayMix", "Delay Mix", Kind::Float, 0, 1, 0.01f, 1, 0, {} },
        { "delayTone", "Delay Tone", Kind::Float, 0, 1, 0.01f, 1, 0.75f, {} },
        { "delayPingPong", "Delay Ping Pong", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "delayCharacter", "Delay Character", Kind::Choice, 0, 0, 0, 0, 0, { "Clean", "Tape", "Lo-Fi" } },
        { "delayBypass", "Delay Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "reverbSize", "Reverb Size", Kind::Float, 0, 1, 0.01f, 1, 0.5f, {} },
        { "reverbMix", "Reverb Mix", Kind::Float, 0, 1, 0.01f, 1, 0, {} },
        { "reverbDecay", "Reverb Decay", Kind::Float, 0.4f, 20, 0.01f, 0.35f, 3.2f, {} },
        { "reverbMode", "Reverb Mode", Kind::Choice, 0, 0, 0, 0, 2, { "Plate", "Room", "Hall" } },
        { "reverbColour", "Reverb Colour", Kind::Choice, 0, 0, 0, 0, 1, { "Modern", "Vintage", "Dark" } },
        { "reverbBypass", "Reverb Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "gateRateDiv", "Chopper Rate", Kind::Choice, 0, 0, 0, 0, 3, withFree() },
        { "gateDepth", "Chopper Depth", Kind::Float, 0, 1, 0.01f, 1, 1, {} },
        { "gateMix", "Chopper Mix", Kind::Float, 0, 1, 0.01f, 1, 0, {} },
        { "gateWaveform", "Chopper Waveform", Kind::Choice, 0, 0, 0, 0, 2, { "Sine", "Triangle", "Square" } },
        { "gateStereo", "Chopper Stereo", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "gateFreeRate", "Chopper Free Rate", Kind::Float, 0.05f, 30, 0.01f, 0.35f, 4, {} },
        { "gateFreeMode", "Chopper Free Mode", Kind::Bool, 0, 1, 1, 1, 1, {} },
        { "gateSpeedMixLink", "Chopper Speed Mix Link", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "gateBypass", "Chopper Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "rollLengthDiv", "Roll Length", Kind::Choice, 0, 0, 0, 0, 3, { "1/1", "1/2", "1/4", "1/8", "1/16", "1/32" } },
        { "rollActive", "Roll Active", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "rollPitchMode", "Roll Pitch Mode", Kind::Bool, 0, 1, 1, 1, 1, {} },
        { "rollPitch", "Roll Pitch", Kind::Float, 0, 1, 0.001f, 1, 0, {} },
        { "rollReverse", "Roll Reverse", Kind::Bool, 0, 1, 1, 1, 1, {} },
        { "rollBypass", "XYPAD Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "bpm", "BPM", Kind::Float, 40, 240, 0.1f, 1, 120, {} },
        { "masterMix", "Master Dry Wet", Kind::Float, 0, 1, 0.01f, 1, 1, {} },
        { "tapeStopActive", "Tape Stop", Kind::Bool, 0, 1, 1, 1, 0, {} },
        { "tapeStopTime", "Tape Stop Time", Kind::Float, 0.08f, 4, 0.01f, 0.45f, 0.75f, {} },
        { "tapeStartTime", "Tape Start Time", Kind::Float, 0.04f, 2, 0.01f, 0.45f, 0.3f, {} },
        { "tapeMasterBypass", "Tape and Master Bypass", Kind::Bool, 0, 1, 1, 1, 0, {} },
    };
    return rows;
}
} // namespace

TEST (ParameterLayout, FortyFourParametersInOrderWithTheirRangesAndDefaults)
{
    TarvelAudioProcessor processor;
    const auto& params = processor.getParameters();
    const auto& rows = table();
    // Both counts are asserted before the loop, so a parameter missing from either side fails here
    // instead of misaligning the rows.
    ASSERT_EQ (params.size(), 44);
    ASSERT_EQ (rows.size(), 44u);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.id);
        // Every parameter must be ranged to have a `paramID`. A null cast stops this row at once.
        auto* withId = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->paramID, row.id);
        // A length limit of 100 keeps the longest names from being cut short in the comparison.
        EXPECT_EQ (withId->getName (100), row.name);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_TRUE (withId->getLabel().isEmpty());
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_FALSE (withId->isMetaParameter());

        // The raw value the engine reads starts at the default.
        EXPECT_FLOAT_EQ (processor.apvts.getRawParameterValue (row.id)->load(), row.defaultValue);

        switch (row.kind)
        {
            case Kind::Float:
            {
                auto* p = dynamic_cast<juce::AudioParameterFloat*> (withId);
                ASSERT_NE (p, nullptr);
                // Interval and skew are checked along with the bounds, because they decide which
                // values the host can set.
                EXPECT_FLOAT_EQ (p->range.start, row.start);
                EXPECT_FLOAT_EQ (p->range.end, row.end);
                EXPECT_FLOAT_EQ (p->range.interval, row.interval);
                EXPECT_FLOAT_EQ (p->range.skew, row.skew);
                EXPECT_FALSE (p->range.symmetricSkew);
                EXPECT_FLOAT_EQ (p->get(), row.defaultValue);
                break;
            }
            case Kind::Bool:
            {
                auto* p = dynamic_cast<juce::AudioParameterBool*> (withId);
                ASSERT_NE (p, nullptr);
                // A bool's default is stored as 0 or 1 in the row, so anything above 0.5 means on.
                EXPECT_EQ (p->get(), row.defaultValue > 0.5f);
                break;
            }
            case Kind::Choice:
            {
                auto* p = dynamic_cast<juce::AudioParameterChoice*> (withId);
                ASSERT_NE (p, nullptr);
                EXPECT_EQ (p->choices, row.choices);
                EXPECT_EQ (p->getIndex(), (int) row.defaultValue);
                break;
            }
        }
    }
}

TEST (ParameterLayout, DivisionListsAreSharedAndInOrder)
{
    // Six roll lengths, sixteen delay divisions, and a chopper list whose `chopperFreeIndex` entry
    // is "FREE".
    EXPECT_EQ (noteDivisions().size(), 6);
    EXPECT_EQ (delayDivisions().size(), 16);
    EXPECT_EQ (chopperDivisions()[chopperFreeIndex], "FREE");
    // Equal addresses show that each call returns the same shared list, not a fresh copy.
    EXPECT_EQ (&noteDivisions(), &noteDivisions());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (chopperDivisions()[i], delayDivisions()[i]);
}

TEST (NoteDivisionToSeconds, BeatTableAtATempo)
{
    struct Case
    {
        int division;
        float bpm;
        float seconds;
    };
    // Seconds are beats times 60 / bpm. For example, 1/8 D is 0.75 beat, which gives 0.375 s at
    // 120 bpm. A 1/32 T is 1/12 beat, so at 60 bpm it lasts 1/12 s. An index below 0 uses entry 0,
    // and one above 15 uses entry 15.
    const Case cases[] {
        { 0, 120.0f, 2.0f },    // 1/1 = 4 beats
        { 3, 120.0f, 0.25f },   // 1/8
        { 10, 120.0f, 0.375f }, // 1/8 D, the delay's default
        { 10, 140.0f, 0.75f * (60.0f / 140.0f) },
        { 7, 60.0f, 4.0f / 3.0f },    // 1/2 T
        { 15, 120.0f, 0.5f / 12.0f }, // 1/32 T
        { -5, 120.0f, 2.0f },         // below the table: entry 0
        { 16, 120.0f, 0.5f / 12.0f }, // "FREE" and above: entry 15
        { 99, 60.0f, 1.0f / 12.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "division " << c.division << " at " << c.bpm);
        // This is a static function, so it is called without a processor instance.
        EXPECT_FLOAT_EQ (TarvelAudioProcessor::noteDivisionToSeconds (c.division, c.bpm), c.seconds);
    }
}
