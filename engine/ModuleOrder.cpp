/*
 * Converts the chain's module order between its array form, a 15-bit packed word and
 * comma-separated text of keys, and reorders it by moving one module. Both decoders accept only a
 * permutation of the five modules and fall back to the default order on anything else, so every
 * order they return can be run as it is.
 */
#include "ModuleOrder.h"

#include <algorithm>

namespace
{
// Indexed by ModuleId value: moduleKey and moduleOrderFromString both rely on entry i naming
// module i.
constexpr const char* moduleKeys[numReorderableModules] { "isolator", "filter", "delay", "reverb", "chop" };
}

const char* moduleKey (ModuleId id) noexcept
{
    const auto index = static_cast<unsigned> (id);
    // The unsigned cast sends any value outside 0..4 to the empty key.
    return index < (unsigned) numReorderableModules ? moduleKeys[index] : "";
}

std::uint16_t packModuleOrder (const ModuleOrder& order) noexcept
{
    unsigned packed = 0;
    for (int slot = 0; slot < numReorderableModules; ++slot)
        packed |= (static_cast<unsigned> (order[(size_t) slot]) & 7u) << (3 * slot);
    return static_cast<std::uint16_t> (packed);
}

ModuleOrder unpackModuleOrder (std::uint16_t packed) noexcept
{
    ModuleOrder order {};
    bool seen[numReorderableModules] {};

    for (int slot = 0; slot < numReorderableModules; ++slot)
    {
        const auto v = (unsigned) (packed >> (3 * slot)) & 7u;
        // Five distinct values from 0..4 in five slots form a permutation, so checking range and
        // repeats is enough.
        if (v >= (unsigned) numReorderableModules || seen[v])
            return defaultModuleOrder;

        seen[v] = true;
        order[(size_t) slot] = static_cast<ModuleId> (v);
    }
    return order;
}

juce::String moduleOrderToString (const ModuleOrder& order)
{
    juce::StringArray keys;
    for (auto id : order)
        keys.add (moduleKey (id));
    return keys.joinIntoString (",");
}

ModuleOrder moduleOrderFromString (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ",", "");

    if (tokens.size() != numReorderableModules)
        return defaultModuleOrder;

    ModuleOrder order {};
    bool taken[numReorderableModules] {};

    for (int slot = 0; slot < numReorderableModules; ++slot)
    {
        const auto token = tokens[slot].trim().toLowerCase();
        int found = -1;
        for (int m = 0; m < numReorderableModules; ++m)
            if (token == moduleKeys[m])
                found = m;

        if (found < 0 || taken[found])
            return defaultModuleOrder;

        taken[found] = true;
        order[(size_t) slot] = static_cast<ModuleId> (found);
    }
    return order;
}

ModuleOrder moveModule (const ModuleOrder& order, int from, int to) noexcept
{
    const auto inRange = [] (int slot) { return slot >= 0 && slot < numReorderableModules; };
    if (! inRange (from) || ! inRange (to))
        return order;

    auto moved = order;
    const auto first = moved.begin();
    // Example: moving from 1 to 3 turns A,B,C,D,E into A,C,D,B,E; moving from 3 to 1 turns it into
    // A,D,B,C,E.
    if (from < to)
        std::rotate (first + from, first + from + 1, first + to + 1);
    else
        std::rotate (first + to, first + from, first + from + 1);
    return moved;
}
