/*
 * Checks that decodeIntoImageCacheConcurrently returns one image per input, in input order, and
 * leaves each one in juce::ImageCache so that a later getFromMemory on the same bytes hands back
 * that very object. Images already in the cache are reused, and bytes that don't decode give a
 * null image in their own place without shifting the others. Each result is also compared pixel by
 * pixel with a decode of the same bytes that does not go through the cache.
 */
#include <gtest/gtest.h>

#include <BinaryData.h>

#include "ConcurrentImageDecode.h"
#include "RenderTestHelpers.h"

namespace
{
// An embedded image from outside windowPhotographs(), so the batch is not made only of that list.
const embeddedImages::EmbeddedImage plate { BinaryData::plate_concrete_jpg, BinaryData::plate_concrete_jpgSize };

// Decodes straight from the bytes and skips the cache, so the reference is a separate image and
// never the cached object.
juce::Image decodedOnItsOwn (const embeddedImages::EmbeddedImage& image)
{
    return juce::ImageFileFormat::loadFrom (image.data, (size_t) image.size);
}
} // namespace

TEST (ConcurrentImageDecode, LaterGetFromMemoryReturnsTheVeryImagesDecoded)
{
    // Drops cache entries that nothing holds, so images left by earlier tests are decoded here
    // rather than found already cached.
    juce::ImageCache::releaseUnusedImages();
    std::vector<embeddedImages::EmbeddedImage> images (embeddedImages::windowPhotographs().begin(),
                                                       embeddedImages::windowPhotographs().end());
    images.push_back (plate);

    const auto decoded = embeddedImages::decodeIntoImageCacheConcurrently (images);

    ASSERT_EQ (decoded.size(), images.size());
    for (size_t i = 0; i < images.size(); ++i)
    {
        // ASSERT ends the test at the first invalid image, so the comparisons below never run on a
        // null one.
        ASSERT_TRUE (decoded[i].isValid()) << i;
        // The same image object, not an equal one decoded a second time.
        EXPECT_EQ (juce::ImageCache::getFromMemory (images[i].data, images[i].size), decoded[i]) << i;
        EXPECT_TRUE (test::imagesMatch (decoded[i], decodedOnItsOwn (images[i]))) << i;
    }
}

TEST (ConcurrentImageDecode, ImagesAlreadyCachedAreNotDecodedAgain)
{
    const auto& knob = embeddedImages::windowPhotographs()[0];
    // Holding `cached` keeps this entry alive in the cache while the batch runs.
    const auto cached = juce::ImageCache::getFromMemory (knob.data, knob.size);

    const auto decoded =
        embeddedImages::decodeIntoImageCacheConcurrently ({ knob, embeddedImages::windowPhotographs()[1] });

    ASSERT_EQ (decoded.size(), 2u);
    // juce::Image equality compares the shared pixel data, so equal here means the cached object
    // was reused and not decoded again.
    EXPECT_EQ (decoded[0], cached);
    EXPECT_TRUE (decoded[1].isValid());
}

TEST (ConcurrentImageDecode, DataThatDoesNotDecodeGivesANullImageInItsPlace)
{
    // sizeof counts the terminating zero as well, so the whole array is passed as the data.
    static const char notAnImage[] = "neither a PNG nor a JPEG file";
    const auto& knob = embeddedImages::windowPhotographs()[0];

    // Bad data on both sides of a good image, the last one with size zero, shows that the null
    // results keep their indices and don't move the good one.
    const auto decoded = embeddedImages::decodeIntoImageCacheConcurrently (
        { { notAnImage, (int) sizeof notAnImage }, knob, { notAnImage, 0 } });

    ASSERT_EQ (decoded.size(), 3u);
    EXPECT_TRUE (decoded[0].isNull());
    EXPECT_EQ (decoded[1], juce::ImageCache::getFromMemory (knob.data, knob.size));
    EXPECT_TRUE (decoded[2].isNull());
}
