/*
 * Checks the images compiled into BinaryData against the committed files in resources and against
 * what their own headers say. A table of expected name, original filename, data pointer, size,
 * format and pixel size drives the tests, and its order must match BinaryData's named resource
 * list. readHeader reads the PNG IHDR chunk or walks the JPEG segments by hand. A test then
 * compares that reading with both the table and what juce::ImageCache decodes. The last test tries
 * lookup names that are near misses, empty or null.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>
#include <juce_graphics/juce_graphics.h>

namespace
{
enum class Kind
{
    BaselineJpegRgb,
    PngRgba
};

// One row per embedded file; width and height are in pixels, and kind says which header readHeader
// must find.
struct Resource
{
    const char* name;
    const char* fileName;
    const char* data;
    int size;
    Kind kind;
    int width, height;
};

const Resource resources[] {
    { "plate_concrete_jpg", "plate_concrete.jpg", BinaryData::plate_concrete_jpg, BinaryData::plate_concrete_jpgSize,
      Kind::BaselineJpegRgb, 1800, 1344 },
    { "knob_unified_v1_png", "knob_unified_v1.png", BinaryData::knob_unified_v1_png,
      BinaryData::knob_unified_v1_pngSize, Kind::PngRgba, 1254, 1254 },
    { "master_mix_hardware_v1_png", "master_mix_hardware_v1.png", BinaryData::master_mix_hardware_v1_png,
      BinaryData::master_mix_hardware_v1_pngSize, Kind::PngRgba, 1254, 1254 },
    { "transport_start_stop_off_v2_png", "transport_start_stop_off_v2.png", BinaryData::transport_start_stop_off_v2_png,
      BinaryData::transport_start_stop_off_v2_pngSize, Kind::PngRgba, 2172, 724 },
    { "transport_start_stop_on_v2_png", "transport_start_stop_on_v2.png", BinaryData::transport_start_stop_on_v2_png,
      BinaryData::transport_start_stop_on_v2_pngSize, Kind::PngRgba, 2172, 724 },
};

// What a file's header says about it, read from the bytes rather than through a decoder.
struct Header
{
    Kind kind;
    int width = 0, height = 0;
};

// Reads `bytes` bytes at p as one unsigned big-endian number, the byte order PNG and JPEG headers
// use; for example 0x07, 0x08 gives 0x0708 = 1800, the plate's width.
int bigEndian (const juce::uint8* p, int bytes)
{
    auto value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// A baseline JPEG (start-of-frame 0) with 8-bit samples and three components, or an 8-bit RGBA
// PNG without interlacing; anything else fails the test.
testing::AssertionResult readHeader (const char* data, int size, Header& header)
{
    const auto* bytes = reinterpret_cast<const juce::uint8*> (data);

    static constexpr juce::uint8 pngSignature[] { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    // The length test keeps every IHDR byte read below inside the data: 8 signature bytes, the
    // chunk's 4-byte length and 4-byte type, 13 data bytes and a 4-byte CRC add up to 33.
    if (size > 33 && std::equal (std::begin (pngSignature), std::end (pngSignature), bytes))
    {
        const auto* ihdr = bytes + 16;
        if (std::memcmp (bytes + 12, "IHDR", 4) != 0)
            return testing::AssertionFailure() << "PNG without IHDR first";
        // In the IHDR data, bytes 0 to 7 hold width and height, byte 8 the bit depth, 9 the colour
        // type (6 is RGBA) and 12 the interlace method.
        if (ihdr[8] != 8 || ihdr[9] != 6 || ihdr[12] != 0)
            return testing::AssertionFailure() << "PNG depth " << (int) ihdr[8] << ", colour type " << (int) ihdr[9]
                                               << ", interlace " << (int) ihdr[12];
        header = { Kind::PngRgba, bigEndian (ihdr, 4), bigEndian (ihdr + 4, 4) };
        return testing::AssertionSuccess();
    }

    if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return testing::AssertionFailure() << "neither PNG nor JPEG";

    // Walks the segments after the start-of-image marker; the bound keeps bytes[i + 9], the last
    // frame byte read, inside the data.
    for (int i = 2; i + 9 < size;)
    {
        if (bytes[i] != 0xFF)
            return testing::AssertionFailure() << "JPEG marker expected at " << i;

        const auto marker = bytes[i + 1];
        // Every start-of-frame marker other than the baseline one fails here; the three codes
        // excluded from the range are not frame headers.
        if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return testing::AssertionFailure() << "JPEG frame is not baseline: marker " << (int) marker;

        if (marker == 0xC0)
        {
            // After the marker and the 2-byte segment length come precision, height (2 bytes),
            // width (2 bytes) and component count, so width is read at frame + 3 and height at
            // frame + 1.
            const auto* frame = bytes + i + 4;
            if (frame[0] != 8 || frame[5] != 3)
                return testing::AssertionFailure()
                    << "JPEG precision " << (int) frame[0] << ", components " << (int) frame[5];
            header = { Kind::BaselineJpegRgb, bigEndian (frame + 3, 2), bigEndian (frame + 1, 2) };
            return testing::AssertionSuccess();
        }
        // The segment length counts its own two bytes but not the marker's, hence the extra 2; i
        // therefore always moves forward.
        i += 2 + bigEndian (bytes + i + 2, 2);
    }
    return testing::AssertionFailure() << "JPEG without a frame header";
}
} // namespace

TEST (EmbeddedImages, ListsTheFiveResourcesInOrder)
{
    ASSERT_EQ (BinaryData::namedResourceListSize, 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_STREQ (BinaryData::namedResourceList[i], resources[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], resources[i].fileName);
    }
}

TEST (EmbeddedImages, EachResourceIsItsFileAndDecodesAsStated)
{
    for (const auto& r : resources)
    {
        SCOPED_TRACE (r.name);

        auto size = -1;
        // The lookup must return the very pointer of the named symbol and write the table's size.
        EXPECT_EQ (BinaryData::getNamedResource (r.name, size), r.data);
        EXPECT_EQ (size, r.size);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (r.name), r.fileName);

        // The embedded bytes are exactly the committed file.
        juce::MemoryBlock file;
        ASSERT_TRUE (
            juce::File (TARVEL_SOURCE_DIR).getChildFile ("resources").getChildFile (r.fileName).loadFileAsData (file));
        EXPECT_EQ (juce::MemoryBlock (r.data, (size_t) r.size), file);

        Header header {};
        ASSERT_TRUE (readHeader (r.data, r.size, header));
        EXPECT_EQ (header.kind, r.kind);
        EXPECT_EQ (header.width, r.width);
        EXPECT_EQ (header.height, r.height);

        const auto image = juce::ImageCache::getFromMemory (r.data, r.size);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), r.width);
        EXPECT_EQ (image.getHeight(), r.height);
        EXPECT_EQ (image.hasAlphaChannel(), r.kind == Kind::PngRgba);
    }
}

TEST (EmbeddedImages, NamesThatAreNotResourcesFindNothing)
{
    for (const char* name : { "knob_unified_v1.png", "", static_cast<const char*> (nullptr), "knob_unified_v1",
                              "Knob_unified_v1_png", "plate_concrete_jpg " })
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        // Starting from 123 shows that a failed lookup writes 0 into size rather than leaving it
        // as it was.
        auto size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);

        if (name != nullptr)
        {
            EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
        }
    }
}
