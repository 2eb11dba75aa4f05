#include "PluginProcessor.h"

#include "PluginEditor.h"

namespace
{
const juce::Identifier moduleOrderProperty { moduleOrderPropertyId };
// The parameter state's type, and the root tag of its XML. Known here, so that a restore on the
// host's thread does not read the live tree outside the parameter state's lock.
const juce::Identifier stateType { "PARAMETERS" };

// A parameter the loaded tree has no child for keeps its current value. Left alone, the parameter
// state would append an empty child for it and reset the parameter to its default; so the child
// is added here, holding the value to keep.
void addChildrenForMissingParameters (juce::ValueTree& tree, juce::AudioProcessorValueTreeState& apvts)
{
    for (auto* parameter : apvts.processor.getParameters())
    {
        const auto& id = dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID;
        if (tree.getChildWithProperty ("id", id).isValid())
            continue;

        juce::ValueTree child ("PARAM");
        child.setProperty ("id", id, nullptr);
        child.setProperty ("value", static_cast<double> (apvts.getRawParameterValue (id)->load()), nullptr);
        tree.appendChild (child, nullptr);
    }
}

// Reads the order a state tree carries and writes it back in its normalised text form.
ModuleOrder normaliseModuleOrder (juce::ValueTree& tree)
{
    const auto order = moduleOrderFromString (
        tree.getProperty (moduleOrderProperty, moduleOrderToString (defaultModuleOrder)).toString());
    tree.setProperty (moduleOrderProperty, moduleOrderToString (order), nullptr);
    return order;
}
} // namespace

TarvelAudioProcessor::TarvelAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, stateType, Params::createParameterLayout()),
      presetManager (apvts, hostStateRestores)
{
    syncModuleOrderFromState();
}

juce::AudioProcessorEditor* TarvelAudioProcessor::createEditor()
{
    return new TarvelAudioProcessorEditor (*this);
}

bool TarvelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

float TarvelAudioProcessor::noteDivisionToSeconds (int divisionIndex, float bpm) noexcept
{
    static constexpr float beatMultipliers[16] { 4.0f,   2.0f,        1.0f,    0.5f,        0.25f, 0.125f,
                                                 3.0f,   4.0f / 3.0f, 1.5f,    2.0f / 3.0f, 0.75f, 1.0f / 3.0f,
                                                 0.375f, 1.0f / 6.0f, 0.1875f, 1.0f / 12.0f };
    const float secondsPerBeat = 60.0f / bpm;
    return beatMultipliers[juce::jlimit (0, 15, divisionIndex)] * secondsPerBeat;
}

void TarvelAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto numChannels = getTotalNumOutputChannels();
    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) juce::jmax (0, samplesPerBlock),
                                        (juce::uint32) numChannels };

    isolator.prepare (spec);
    filter.prepare (spec);
    delay.prepare (spec);
    reverb.prepare (spec);
    gate.prepare (sampleRate);
    roll.prepare (sampleRate, numChannels);
    tapeStop.prepare (sampleRate, numChannels);

    preparedBlockSize = juce::jmax (0, samplesPerBlock);
    dryBuffer.setSize (numChannels, preparedBlockSize, false, false, true);
    scratchBuffer.setSize (numChannels, preparedBlockSize, false, false, true);

    const auto rampSteps = (int) std::floor (0.01 * sampleRate);
    const auto setGain = [rampSteps] (StageGain& gain, const std::atomic<float>& bypass) {
        gain.reset (rampSteps);
        gain.setCurrentAndTargetValue (ParameterValues::isOn (bypass) ? 0.0f : 1.0f);
    };
    setGain (rollEnableGain, params.rollBypass);
    setGain (isolatorEnableGain, params.isoBypass);
    setGain (filterEnableGain, params.filterBypass);
    setGain (delayEnableGain, params.delayBypass);
    setGain (reverbEnableGain, params.reverbBypass);
    setGain (chopEnableGain, params.gateBypass);
    setGain (tapeMasterEnableGain, params.tapeMasterBypass);
}

void TarvelAudioProcessor::releaseResources()
{
    isolator.reset();
    filter.reset();
    delay.reset();
    reverb.reset();
    gate.reset();
    roll.reset();
    tapeStop.reset();
    dryBuffer.clear();
    scratchBuffer.clear();
}

void TarvelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    // Not prepared yet: nothing is sized, so the audio passes through.
    if (preparedBlockSize <= 0)
        return;

    // A host may send more samples than it announced. Such a block is processed as consecutive
    // sub-blocks of the announced size, so it gets the same crossfades and master mix as any other.
    const int total = buffer.getNumSamples();
    if (total <= preparedBlockSize)
    {
        processChunk (buffer);
        return;
    }

    for (int start = 0; start < total; start += preparedBlockSize)
    {
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                        juce::jmin (preparedBlockSize, total - start));
        processChunk (chunk);
    }
}

float TarvelAudioProcessor::currentTempo()
{
    if (auto* host = getPlayHead())
        if (const auto position = host->getPosition())
            if (const auto hostBpm = position->getBpm())
            {
                // A tempo that is positive as a double may still be 0 or infinite as a float.
                const auto tempo = (float) *hostBpm;
                if (std::isfinite (tempo) && tempo > 0.0f)
                    return tempo;
            }

    return params.bpm.load();
}

void TarvelAudioProcessor::pushParameters (float bpm)
{
    using P = ParameterValues;

    isolator.lowGainDb = params.isoLowGain.load();
    isolator.midGainDb = params.isoMidGain.load();
    isolator.highGainDb = params.isoHighGain.load();

    filter.lowCutHz = params.filterLowCut.load();
    filter.highCutHz = params.filterCutoff.load();
    filter.resonance = params.filterReso.load();
    filter.slope = P::isOn (params.filterSlope) ? 1 : 0;

    delay.delaySeconds = noteDivisionToSeconds (P::index (params.delayTimeDiv), bpm);
    delay.feedback = params.delayFeedback.load();
    delay.mix = params.delayMix.load();
    delay.tone = params.delayTone.load();
    delay.pingPong = P::isOn (params.delayPingPong);
    delay.character = P::index (params.delayCharacter);

    reverb.size = params.reverbSize.load();
    reverb.mix = params.reverbMix.load();
    reverb.decaySeconds = params.reverbDecay.load();
    reverb.mode = P::index (params.reverbMode);
    reverb.colour = P::index (params.reverbColour);

    const int rateIndex = P::index (params.gateRateDiv);
    if (P::isOn (params.gateFreeMode) || rateIndex >= chopperFreeIndex)
        gate.rateHz = params.gateFreeRate.load();
    else
        gate.rateHz = 1.0f / noteDivisionToSeconds (juce::jmax (rateIndex, 0), bpm);
    gate.depth = params.gateDepth.load();
    gate.mix = params.gateMix.load();
    gate.waveform = P::index (params.gateWaveform);
    gate.stereo = P::isOn (params.gateStereo);

    roll.lengthSeconds = noteDivisionToSeconds (P::index (params.rollLengthDiv), bpm);
    roll.active = ! P::isOn (params.rollBypass) && P::isOn (params.rollActive);
    roll.pitchMode = P::isOn (params.rollPitchMode);
    const float pitch = params.rollPitch.load();
    roll.speed = P::isOn (params.rollReverse) ? 1.0f / (1.0f + pitch) : 1.0f + pitch;
    roll.reverse = P::isOn (params.rollReverse);

    tapeStop.stopActive = ! P::isOn (params.tapeMasterBypass) && P::isOn (params.tapeStopActive);
    tapeStop.stopTime = params.tapeStopTime.load();
    tapeStop.startTime = params.tapeStartTime.load();
}

void TarvelAudioProcessor::processModule (ModuleId id, juce::AudioBuffer<float>& block)
{
    using P = ParameterValues;
    const auto run = [&] (auto& module, StageGain& gain, const std::atomic<float>& bypass) {
        processStage (block, scratchBuffer, gain, P::isOn (bypass), [&module] (auto& b) { module.process (b); });
    };

    switch (id)
    {
        case ModuleId::Isolator: run (isolator, isolatorEnableGain, params.isoBypass); break;
        case ModuleId::Filter: run (filter, filterEnableGain, params.filterBypass); break;
        case ModuleId::Delay: run (delay, delayEnableGain, params.delayBypass); break;
        case ModuleId::Reverb: run (reverb, reverbEnableGain, params.reverbBypass); break;
        case ModuleId::Chop: run (gate, chopEnableGain, params.gateBypass); break;
    }
}

void TarvelAudioProcessor::processChunk (juce::AudioBuffer<float>& block)
{
    using P = ParameterValues;
    const int numChannels = block.getNumChannels();
    const int numSamples = block.getNumSamples();

    pushParameters (currentTempo());

    const float mix = params.masterMix.load();
    const bool dryCaptured = mix < 0.99999f && numChannels <= dryBuffer.getNumChannels();
    if (dryCaptured)
        for (int ch = 0; ch < numChannels; ++ch)
            dryBuffer.copyFrom (ch, 0, block, ch, 0, numSamples);

    processStage (block, scratchBuffer, rollEnableGain, P::isOn (params.rollBypass),
                  [this] (auto& b) { roll.process (b); });

    for (auto id : unpackModuleOrder (packedModuleOrder.load (std::memory_order_acquire)))
        processModule (id, block);

    processStage (block, scratchBuffer, tapeMasterEnableGain, P::isOn (params.tapeMasterBypass), [&] (auto& b) {
        tapeStop.process (b);
        if (dryCaptured)
            for (int ch = 0; ch < numChannels; ++ch)
            {
                auto* out = b.getWritePointer (ch);
                const auto* dry = dryBuffer.getReadPointer (ch);
                for (int i = 0; i < numSamples; ++i)
                    out[i] = dry[i] * (1.0f - mix) + out[i] * mix;
            }
    });
}

void TarvelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    state.setProperty (moduleOrderProperty, moduleOrderToString (getModuleOrder()), nullptr);

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TarvelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (const auto xml = getXmlFromBinary (data, sizeInBytes))
        if (restoreState (*xml))
            ++hostStateRestores;
}

bool TarvelAudioProcessor::restoreState (const juce::XmlElement& xml)
{
    if (! xml.getTagName().equalsIgnoreCase (stateType.toString()))
        return false;

    // Under the state's own type, so a tag in other letter case is not saved back that way.
    juce::ValueTree tree (stateType);
    tree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (xml), nullptr);
    Params::migrateLegacyState (tree);
    addChildrenForMissingParameters (tree, apvts);
    // The order is settled in the tree before it goes live, so that a restore writes the live state
    // only under the parameter state's lock: a host may restore on a thread of its own while a
    // preset is saved.
    const auto order = normaliseModuleOrder (tree);
    apvts.replaceState (tree);
    packedModuleOrder.store (packModuleOrder (order), std::memory_order_release);
    return true;
}

bool TarvelAudioProcessor::loadPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto xml = juce::parseXML (file);
    return xml != nullptr && restoreState (*xml);
}

bool TarvelAudioProcessor::loadPreset (const PresetFile& preset)
{
    // Before the load: a restore that came in between is counted after this.
    const auto restoresBefore = hostStateRestores.load();
    if (! loadPresetFile (preset.file))
        return false;

    presetManager.setCurrentPreset (preset, restoresBefore);
    return true;
}

ModuleOrder TarvelAudioProcessor::getModuleOrder() const noexcept
{
    return unpackModuleOrder (packedModuleOrder.load (std::memory_order_acquire));
}

void TarvelAudioProcessor::setModuleOrder (const ModuleOrder& order)
{
    const auto safe = unpackModuleOrder (packModuleOrder (order));
    packedModuleOrder.store (packModuleOrder (safe), std::memory_order_release);
    apvts.state.setProperty (moduleOrderProperty, moduleOrderToString (safe), nullptr);
}

void TarvelAudioProcessor::syncModuleOrderFromState()
{
    packedModuleOrder.store (packModuleOrder (normaliseModuleOrder (apvts.state)), std::memory_order_release);
}

// The VST3 client's entry point for new instances.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarvelAudioProcessor();
}
