#include "tests/fuzz/FuzzCheck.h"

#include "engine/image/Texture.h"

#include <vector>

// Downloaded PNG and JPEG images: what decodes has whole RGBA rows within the size limits, and its
// PNG encoding decodes to the same pixels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const auto texture = engine::Texture::Decode(bytes);
    if (!texture)
        return 0;
    const std::int64_t pixels = std::int64_t{texture->Width()} * texture->Height();
    FUZZ_CHECK(texture->Width() > 0 && texture->Height() > 0 && texture->Width() <= engine::Texture::kMaxSide &&
                   texture->Height() <= engine::Texture::kMaxSide && pixels <= engine::Texture::kMaxPixels,
               "a decoded image outside the limits");
    FUZZ_CHECK(texture->Pixels().size() == static_cast<std::size_t>(pixels) * 4, "pixel buffer size");
    if (pixels > 256 * 256)
        return 0; // re-encoding large images would only slow the search
    const auto again = engine::Texture::Decode(texture->EncodePng());
    FUZZ_CHECK(again && again->Width() == texture->Width() && again->Pixels() == texture->Pixels(),
               "an image does not survive its PNG encoding");
    return 0;
}
