#include "PluginProcessor.h"

namespace
{
const juce::Identifier moduleOrderProperty { moduleOrderPropertyId };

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
} // namespace

TarvelAudioProcessor::TarvelAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "PARAMETERS", Params::createParameterLayout()),
      presetManager (apvts)
{
    syncModuleOrderFromState();
}

juce::AudioProcessorEditor* TarvelAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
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
    juce::ignoreUnused (sampleRate, samplesPerBlock);
}

void TarvelAudioProcessor::releaseResources() {}

void TarvelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());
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
        restoreState (*xml);
}

bool TarvelAudioProcessor::restoreState (const juce::XmlElement& xml)
{
    if (! xml.getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        return false;

    // Under the state's own type, so a tag in other letter case is not saved back that way.
    juce::ValueTree tree (apvts.state.getType());
    tree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (xml), nullptr);
    Params::migrateLegacyState (tree);
    addChildrenForMissingParameters (tree, apvts);
    apvts.replaceState (tree);
    syncModuleOrderFromState();
    return true;
}

bool TarvelAudioProcessor::loadPresetFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return false;

    const auto xml = juce::parseXML (file);
    return xml != nullptr && restoreState (*xml);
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
    const auto text =
        apvts.state.getProperty (moduleOrderProperty, moduleOrderToString (defaultModuleOrder)).toString();
    const auto order = moduleOrderFromString (text);
    packedModuleOrder.store (packModuleOrder (order), std::memory_order_release);
    apvts.state.setProperty (moduleOrderProperty, moduleOrderToString (order), nullptr);
}

// The VST3 client's entry point for new instances.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarvelAudioProcessor();
}
