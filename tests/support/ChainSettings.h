#pragma once

#include <utility>

#include "PluginProcessor.h"

// Header-only, so the benchmark can share it without linking the test support library.
namespace test
{
// Sets a parameter to a value in its own units (dB, Hz, a choice index, 0/1), as a host would.
inline void setParameter (TarvelAudioProcessor& processor, const char* id, float value)
{
    auto* param = processor.apvts.getParameter (id);
    jassert (param != nullptr);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

// Every stage at work: each module audible with settings off its defaults, the roll rolling at a
// raised pitch that climbs a semitone a pass, the tape stopping, the master mix mostly wet.
inline void engageEveryStage (TarvelAudioProcessor& processor)
{
    const std::pair<const char*, float> settings[] {
        { ParamID::isoLowGain, -6.0f },     { ParamID::isoHighGain, 3.0f },    { ParamID::filterLowCut, 200.0f },
        { ParamID::filterCutoff, 4000.0f }, { ParamID::filterSlope, 1.0f },    { ParamID::delayMix, 0.5f },
        { ParamID::delayFeedback, 0.6f },   { ParamID::delayCharacter, 1.0f }, { ParamID::reverbMix, 0.5f },
        { ParamID::reverbMode, 2.0f },      { ParamID::gateMix, 1.0f },        { ParamID::rollActive, 1.0f },
        { ParamID::rollPitch, 0.3f },       { ParamID::rollPitchMode, 1.0f },  { ParamID::tapeStopActive, 1.0f },
        { ParamID::tapeStopTime, 4.0f },    { ParamID::masterMix, 0.8f },
    };
    for (const auto& [id, value] : settings)
        setParameter (processor, id, value);
}
} // namespace test
