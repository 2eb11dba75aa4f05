/*
 * Tests a filter that splits audio into low, mid and high bands and applies a separate dB gain to
 * each. The checks cover several cases: gains within a millionth of zero pass audio through
 * untouched with the filter state frozen, equal gains give a flat response, each band shows only
 * at its own centre, and -100 dB removes a band exactly. Further checks cover oversized blocks,
 * extra channels, reset and re-prepare, and allocation-free processing. Every helper prepares the
 * filter before it sets gains, and each measurement builds its own filter so no history carries
 * between cases.
 */
#include "effects/IsolatorFilter.h"
#include "AllocationCounter.h"
#include "DspTestHelpers.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Band gains in dB, in the same low, mid, high order that setGains writes them.
struct Gains
{
    float low, mid, high;
};

void setGains (IsolatorFilter& isolator, Gains gains)
{
    isolator.lowGainDb = gains.low;
    isolator.midGainDb = gains.mid;
    isolator.highGainDb = gains.high;
}

// Prepares at 48 kHz with the given maximum block size and channel count, then writes the gains;
// the defaults are stereo and 512 samples.
void setUp (IsolatorFilter& isolator, Gains gains, int maxBlockSize = blockSize, int numChannels = 2)
{
    isolator.prepare ({ sampleRate, (juce::uint32) maxBlockSize, (juce::uint32) numChannels });
    setGains (isolator, gains);
}

// Takes the buffer by value, so the caller's input stays unchanged for later comparisons; it
// always runs in 512-sample blocks, whatever size the filter was prepared for.
juce::AudioBuffer<float> processed (IsolatorFilter& isolator, juce::AudioBuffer<float> buffer)
{
    test::runInBlocks (buffer, { blockSize }, test::processorFor (isolator));
    return buffer;
}

// A freshly prepared filter per call, so one frequency's measurement never inherits state from
// another.
double gainDb (Gains gains, double frequency)
{
    IsolatorFilter isolator;
    setUp (isolator, gains);
    return test::sineGainDb (test::processorFor (isolator), frequency, sampleRate);
}

// Unequal, non-zero gains in all three bands, so the crossover is fully active.
const Gains someGains { 6.0f, -9.0f, 3.0f };
} // namespace

TEST (IsolatorFilter, GainsWithinAMillionthOfZeroLeaveAudioUntouchedAndFilterStateFrozen)
{
    const auto before = test::makeNoise (2, 2048, 1);
    const auto during = test::makeNoise (2, 2048, 2);
    const auto after = test::makeNoise (2, 2048, 3);

    // The second case sits inside the flat window: 9e-7 and -9e-7 dB are both smaller in size than
    // the 1e-6 limit.
    for (const auto flat : { Gains { 0.0f, 0.0f, 0.0f }, Gains { 9.0e-7f, -9.0e-7f, 0.0f } })
    {
        // Both filters get identical history; only the paused one sees the flat stretch, so
        // matching outputs afterwards prove its state did not move during it.
        IsolatorFilter paused, reference;
        setUp (paused, someGains);
        setUp (reference, someGains);
        processed (paused, before);
        processed (reference, before);

        setGains (paused, flat);
        EXPECT_TRUE (test::sameBits (processed (paused, during), during));

        // Had the crossover run during the flat stretch, its state would have moved on.
        setGains (paused, someGains);
        EXPECT_TRUE (test::sameBits (processed (paused, after), processed (reference, after)));
    }

    IsolatorFilter justOutside;
    // Exactly 1e-6 dB is already outside the flat window, so the filter runs and the output
    // changes.
    setUp (justOutside, { 1.0e-6f, 0.0f, 0.0f });
    EXPECT_FALSE (test::bitIdentical (processed (justOutside, during), during));
}

TEST (IsolatorFilter, EqualGainsGiveAFlatResponse)
{
    // With all three bands at the same gain, the bands must sum back to a flat response at that
    // gain within 0.05 dB, including near the crossover regions.
    for (const auto gain : { -24.0f, -6.0f, 0.5f, 12.0f })
        for (const auto frequency : { 30.0, 100.0, 310.0, 1000.0, 3100.0, 8000.0, 18000.0 })
            EXPECT_NEAR (gainDb ({ gain, gain, gain }, frequency), gain, 0.05)
                << gain << " dB at " << frequency << " Hz";
}

TEST (IsolatorFilter, EachBandsGainShowsAtItsCentreOnly)
{
    struct Band
    {
        const char* name;
        Gains boosted;
        double centreHz;
    };
    // Each band is boosted by 12 dB in turn and measured at all three centres; only its own centre
    // may show the boost, and the other two must stay within 0.3 dB of 0.
    const Band bands[] { { "low", { 12.0f, 0.0f, 0.0f }, 60.0 },
                         { "mid", { 0.0f, 12.0f, 0.0f }, 980.0 },
                         { "high", { 0.0f, 0.0f, 12.0f }, 12000.0 } };

    for (const auto& band : bands)
        for (const auto& measured : bands)
            EXPECT_NEAR (gainDb (band.boosted, measured.centreHz), &band == &measured ? 12.0 : 0.0, 0.3)
                << band.name << " band at +12 dB, measured at the " << measured.name << " centre";
}

TEST (IsolatorFilter, BandAtMinus100DbOrBelowIsRemovedExactly)
{
    const auto input = test::makeNoise (2, 4096, 4);

    IsolatorFilter silent;
    setUp (silent, { -100.0f, -100.0f, -100.0f });
    // With every band at -100 dB, the peak must be exactly zero, not just very small.
    EXPECT_EQ (test::peakAbs (processed (silent, input)), 0.0f);

    // One band off: any gain from -100 dB down gives the same output, -99.9 dB does not.
    const auto withBand = [&] (int band, float gainDb) {
        Gains gains { 0.0f, -3.0f, 2.0f };
        (band == 0 ? gains.low : band == 1 ? gains.mid : gains.high) = gainDb;
        IsolatorFilter isolator;
        setUp (isolator, gains);
        return processed (isolator, input);
    };
    for (int band = 0; band < 3; ++band)
    {
        const auto removed = withBand (band, -100.0f);
        EXPECT_TRUE (test::sameBits (removed, withBand (band, -250.0f))) << "band " << band;
        EXPECT_FALSE (test::bitIdentical (removed, withBand (band, -99.9f))) << "band " << band;
    }
}

TEST (IsolatorFilter, BlockLongerThanPreparedGivesTheSameAsPreparedSizeSlices)
{
    struct Case
    {
        int preparedSize, blockLength, sliceSize;
    };
    // A prepared size of 0 works in single samples.
    for (const auto c : { Case { 64, 1000, 64 }, Case { 512, 4103, 512 }, Case { 0, 50, 1 } })
    {
        IsolatorFilter whole, sliced;
        setUp (whole, someGains, c.preparedSize);
        setUp (sliced, someGains, c.preparedSize);
        EXPECT_TRUE (test::oversizedBlockMatchesSlices (test::makeNoise (2, c.blockLength, 5), c.sliceSize,
                                                        test::processorFor (whole), test::processorFor (sliced)))
            << "prepared for " << c.preparedSize << ", block of " << c.blockLength;
    }
}

TEST (IsolatorFilter, ChannelsBeyondThePreparedCountPassThrough)
{
    const auto input = test::makeNoise (2, 1024, 6);
    IsolatorFilter mono, monoReference;
    setUp (mono, someGains, blockSize, 1);
    setUp (monoReference, someGains, blockSize, 1);

    // Channel 0 on its own, for a mono reference filter to process.
    juce::AudioBuffer<float> firstChannel (1, input.getNumSamples());
    firstChannel.copyFrom (0, 0, input, 0, 0, input.getNumSamples());
    const auto output = processed (mono, input);
    EXPECT_TRUE (test::channelBitIdentical (output, 0, processed (monoReference, firstChannel), 0));
    // Channel 1 lies beyond the single prepared channel and must come out unchanged.
    EXPECT_TRUE (test::channelBitIdentical (output, 1, input, 1));
}

TEST (IsolatorFilter, ResetAndPrepareAgainStartFromSilence)
{
    const auto history = test::makeNoise (2, 2048, 7);
    const auto input = test::makeNoise (2, 2048, 8);
    IsolatorFilter used, fresh, freshAt96k;
    setUp (used, someGains);
    setUp (fresh, someGains);
    freshAt96k.prepare ({ 96000.0, 128, 2 });
    setGains (freshAt96k, someGains);

    // After the history and then reset, the input must give the same output as a filter that never
    // saw the history.
    EXPECT_TRUE (test::restartMatchesFresh (
        test::processorFor (used), [&] { used.reset(); }, test::processorFor (fresh), history, input));
    EXPECT_TRUE (test::restartMatchesFresh (
        test::processorFor (used),
        [&] {
            // Re-preparing at 96 kHz with 128-sample blocks must match a filter prepared that way
            // from the start.
            used.prepare ({ 96000.0, 128, 2 });
        },
        test::processorFor (freshAt96k), history, input));
}

TEST (IsolatorFilter, ProcessAllocatesNothing)
{
    IsolatorFilter isolator;
    setUp (isolator, someGains, 256);
    auto prepared = test::makeNoise (2, 256, 9);
    auto oversized = test::makeNoise (2, 2000, 10);
    juce::AudioBuffer<float> empty (2, 0);

    // The counted span covers a prepared-size block, an oversized block, an empty block and the
    // flat-gain path.
    test::ScopedAllocationCounter allocations;
    isolator.process (prepared);
    isolator.process (oversized);
    isolator.process (empty);
    setGains (isolator, { 0.0f, 0.0f, 0.0f });
    isolator.process (prepared);
    EXPECT_EQ (allocations.count(), 0u);
}
