/*
 * Tests how a module order moves between three forms: a five-slot `ModuleOrder` array, a 16-bit
 * packed word, and comma-separated text. It also tests how `TarvelAudioProcessor` keeps that order
 * in its state property. In every form, input that is malformed or repeats a module is rejected
 * whole and replaced by `defaultModuleOrder`. A valid input is never partly applied. The processor
 * tests set an order, edit or remove the property, and then call `syncModuleOrderFromState`, which
 * must both parse the property and write it back in normalised text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PluginProcessor.h"

namespace
{
using M = ModuleId;

constexpr ModuleOrder ifdrc { M::Isolator, M::Filter, M::Delay, M::Reverb, M::Chop };
constexpr ModuleOrder frdci { M::Filter, M::Reverb, M::Delay, M::Chop, M::Isolator };
constexpr ModuleOrder rdcfi { M::Reverb, M::Delay, M::Chop, M::Filter, M::Isolator };
// The text form of the default order, which is what every rejected input is expected to become.
constexpr const char* defaultText = "isolator,chop,delay,reverb,filter";

juce::String orderProperty (const TarvelAudioProcessor& p)
{
    return p.apvts.state.getProperty (moduleOrderPropertyId).toString();
}
} // namespace

TEST (ModuleOrder, PackedValuesDecodeOrFallBackToTheDefault)
{
    struct Case
    {
        const char* what;
        std::uint16_t packed;
        ModuleOrder expected;
    };
    // Each slot takes three bits, slot i at bit 3i, and bit 15 is ignored. For example, 18056 = 0
    // + 1·8 + 2·64 + 3·512 + 4·4096 decodes as isolator, filter, delay, reverb, chop. A slot value
    // of 5, 6 or 7, or any repeated module, rejects the whole word.
    const Case cases[] {
        { "default 0x16A0", 5792, defaultModuleOrder },
        { "zero: slot 1 repeats the isolator", 0, defaultModuleOrder },
        { "0x4688", 18056, ifdrc },
        { "0x4688 with bit 15 set", 50824, ifdrc },
        { "0x899", 2201, frdci },
        { "slot 0 holds 7", 18056 | 7, defaultModuleOrder },
        { "slot 2 holds 6", (18056 & ~(7 << 6)) | (6 << 6), defaultModuleOrder },
        { "slot 4 holds 5", (18056 & ~(7 << 12)) | (5 << 12), defaultModuleOrder },
        { "every slot 7", 0x7FFF, defaultModuleOrder },
        { "all bits", 0xFFFF, defaultModuleOrder },
        { "slot 4 repeats slot 3", (18056 & ~(7 << 12)) | (3 << 12), defaultModuleOrder },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (unpackModuleOrder (c.packed), c.expected);
    }
}

TEST (ModuleOrder, PackingKeepsTheLowThreeBitsOfEachSlot)
{
    EXPECT_EQ (packModuleOrder (defaultModuleOrder), 5792);
    EXPECT_EQ (packModuleOrder (ifdrc), 18056);
    EXPECT_EQ (packModuleOrder (frdci), 2201);

    // Only the low three bits of each value are packed, so 8|1 packs as the filter's 1 and 0xF8|4
    // as the chop's 4.
    const ModuleOrder highBits { M::Isolator, static_cast<M> (8 | 1), M::Delay, M::Reverb, static_cast<M> (0xF8 | 4) };
    EXPECT_EQ (packModuleOrder (highBits), 18056);
}

TEST (ModuleOrder, EveryPermutationSurvivesPackingAndText)
{
    ModuleOrder order { M::Isolator, M::Filter, M::Delay, M::Reverb, M::Chop };
    int count = 0;
    // Iterates over all 5! = 120 orders, starting from the sorted one that `std::next_permutation`
    // needs in order to visit them all.
    do
    {
        ++count;
        EXPECT_EQ (unpackModuleOrder (packModuleOrder (order)), order);
        // No valid order sets bit 15, the bit that unpacking ignores.
        EXPECT_EQ (packModuleOrder (order) & 0x8000, 0);
        EXPECT_EQ (moduleOrderFromString (moduleOrderToString (order)), order);
    } while (std::next_permutation (order.begin(), order.end()));
    EXPECT_EQ (count, 120);
}

TEST (ModuleOrder, TextForms)
{
    EXPECT_EQ (moduleOrderToString (defaultModuleOrder), defaultText);
    EXPECT_EQ (moduleOrderToString (frdci), "filter,reverb,delay,chop,isolator");

    struct Case
    {
        const char* text;
        ModuleOrder expected;
    };
    // Names are trimmed of blanks, including tab and newline, and compared without regard to case.
    // Exactly five names are accepted, each used once. A missing or extra entry, an empty field, a
    // trailing comma, another separator, quotes or an unknown name each give the default.
    const Case cases[] {
        { "isolator,chop,delay,reverb,filter", defaultModuleOrder },
        { "reverb,delay,chop,filter,isolator", rdcfi },
        { " Isolator, CHOP ,delay,reverb , Filter", defaultModuleOrder },
        { "\tfilter,REVERB,Delay,chop,isolator\n", frdci },
        { "isolator,chop,delay,reverb", defaultModuleOrder },
        { "isolator,chop,delay,reverb,filter,", defaultModuleOrder },
        { "isolator,chop,delay,reverb,reverb", defaultModuleOrder },
        { "isolator,,delay,reverb,filter", defaultModuleOrder },
        { "equaliser,chop,delay,reverb,filter", defaultModuleOrder },
        { "", defaultModuleOrder },
        { "filter;reverb;delay;chop;isolator", defaultModuleOrder },
        { "filter,reverb,delay,chop,isolator,filter", defaultModuleOrder },
        { "\"filter\",reverb,delay,chop,isolator", defaultModuleOrder },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (moduleOrderFromString (c.text), c.expected);
    }
}

TEST (ModuleOrder, ANewProcessorWritesTheDefaultIntoItsState)
{
    // The constructor writes the default order into the state property as text.
    TarvelAudioProcessor p;
    EXPECT_EQ (p.getModuleOrder(), defaultModuleOrder);
    EXPECT_EQ (orderProperty (p), defaultText);
}

TEST (ModuleOrder, SyncParsesThePropertyAndWritesItBackNormalised)
{
    struct Case
    {
        const char* what;
        juce::var property; // void: the property is removed
        ModuleOrder expected;
    };
    const Case cases[] {
        { "capitals and blanks", " Isolator, CHOP ,delay,reverb , Filter", defaultModuleOrder },
        { "another valid order", "reverb,delay,chop,filter,isolator", rdcfi },
        { "a repeat", "isolator,chop,delay,reverb,reverb", defaultModuleOrder },
        { "empty text", "", defaultModuleOrder },
        { "a number", 18056, defaultModuleOrder },
        { "missing", {}, defaultModuleOrder },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TarvelAudioProcessor p;
        // Setting a non-default order first makes a fall back to the default visible in the
        // result.
        p.setModuleOrder (frdci);
        if (c.property.isVoid())
            p.apvts.state.removeProperty (moduleOrderPropertyId, nullptr);
        else
            p.apvts.state.setProperty (moduleOrderPropertyId, c.property, nullptr);

        // A numeric property holding a valid packed order is still rejected, so only text is read
        // from the state.
        p.syncModuleOrderFromState();
        EXPECT_EQ (p.getModuleOrder(), c.expected);
        EXPECT_EQ (orderProperty (p), moduleOrderToString (c.expected));
    }
}

TEST (ModuleOrder, SetModuleOrderStoresTheSanitisedOrderInAtomicAndProperty)
{
    struct Case
    {
        const char* what;
        ModuleOrder given;
        std::uint16_t packed;
        const char* text;
    };
    const Case cases[] {
        { "valid", frdci, 2201, "filter,reverb,delay,chop,isolator" },
        { "another valid", rdcfi, packModuleOrder (rdcfi), "reverb,delay,chop,filter,isolator" },
        { "a module twice", { M::Filter, M::Filter, M::Delay, M::Chop, M::Isolator }, 5792, defaultText },
        { "no module", { M::Filter, static_cast<M> (7), M::Delay, M::Chop, M::Isolator }, 5792, defaultText },
    };

    TarvelAudioProcessor p;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // One processor is reused across all the cases, so each case must fully replace the order
        // left by the one before.
        p.setModuleOrder (c.given);
        EXPECT_EQ (packModuleOrder (p.getModuleOrder()), c.packed);
        EXPECT_EQ (orderProperty (p), c.text);

        // The property alone brings the same order back.
        p.syncModuleOrderFromState();
        EXPECT_EQ (packModuleOrder (p.getModuleOrder()), c.packed);
    }
}

TEST (ModuleOrder, MovingAModuleShiftsTheOnesBetween)
{
    const struct
    {
        int from, to;
        const char* expected;
    } cases[] = {
        { 0, 4, "chop,delay,reverb,filter,isolator" }, { 4, 0, "filter,isolator,chop,delay,reverb" },
        { 1, 3, "isolator,delay,reverb,chop,filter" }, { 3, 1, "isolator,reverb,chop,delay,filter" },
        { 2, 2, "isolator,chop,delay,reverb,filter" }, { -1, 2, "isolator,chop,delay,reverb,filter" },
        { 0, 5, "isolator,chop,delay,reverb,filter" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (moduleOrderToString (moveModule (defaultModuleOrder, c.from, c.to)), c.expected)
            << c.from << " to " << c.to;
}
