// The chopper card's Speed and Mix knobs, which the editor drives by hand rather than through
// attachments: Speed stands for the free rate or the synced division by the chopper's mode, and
// LINK moves the two knobs together, by the same amount of travel. Also the writes these knobs
// make, whose gesture a drag keeps open.

#include "PluginEditor.h"

#include <algorithm>

#include "ParameterAccess.h"
#include "ValueText.h"

namespace
{
// The parameter the Speed knob stands for in the FREE or the SYNC mode.
const char* speedParameterId (bool freeMode)
{
    return freeMode ? ParamID::gateFreeRate : ParamID::gateRateDiv;
}

// Shows a value without telling anyone: the parameter it came from already holds it.
void setSilently (juce::Slider& slider, double value)
{
    slider.setValue (value, juce::dontSendNotification);
    slider.updateText();
}
} // namespace

void TarvelAudioProcessorEditor::updateChopperSpeedControl (bool force)
{
    const auto free = isOn (ParamID::gateFreeMode);
    const auto rangeChanged = force || lastChopperFreeMode != (free ? 1 : 0);
    auto& speed = knobs[speedKnob]->slider;

    {
        const juce::ScopedValueSetter<bool> updating (chopperUpdating, true);
        if (rangeChanged)
        {
            if (free)
            {
                speed.setNormalisableRange ({ 0.05, 30.0, 0.01, 1.0 });
                speed.setNumDecimalPlacesToDisplay (2);
                speed.textFromValueFunction = valueText::hzTextFromValue;
                speed.valueFromTextFunction = valueText::hzValueFromText;
            }
            else
            {
                speed.setNormalisableRange ({ 0.0, 15.0, 1.0, 1.0 });
                speed.setNumDecimalPlacesToDisplay (0);
                speed.textFromValueFunction = valueText::divisionTextFromValue;
                speed.valueFromTextFunction = valueText::divisionValueFromText;
            }
            // A double-click returns to the default of the parameter the knob now stands for.
            auto* parameter = audioProcessor.apvts.getParameter (speedParameterId (free));
            speed.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
            lastChopperFreeMode = free ? 1 : 0;
        }
        setSilently (speed, raw (speedParameterId (free)));
    }

    chopperModeButton.setButtonText (free ? "FREE" : "SYNC");

    if (rangeChanged && isOn (ParamID::gateSpeedMixLink))
        takeLinkAnchors();
}

void TarvelAudioProcessorEditor::updateChopperMixAndLink()
{
    {
        const juce::ScopedValueSetter<bool> updating (linkUpdating, true);
        setSilently (knobs[chopMixKnob]->slider, raw (ParamID::gateMix));
    }

    const auto link = isOn (ParamID::gateSpeedMixLink);
    chopperLinkButton.setToggleState (link, juce::dontSendNotification);
    if (link && ! wasLinked)
        takeLinkAnchors();
    wasLinked = link;
}

void TarvelAudioProcessorEditor::onSpeedChanged()
{
    if (chopperUpdating || linkUpdating)
        return;

    auto& speed = knobs[speedKnob]->slider;
    const auto free = isOn (ParamID::gateFreeMode);
    writeParameter (speedParameterId (free), (float) speed.getValue());

    if (isOn (ParamID::gateSpeedMixLink))
    {
        const auto mix = juce::jlimit (
            0.0, 1.0, speed.valueToProportionOfLength (speed.getValue()) + linkMixAnchor - linkSpeedAnchor);
        writeParameter (ParamID::gateMix, (float) mix, true);
        const juce::ScopedValueSetter<bool> updating (linkUpdating, true);
        setSilently (knobs[chopMixKnob]->slider, mix);
    }
}

void TarvelAudioProcessorEditor::onChopMixChanged()
{
    if (linkUpdating)
        return;

    auto& mixKnob = knobs[chopMixKnob]->slider;
    const auto mix = (float) mixKnob.getValue();
    writeParameter (ParamID::gateMix, mix);

    if (isOn (ParamID::gateSpeedMixLink))
    {
        auto& speed = knobs[speedKnob]->slider;
        const auto position =
            juce::jlimit (0.0, 1.0, mixKnob.valueToProportionOfLength (mix) + linkSpeedAnchor - linkMixAnchor);
        // Not snapped here: in SYNC the parameter and the knob each snap to a whole division.
        const auto value = speed.proportionOfLengthToValue (position);
        const auto free = isOn (ParamID::gateFreeMode);
        writeParameter (speedParameterId (free), (float) value);
        const juce::ScopedValueSetter<bool> updating (linkUpdating, true);
        setSilently (speed, value);
    }
}

void TarvelAudioProcessorEditor::onLinkClicked()
{
    const auto on = chopperLinkButton.getToggleState();
    writeParameter (ParamID::gateSpeedMixLink, on ? 1.0f : 0.0f, true);
    if (on)
        takeLinkAnchors();
    wasLinked = on;
}

void TarvelAudioProcessorEditor::takeLinkAnchors()
{
    auto& speed = knobs[speedKnob]->slider;
    auto& mix = knobs[chopMixKnob]->slider;
    linkSpeedAnchor = speed.valueToProportionOfLength (speed.getValue());
    linkMixAnchor = mix.valueToProportionOfLength (mix.getValue());
}

void TarvelAudioProcessorEditor::writeParameter (const char* parameterId, float value, bool isNormalised)
{
    auto* parameter = audioProcessor.apvts.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    const auto normalised = isNormalised ? value : parameter->convertTo0to1 (value);
    if (! handDrivenKnobDragging)
    {
        parameterAccess::setAsOneGesture (*parameter, normalised);
        return;
    }

    if (std::find (parametersInDragGesture.begin(), parametersInDragGesture.end(), parameter)
        == parametersInDragGesture.end())
    {
        parametersInDragGesture.push_back (parameter);
        parameter->beginChangeGesture();
    }
    parameter->setValueNotifyingHost (normalised);
}

void TarvelAudioProcessorEditor::endHandDrivenKnobDrag()
{
    for (auto* parameter : parametersInDragGesture)
        parameter->endChangeGesture();
    parametersInDragGesture.clear();
    handDrivenKnobDragging = false;
}
