/*
 * Listens to every parameter of one processor and appends one event for each value notification
 * and each gesture begin or end, tagged with the parameter's ID. Tests can then compare the exact
 * sequence a host would see. The constructor attaches the recorder and the destructor detaches it,
 * both on the same list of parameters taken once from the processor.
 */
#include "ParameterRecorder.h"

namespace test
{
ParameterRecorder::ParameterRecorder (juce::AudioProcessorValueTreeState& state)
    : parameters (state.processor.getParameters())
{
    for (auto* parameter : parameters)
        parameter->addListener (this);
}

ParameterRecorder::~ParameterRecorder()
{
    for (auto* parameter : parameters)
        parameter->removeListener (this);
}

std::vector<ParameterRecorder::Event> ParameterRecorder::eventsOf (const juce::String& id) const
{
    std::vector<Event> result;
    for (const auto& event : recorded)
        if (event.id == id)
            result.push_back (event);
    return result;
}

std::vector<float> ParameterRecorder::valuesOf (const juce::String& id) const
{
    std::vector<float> result;
    for (const auto& event : recorded)
        if (event.id == id && event.kind == Event::Kind::value)
            result.push_back (event.value);
    return result;
}

void ParameterRecorder::parameterValueChanged (int parameterIndex, float newValue)
{
    recorded.push_back (valueOf (idOf (parameterIndex), newValue));
}

void ParameterRecorder::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    const auto id = idOf (parameterIndex);
    recorded.push_back (gestureIsStarting ? begin (id) : end (id));
}

juce::String ParameterRecorder::idOf (int parameterIndex) const
{
    // A parameter without a string ID is named by its index instead, e.g. "7" for index 7.
    if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[parameterIndex]))
        return withId->paramID;
    return juce::String (parameterIndex);
}

void PrintTo (const ParameterRecorder::Event& event, std::ostream* os)
{
    using Kind = ParameterRecorder::Event::Kind;
    // Only value events print a number, so a failure reads as "begin", "end" or "value" plus the
    // ID, and " = " with the value for the last kind.
    const char* kind = event.kind == Kind::value ? "value" : event.kind == Kind::gestureBegin ? "begin" : "end";
    *os << kind << " " << event.id << (event.kind == Kind::value ? " = " + juce::String (event.value) : "");
}
} // namespace test
