#pragma once

#include <array>
#include <cstdint>
#include <juce_core/juce_core.h>

// The five reorderable modules, by their stable values (stored packed in 3-bit slots).
enum class ModuleId : std::uint8_t
{
    Isolator = 0,
    Filter = 1,
    Delay = 2,
    Reverb = 3,
    Chop = 4
};

inline constexpr int numReorderableModules = 5;

// Entry i runs in slot i; slot 0 runs first.
using ModuleOrder = std::array<ModuleId, numReorderableModules>;

inline constexpr ModuleOrder defaultModuleOrder { ModuleId::Isolator, ModuleId::Chop, ModuleId::Delay, ModuleId::Reverb,
                                                  ModuleId::Filter };

// The state-tree property that carries the order in its text form.
inline constexpr const char* moduleOrderPropertyId = "moduleOrder";

// The text key of a module: "isolator", "filter", "delay", "reverb" or "chop"; empty for a value
// that names no module.
const char* moduleKey (ModuleId id) noexcept;

// Slot i in bits 3i..3i+2. Only the low three bits of each entry count.
std::uint16_t packModuleOrder (const ModuleOrder& order) noexcept;

// The one decoding rule: any slot above 4, or a repeated module, gives the default order.
// Bit 15 is ignored.
ModuleOrder unpackModuleOrder (std::uint16_t packed) noexcept;

// The keys in slot order joined by ",". Callers pass unpacked or sanitised orders.
juce::String moduleOrderToString (const ModuleOrder& order);

// The order with the module in slot `from` taken out and put back in at slot `to`; the modules
// between move up or down one slot. Slots outside 0..4 give the order unchanged.
ModuleOrder moveModule (const ModuleOrder& order, int from, int to) noexcept;

// Parses a text form; anything but five distinct keys (trimmed, any case) gives the default order.
ModuleOrder moduleOrderFromString (const juce::String& text);
