#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>
#include <vector>

namespace embeddedImages
{
// An embedded image file: its bytes, as juce::ImageCache::getFromMemory takes them.
struct EmbeddedImage
{
    const char* data;
    int size;
};

// The window's four large photographs: the two knob artworks and the transport key off and on.
const std::array<EmbeddedImage, 4>& windowPhotographs();

// Decodes those of the images that the image cache does not hold yet, each on a thread of its
// own, and adds them to the cache on the calling thread under the key getFromMemory looks for,
// so that a later getFromMemory of the same data returns the very image decoded here. Returns
// once every decode has finished, with the images in the order given: the cached ones as they
// were, and a null image, not cached, for data that does not decode.
std::vector<juce::Image> decodeIntoImageCacheConcurrently (const std::vector<EmbeddedImage>& images);

// The photographs and, until this process has it decoded, the background texture: what the
// window takes from the image cache while it is built.
std::vector<juce::Image> decodeWindowImagesConcurrently();
} // namespace embeddedImages
