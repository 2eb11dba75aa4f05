/*
 * Checks the fixed answers the processor gives a host and the one bus layout it accepts: stereo in
 * and stereo out.
 */
#include <gtest/gtest.h>

#include "PluginProcessor.h"

using Set = juce::AudioChannelSet;

TEST (ProcessorFrame, FixedAnswers)
{
    TarvelAudioProcessor p;
    EXPECT_EQ (p.getName(), "Tarvel");
    // A fixed tail of 24 seconds, with no latency reported.
    EXPECT_EQ (p.getTailLengthSeconds(), 24.0);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    // A single program, index 0, with an empty name.
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "");
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
}

TEST (ProcessorFrame, OnlyStereoInAndOutIsSupported)
{
    struct Case
    {
        const char* what;
        Set in, out;
        bool supported;
    };
    const Case cases[] {
        { "stereo in, stereo out", Set::stereo(), Set::stereo(), true },
        { "mono in, stereo out", Set::mono(), Set::stereo(), false },
        { "stereo in, mono out", Set::stereo(), Set::mono(), false },
        { "5.1 in and out", Set::create5point1(), Set::create5point1(), false },
        { "no input bus", Set::disabled(), Set::stereo(), false },
        { "no output bus", Set::stereo(), Set::disabled(), false },
    };

    TarvelAudioProcessor p;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        // Any layout other than stereo on both sides is refused, including a bus that is present
        // but disabled.
        EXPECT_EQ (p.isBusesLayoutSupported (layout), c.supported);
    }

    juce::AudioProcessor::BusesLayout noInputBus;
    noInputBus.outputBuses.add (Set::stereo());
    // A layout with no entry at all in its input bus list is refused too, not only one whose input
    // bus is disabled.
    EXPECT_FALSE (p.isBusesLayoutSupported (noInputBus));
}
