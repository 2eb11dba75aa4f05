#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <ostream>
#include <vector>

namespace test
{
// Records, in order, what reaches the parameters of a processor: every value notified to the
// host and every change gesture's begin and end, as a host's edit controller would see them.
// Use it on the thread that writes the parameters.
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        enum class Kind
        {
            value,
            gestureBegin,
            gestureEnd
        };

        Kind kind;
        juce::String id;
        float value = 0.0f; // the normalised value notified; 0 for gesture events

        bool operator== (const Event& other) const
        {
            return kind == other.kind && id == other.id && value == other.value;
        }
    };

    static Event valueOf (const juce::String& id, float normalisedValue)
    {
        return { Event::Kind::value, id, normalisedValue };
    }
    static Event begin (const juce::String& id) { return { Event::Kind::gestureBegin, id }; }
    static Event end (const juce::String& id) { return { Event::Kind::gestureEnd, id }; }

    // Listens to every parameter of the state's processor.
    explicit ParameterRecorder (juce::AudioProcessorValueTreeState& state);
    ~ParameterRecorder() override;

    const std::vector<Event>& events() const noexcept { return recorded; }
    // The events of one parameter, in order.
    std::vector<Event> eventsOf (const juce::String& id) const;
    // The values notified for one parameter, normalised, in order.
    std::vector<float> valuesOf (const juce::String& id) const;
    void clear() { recorded.clear(); }

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    juce::String idOf (int parameterIndex) const;

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::vector<Event> recorded;
};

void PrintTo (const ParameterRecorder::Event& event, std::ostream* os);
} // namespace test
