#include "ConcurrentImageDecode.h"

#include <BinaryData.h>
#include <future>

namespace
{
// The key under which getFromMemory files an image: the address of its data.
juce::int64 imageCacheKey (const char* data)
{
    return (juce::int64) (juce::pointer_sized_int) data;
}
} // namespace

namespace embeddedImages
{
const std::array<EmbeddedImage, 4>& windowPhotographs()
{
    static const std::array<EmbeddedImage, 4> photographs {
        EmbeddedImage { BinaryData::knob_unified_v1_png, BinaryData::knob_unified_v1_pngSize },
        EmbeddedImage { BinaryData::master_mix_hardware_v1_png, BinaryData::master_mix_hardware_v1_pngSize },
        EmbeddedImage { BinaryData::transport_start_stop_off_v2_png, BinaryData::transport_start_stop_off_v2_pngSize },
        EmbeddedImage { BinaryData::transport_start_stop_on_v2_png, BinaryData::transport_start_stop_on_v2_pngSize },
    };
    return photographs;
}

std::vector<juce::Image> decodeIntoImageCacheConcurrently (const std::vector<EmbeddedImage>& images)
{
    std::vector<juce::Image> decoded;
    // One per image; an empty future where the cache already had it. Destroying a future waits for
    // its thread, so none outlives this call, whatever happens.
    std::vector<std::future<juce::Image>> decoding;
    decoded.reserve (images.size());
    decoding.reserve (images.size());

    for (const auto& image : images)
    {
        decoded.push_back (juce::ImageCache::getFromHashCode (imageCacheKey (image.data)));
        if (decoded.back().isValid())
            decoding.emplace_back();
        else
            // Where no thread can be started, the image is decoded on this one when it is waited for.
            decoding.push_back (std::async (std::launch::async | std::launch::deferred, [image] {
                return juce::ImageFileFormat::loadFrom (image.data, (size_t) image.size);
            }));
    }

    for (size_t i = 0; i < images.size(); ++i)
    {
        if (! decoding[i].valid())
            continue;
        decoded[i] = decoding[i].get();
        juce::ImageCache::addImageToCache (decoded[i], imageCacheKey (images[i].data));
    }
    return decoded;
}

std::vector<juce::Image> decodeWindowImagesConcurrently()
{
    // Once the skin list is built it holds the texture for the rest of the process, and the cache
    // keeps what is held, so the texture is decoded here only before the first window.
    std::vector<EmbeddedImage> images (windowPhotographs().begin(), windowPhotographs().end());
    images.push_back ({ BinaryData::plate_concrete_jpg, BinaryData::plate_concrete_jpgSize });
    return decodeIntoImageCacheConcurrently (images);
}
} // namespace embeddedImages
