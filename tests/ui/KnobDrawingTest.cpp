#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "KnobArtworkArea.h"
#include "LookAndFeel.h"
#include "RenderTestHelpers.h"

// Knobs and linear sliders, measured on the rendered image: the angles that the value arc covers,
// where the pointer and the hardware artwork's indicator point, and where the thumb sits.

namespace
{
constexpr int knobSize = 200; // area (0, 0, 200, 200): r = 98 around (100, 100)
constexpr float radius = 98.0f;
const juce::Point<float> centre { 100.0f, 100.0f };

using knobArtwork::artwork;
using knobArtwork::hardware;
using knobArtwork::Style;
using knobArtwork::vector;

// The value arc's stroke, per style: its radius and thickness for r = 98.
struct Stroke
{
    float arcRadius, thickness;
};

Stroke strokeOf (Style style)
{
    if (style == artwork)
        return { 0.94f * radius, 0.09f * radius };
    const auto t = 0.17f * radius;
    return { radius - t / 2.0f, t };
}

juce::Point<float> onCircle (float angle, float r)
{
    return centre + juce::Point<float> (std::sin (angle), -std::cos (angle)) * r;
}

juce::Image drawKnob (TarvelLookAndFeel& lnf, juce::Slider& slider, int size = knobSize)
{
    const auto rotary = slider.getRotaryParameters();
    const auto pos = (float) slider.valueToProportionOfLength (slider.getValue());
    return test::render (size, size, [&] (juce::Graphics& g) {
        lnf.drawRotarySlider (g, 0, 0, size, size, pos, rotary.startAngleRadians, rotary.endAngleRadians, slider);
    });
}

// The angles, walking along the circle of the given radius, whose pixels are in `colour`:
// the first and last of the longest run, or nothing.
std::optional<std::pair<float, float>> runOf (const juce::Image& image, juce::Colour colour, float r, float from,
                                              float to)
{
    constexpr float step = 0.002f;
    std::optional<std::pair<float, float>> best, current;
    for (float angle = from; angle <= to; angle += step)
    {
        const auto p = onCircle (angle, r);
        const auto c = image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y));
        if (test::colourDistance (c, colour) <= 6)
        {
            current = current ? std::pair { current->first, angle } : std::pair { angle, angle };
            if (! best || current->second - current->first > best->second - best->first)
                best = current;
        }
        else
        {
            current.reset();
        }
    }
    return best;
}

// Mean brightness around the ring between two radii, in one-degree bins from 12 o'clock.
std::vector<double> angularProfile (const juce::Image& image, float innerRadius, float outerRadius)
{
    std::vector<double> profile (360, 0.0);
    for (int bin = 0; bin < 360; ++bin)
        for (float r = innerRadius; r <= outerRadius; r += 0.5f)
            for (int sub = 0; sub < 4; ++sub)
            {
                const auto p = onCircle (juce::degreesToRadians ((float) bin + (float) sub * 0.25f), r);
                const auto c = image.getPixelAt ((int) p.x, (int) p.y);
                profile[(size_t) bin] += c.getBrightness() * c.getFloatAlpha();
            }
    return profile;
}

// How many degrees clockwise `turned` is rotated against `reference`.
int bestRotationDegrees (const std::vector<double>& reference, const std::vector<double>& turned)
{
    int best = 0;
    double bestError = std::numeric_limits<double>::max();
    for (int shift = 0; shift < 360; ++shift)
    {
        double error = 0;
        for (int bin = 0; bin < 360; ++bin)
        {
            const auto d = turned[(size_t) ((bin + shift) % 360)] - reference[(size_t) bin];
            error += d * d;
        }
        if (error < bestError)
        {
            bestError = error;
            best = shift;
        }
    }
    return best;
}

int wrappedDegrees (float radians)
{
    const auto d = juce::roundToInt (juce::radiansToDegrees (radians)) % 360;
    return d < 0 ? d + 360 : d;
}

class KnobDrawing : public ::testing::Test
{
protected:
    TarvelLookAndFeel lnf;
    const Skin& skin = allSkins().front();
    juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };

    void setStyle (int style) { slider.getProperties().set (knobArtworkFlag, style); }
};
} // namespace

TEST_F (KnobDrawing, ValueArcCoversTheValueFromItsZeroPoint)
{
    struct Case
    {
        Style style;
        double start, end, skewMidPoint; // midPoint 0: linear; NaN: symmetric skew 0.5
        double value;
        bool bipolar;
        std::optional<std::pair<float, float>> arc; // as proportions of the rotary span
        bool shortMark = false;                     // artwork's fixed mark around the value
    };
    const auto none = std::optional<std::pair<float, float>> {};
    const auto arc = [] (float lo, float hi) { return std::optional<std::pair<float, float>> { { lo, hi } }; };
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    const Case cases[] = {
        { vector, 0, 1, 0, 0.5, false, arc (0.0f, 0.5f) },
        { vector, 0, 1, 0, 1.0, false, arc (0.0f, 1.0f) },
        { vector, 0, 1, 0, 0.0, false, none },
        { vector, -24, 12, 0, 0.0, true, none },
        { vector, -24, 12, 0, 12.0, true, arc (2.0f / 3.0f, 1.0f) },
        { vector, -24, 12, 0, -24.0, true, arc (0.0f, 2.0f / 3.0f) },
        { vector, -24, 12, 0, -6.0, true, arc (0.5f, 2.0f / 3.0f) },
        { vector, -12, 12, nan, 12.0, true, arc (0.5f, 1.0f) },
        // A range without 0 starts the arc at its low end; skew applies to both ends.
        { vector, 20, 20000, 1000, 1000.0, true, arc (0.0f, 0.5f) },
        { artwork, 0, 1, 0, 0.75, false, arc (0.0f, 0.75f) },
        { artwork, 0, 1, 0, 0.0, false, arc (0.0f, 0.0f), true },
        { artwork, -24, 12, 0, 0.0, true, arc (2.0f / 3.0f, 2.0f / 3.0f), true },
        { artwork, -24, 12, 0, 6.0, true, arc (2.0f / 3.0f, 5.0f / 6.0f) },
        { artwork, -24, 12, 0, 6.0, false, arc (0.0f, 5.0f / 6.0f) },
        // Just off zero the arc would be shorter than the mark: the mark is centred on the value.
        { artwork, -24, 12, 0, 0.2, true, arc (24.2f / 36.0f, 24.2f / 36.0f), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("style " + juce::String ((int) c.style) + ", range " + juce::String (c.start) + ".."
                      + juce::String (c.end) + ", value " + juce::String (c.value) + (c.bipolar ? ", bipolar" : ""));
        slider.getProperties().clear();
        setStyle (c.style);
        if (c.bipolar)
            slider.getProperties().set (bipolarFlag, false); // presence alone counts

        juce::NormalisableRange<double> range { c.start, c.end };
        if (std::isnan (c.skewMidPoint))
            range = { c.start, c.end, 0.0, 0.5, true };
        else if (c.skewMidPoint != 0)
            range.setSkewForCentre (c.skewMidPoint);
        slider.setNormalisableRange (range);
        slider.setValue (c.value, juce::dontSendNotification);

        const auto image = drawKnob (lnf, slider);
        const auto rotary = slider.getRotaryParameters();
        const auto start = rotary.startAngleRadians;
        const auto span = rotary.endAngleRadians - start;
        const auto stroke = strokeOf (c.style);
        const auto measured = runOf (image, skin.accent, stroke.arcRadius, start - 1.0f, start + span + 1.0f);

        if (! c.arc)
        {
            EXPECT_FALSE (measured.has_value());
            continue;
        }
        ASSERT_TRUE (measured.has_value());

        auto lo = start + c.arc->first * span;
        auto hi = start + c.arc->second * span;
        if (c.shortMark)
        {
            lo -= 0.035f;
            hi += 0.035f;
        }
        // Rounded caps reach half the thickness beyond each end along the circle.
        const auto cap = 2.0f * std::asin (stroke.thickness / (4.0f * stroke.arcRadius));
        EXPECT_NEAR (measured->first, lo - cap, 0.02f);
        EXPECT_NEAR (measured->second, hi + cap, 0.02f);
    }
}

TEST_F (KnobDrawing, BipolarZeroPointFollowsAnAttachedParametersMapping)
{
    // A skewed parameter puts 0 dB at ((0 + 24) / 36)^2 of the travel, not at 2/3.
    juce::AudioParameterFloat gain { juce::ParameterID { "gain", 1 }, "Gain",
                                     juce::NormalisableRange<float> { -24.0f, 12.0f, 0.0f, 2.0f }, 0.0f };
    juce::SliderParameterAttachment attachment { gain, slider };
    slider.getProperties().set (bipolarFlag, true);
    const auto zero = std::pow (24.0f / 36.0f, 2.0f);

    const auto stroke = strokeOf (vector);
    const auto rotary = slider.getRotaryParameters();
    const auto span = rotary.endAngleRadians - rotary.startAngleRadians;
    const auto valueArc = [&] {
        return runOf (drawKnob (lnf, slider), skin.accent, stroke.arcRadius, rotary.startAngleRadians - 1.0f,
                      rotary.endAngleRadians + 1.0f);
    };

    slider.setValue (0.0);
    EXPECT_FALSE (valueArc().has_value());

    slider.setValue (12.0);
    const auto measured = valueArc();
    ASSERT_TRUE (measured.has_value());
    const auto cap = 2.0f * std::asin (stroke.thickness / (4.0f * stroke.arcRadius));
    EXPECT_NEAR (measured->first, rotary.startAngleRadians + zero * span - cap, 0.02f);
    EXPECT_NEAR (measured->second, rotary.endAngleRadians + cap, 0.02f);
}

TEST_F (KnobDrawing, PointerPointsAtTheValue)
{
    struct Case
    {
        Style style;
        float pointerRadius;
        juce::Colour colour;
    };
    const auto q = strokeOf (vector).arcRadius - 0.85f * strokeOf (vector).thickness;
    const Case cases[] = {
        { vector, 0.5f * q, skin.knobPointer },
        { artwork, 0.5f * 0.86f * radius, skin.accent.brighter (0.12f) },
    };

    slider.setRange (0.0, 1.0);
    for (const auto& c : cases)
        for (const auto value : { 0.0, 0.3, 0.5, 1.0 })
        {
            SCOPED_TRACE ("style " + juce::String ((int) c.style) + ", value " + juce::String (value));
            setStyle (c.style);
            slider.setValue (value, juce::dontSendNotification);
            const auto rotary = slider.getRotaryParameters();
            const auto expected =
                rotary.startAngleRadians + (float) value * (rotary.endAngleRadians - rotary.startAngleRadians);

            const auto run =
                runOf (drawKnob (lnf, slider), c.colour, c.pointerRadius, expected - 1.0f, expected + 1.0f);
            ASSERT_TRUE (run.has_value());
            EXPECT_NEAR ((run->first + run->second) / 2.0f, expected, 0.015f);
        }
}

TEST_F (KnobDrawing, HardwareArtworkTurnsWithTheValue)
{
    setStyle (hardware);
    slider.setRange (0.0, 1.0);
    const auto rotary = slider.getRotaryParameters();
    const auto span = rotary.endAngleRadians - rotary.startAngleRadians;

    // At the end of the range the artwork is upright; its indicator is found turned back by the
    // rest of the span at every other value.
    slider.setValue (1.0, juce::dontSendNotification);
    const auto upright = angularProfile (drawKnob (lnf, slider), 0.3f * radius, 0.9f * radius);

    for (const auto value : { 0.0, 0.5, 0.25 })
    {
        SCOPED_TRACE (value);
        slider.setValue (value, juce::dontSendNotification);
        const auto turned = angularProfile (drawKnob (lnf, slider), 0.3f * radius, 0.9f * radius);
        const auto expected = wrappedDegrees ((float) (value - 1.0) * span);
        const auto found = bestRotationDegrees (upright, turned);
        const auto error = std::abs (found - expected);
        EXPECT_LE (std::min (error, 360 - error), 2) << "found " << found << ", expected " << expected;
    }
}

TEST_F (KnobDrawing, VectorKnobHasShadowWellBodyAndRim)
{
    // r = 98: t = 16.66, a = 89.67, body radius q = 75.51; shadow radius 44, offset (0, 13).
    slider.setRange (0.0, 1.0);
    slider.setValue (0.5, juce::dontSendNotification); // pointer straight up, clear of the samples
    const auto image = drawKnob (lnf, slider);
    const auto shadow = juce::Colours::black.withAlpha ((juce::uint8) 0x8C);

    // The shadow's solid core fills the square's lower corners beyond the disc; above, it fades.
    EXPECT_LE (test::colourDistance (image.getPixelAt (30, 180), shadow), 2);
    EXPECT_LT (image.getPixelAt (30, 20).getAlpha(), 0x8C - 0x20);

    // The well shows under the shadow in the gap below the arcs, outside the body.
    EXPECT_LE (test::colourDistance (image.getPixelAt (100, 178), skin.knobWell.overlaidWith (shadow)), 4);

    // The body's radial gradient: its highlight at the centre point, up and left of the knob's
    // centre, and its middle stop 0.46 of the way to the body square's bottom-right corner.
    EXPECT_LE (test::colourDistance (image.getPixelAt (75, 63), skin.knobBodyHighlight), 3);
    EXPECT_LE (test::colourDistance (image.getPixelAt (121, 115), skin.knobBodyMid), 3);

    // The rim round the body, at its leftmost point.
    EXPECT_LE (test::colourDistance (image.getPixelAt (24, 100), skin.knobRim), 4);
}

TEST_F (KnobDrawing, ArtworksAreStretchedIntoTheirSquares)
{
    struct Case
    {
        Style style;
        const char* data;
        int size;
        juce::Rectangle<int> source, square;
    };
    // For r = 98 around (100, 100): hardware 0.98r, artwork 0.86r on either side of the centre.
    const Case cases[] = {
        { hardware,
          BinaryData::master_mix_hardware_v1_png,
          BinaryData::master_mix_hardware_v1_pngSize,
          { 0, 0, 1254, 1254 },
          { 4, 4, 192, 192 } },
        { artwork,
          BinaryData::knob_unified_v1_png,
          BinaryData::knob_unified_v1_pngSize,
          unifiedKnobArtworkArea,
          { 16, 16, 169, 169 } },
    };

    slider.setRange (0.0, 1.0);
    slider.setValue (1.0, juce::dontSendNotification); // the hardware artwork is upright here
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        const auto art = juce::ImageFileFormat::loadFrom (c.data, (size_t) c.size);
        ASSERT_TRUE (art.isValid());
        setStyle (c.style);
        const auto drawn = drawKnob (lnf, slider);

        const auto reference = test::render (knobSize, knobSize, [&] (juce::Graphics& g) {
            g.drawImage (art.getClippedImage (c.source), c.square.toFloat());
        });

        // Opaque extents of the knob and of the file's artwork stretched into the square; for
        // the artwork style, only inside its arcs.
        const auto inner = c.style == artwork
            ? strokeOf (artwork).arcRadius - strokeOf (artwork).thickness / 2.0f - 1.0f
            : (float) knobSize;
        const auto insideArcs = [&] (int x, int y) {
            return juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f).getDistanceFrom (centre) < inner;
        };
        const auto drawnInk = test::inkBounds (drawn, 128, insideArcs);
        const auto expectedInk = test::inkBounds (reference, 128, insideArcs);

        ASSERT_FALSE (expectedInk.isEmpty());
        EXPECT_EQ (drawnInk, expectedInk);
    }
}

TEST_F (KnobDrawing, HardwareKnobDrawsOnlyItsArtwork)
{
    // 80 x 80: r = 38, so the upright artwork is stretched into (3, 3, 74, 74) with no arcs round it.
    setStyle (hardware);
    slider.setRange (0.0, 1.0);
    slider.setValue (1.0, juce::dontSendNotification);
    const auto image = drawKnob (lnf, slider, 80);

    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
        {
            if (! juce::Rectangle<int> (3, 3, 74, 74).contains (x, y))
            {
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
            }
        }
    EXPECT_FALSE (test::centroidOf (image, skin.accent, 6).has_value());
}

TEST_F (KnobDrawing, UnknownStylesDrawTheVectorKnob)
{
    slider.setRange (0.0, 1.0);
    slider.setValue (0.4, juce::dontSendNotification);
    const auto vectorKnob = drawKnob (lnf, slider);

    for (const auto& style : { juce::var (0), juce::var (3), juce::var (-1), juce::var ("vector") })
    {
        SCOPED_TRACE (style.toString());
        slider.getProperties().set (knobArtworkFlag, style);
        EXPECT_TRUE (test::imagesMatch (drawKnob (lnf, slider), vectorKnob));
    }

    for (const auto style : { artwork, hardware })
    {
        setStyle (style);
        EXPECT_FALSE (test::imagesMatch (drawKnob (lnf, slider), vectorKnob));
    }
}

TEST_F (KnobDrawing, LinearSliderThumbIsClampedToTheTrack)
{
    struct Case
    {
        int x;
        float sliderPos, thumb;
    };
    // The track of a slider 100 wide at x runs from x + 3 to x + 95.
    const Case cases[] = {
        { 0, -10.0f, 3.0f }, { 0, 200.0f, 95.0f }, { 0, 50.0f, 50.0f },    { 0, 3.0f, 3.0f },
        { 0, 95.0f, 95.0f }, { 10, 0.0f, 13.0f },  { 10, 120.0f, 105.0f },
    };

    juce::Slider linear { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("x " + juce::String (c.x) + ", pos " + juce::String (c.sliderPos));
        const auto image = test::render (120, 20, [&] (juce::Graphics& g) {
            lnf.drawLinearSlider (g, c.x, 0, 100, 20, c.sliderPos, 0.0f, 0.0f, juce::Slider::LinearHorizontal, linear);
        });

        // Only the thumb reaches above the track (rows 8 to 11): its ring is symmetric about it.
        double weighted = 0, total = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const auto a = image.getPixelAt (x, y).getFloatAlpha();
                weighted += a * (x + 0.5);
                total += a;
            }
        ASSERT_GT (total, 0.0);
        EXPECT_NEAR (weighted / total, c.thumb, 0.3);

        // The value bar runs up to the thumb, the track beyond it.
        const auto left = (float) c.x + 3.0f, right = (float) c.x + 95.0f;
        if (c.thumb - left > 8.0f)
        {
            EXPECT_LE (test::colourDistance (image.getPixelAt ((int) left + 2, 10), skin.accent), 2);
        }
        if (right - c.thumb > 8.0f)
        {
            EXPECT_LE (test::colourDistance (image.getPixelAt ((int) right - 3, 10),
                                             skin.track.withAlpha ((juce::uint8) 0xD9)),
                       2);
        }
        EXPECT_EQ (image.getPixelAt ((int) right + 1, 10).getAlpha() == 0, c.thumb < right - 6.0f);
    }
}

TEST_F (KnobDrawing, OtherSlidersAndSkinlessOnesLookLikeTheFramework)
{
    juce::LookAndFeel_V4 framework;
    const auto drawWith = [] (juce::LookAndFeel_V4& l, juce::Slider& s, juce::Slider::SliderStyle style) {
        return test::render (
            40, 120, [&] (juce::Graphics& g) { l.drawLinearSlider (g, 0, 0, 40, 120, 60.0f, 0.0f, 0.0f, style, s); });
    };

    juce::Slider vertical { juce::Slider::LinearVertical, juce::Slider::NoTextBox };
    EXPECT_TRUE (test::imagesMatch (drawWith (lnf, vertical, juce::Slider::LinearVertical),
                                    drawWith (framework, vertical, juce::Slider::LinearVertical)));

    juce::Slider horizontal { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    lnf.setSkin (nullptr);
    EXPECT_TRUE (test::imagesMatch (drawWith (lnf, horizontal, juce::Slider::LinearHorizontal),
                                    drawWith (framework, horizontal, juce::Slider::LinearHorizontal)));
}
