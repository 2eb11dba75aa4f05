/*
 * Runs audio through the built plug-in, loaded as a VST3 host would load it. Parameters are set by
 * their position in a local processor's layout. Then it checks a delay impulse's timing, and that
 * the host's bypass leaves samples untouched.
 */
#include <gtest/gtest.h>

#include "DspTestHelpers.h"
#include "HostedPlugin.h"
#include "PluginProcessor.h"

namespace
{
// Sets a hosted parameter to a value in its own units, by the position in the layout that a
// local processor gives it.
void setHosted (juce::AudioPluginInstance& plugin, const char* id, float value)
{
    TarvelAudioProcessor reference;
    const auto& ours = reference.getParameters();
    for (int i = 0; i < ours.size(); ++i)
        if (auto* p = dynamic_cast<juce::RangedAudioParameter*> (ours[i]); p->paramID == id)
        {
            // Relies on the hosted parameters sharing the local layout's order; the value is
            // converted to the 0..1 range the host side takes.
            plugin.getParameters()[i]->setValueNotifyingHost (p->convertTo0to1 (value));
            return;
        }
    FAIL() << id;
}

juce::AudioBuffer<float> processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float> audio)
{
    juce::MidiBuffer midi;
    // Blocks of 512 samples, the size given to prepareToPlay, all sharing one empty MIDI buffer.
    test::runInBlocks (audio, { 512 }, [&] (juce::AudioBuffer<float>& block) { plugin.processBlock (block, midi); });
    return audio;
}
} // namespace

TEST (AudioInHost, AnImpulseThroughTheDelayArrivesOneEighthNoteLater)
{
    auto plugin = test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    setHosted (*plugin, ParamID::delayTimeDiv, 3.0f); // 1/8 at the default 120 bpm: 0.25 s
    setHosted (*plugin, ParamID::delayFeedback, 0.0f);
    setHosted (*plugin, ParamID::delayMix, 1.0f);
    plugin->prepareToPlay (48000.0, 512);

    const auto out = processInBlocks (*plugin, test::makeImpulse (2, 16384));
    for (int ch = 0; ch < 2; ++ch)
    {
        // 0.25 s at 48 kHz is 12000 samples; with mix 1 and feedback 0 the single echo is the
        // peak.
        EXPECT_EQ (test::peakIndex (out, ch), 12000);
        EXPECT_NEAR (out.getSample (ch, 12000), 1.0f, 1e-3f);
        EXPECT_NEAR (out.getMagnitude (ch, 0, 11990), 0.0f, 1e-6f); // wet only: no dry impulse
    }
    plugin->releaseResources();
}

TEST (AudioInHost, TheHostsOwnBypassPassesAudioUnchanged)
{
    auto plugin = test::loadBuiltPlugin();
    ASSERT_NE (plugin, nullptr);
    setHosted (*plugin, ParamID::delayMix, 1.0f);
    setHosted (*plugin, ParamID::isoLowGain, -24.0f);
    // The delay and isolator settings above would change the signal, so identical output shows the
    // bypass skips them.
    plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
    plugin->prepareToPlay (48000.0, 512);

    juce::Random random (4);
    juce::AudioBuffer<float> input (2, 4096);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4096; ++i)
            input.setSample (ch, i, random.nextFloat() - 0.5f);

    EXPECT_TRUE (test::bitIdentical (processInBlocks (*plugin, input), input));
    plugin->releaseResources();
}
