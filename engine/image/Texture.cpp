#include "engine/image/Texture.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace engine
{

namespace
{

bool WithinLimits(std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide &&
           width * height <= Texture::kMaxPixels;
}

bool IsPng(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

bool IsJpeg(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Texture> DecodePng(const std::vector<std::uint8_t>& bytes)
{
    // The simplified API reports errors through the image structure, so no longjmp crosses this frame.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    if (!WithinLimits(image.width, image.height))
    {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        png_image_free(&image);
        return std::nullopt;
    }
    return Texture(static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels));
}

struct JpegErrorManager
{
    jpeg_error_mgr base; // first, so that the library's pointer to it is a pointer to this
    std::jmp_buf jump;
    bool truncated;
};

[[noreturn]] void OnJpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level)
{
    // The library answers a file that ends early with a warning and grey filler; a cut-off download
    // must not pass for an image.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrorManager*>(info->err)->truncated = true;
}

// The library's errors longjmp back to the setjmp below, so this frame holds only trivially
// destructible objects; the pixel vector belongs to the caller.
bool DecodeJpegInto(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& pixels, int& width,
                    int& height)
{
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    errors.truncated = false;
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || !WithinLimits(info.image_width, info.image_height))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    pixels.assign(stride * static_cast<std::size_t>(height), 0);
    while (info.output_scanline < info.output_height && !errors.truncated)
    {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
    }
    const bool complete = info.output_scanline == info.output_height && !errors.truncated;
    if (complete)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return complete && !errors.truncated;
}

std::optional<Texture> DecodeJpeg(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    if (!DecodeJpegInto(bytes, pixels, width, height))
        return std::nullopt;
    return Texture(width, height, std::move(pixels));
}

} // namespace

Texture::Texture(int width, int height) : Texture(width, height, {}) {}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(std::move(rgba))
{
    _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0);
}

std::optional<Texture> Texture::Decode(const std::vector<std::uint8_t>& bytes)
{
    if (IsPng(bytes))
        return DecodePng(bytes);
    if (IsJpeg(bytes))
        return DecodeJpeg(bytes);
    return std::nullopt;
}

std::vector<std::uint8_t> Texture::PngFrom(std::vector<std::uint8_t>&& decodedFrom) const
{
    if (IsPng(decodedFrom))
        return std::move(decodedFrom);
    return EncodePng();
}

std::vector<std::uint8_t> Texture::EncodePng() const
{
    if (Empty())
        return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(_width);
    image.height = static_cast<png_uint_32>(_height);
    image.format = PNG_FORMAT_RGBA;

    // One pass into a buffer that is usually big enough (the worst case for images of up to 64 KiB,
    // a quarter of the raw pixels beyond that); when it is not, the library reports the size it needs
    // and a second pass writes into exactly that much.
    const png_alloc_size_t worstCase = PNG_IMAGE_PNG_SIZE_MAX(image);
    png_alloc_size_t size = worstCase <= 64u * 1024u ? worstCase : std::max<png_alloc_size_t>(64u * 1024u, _pixels.size() / 4);
    std::vector<std::uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, _pixels.data(), 0, nullptr))
    {
        if (size <= png.size() || size == 0)
            return {};
        png.assign(size, 0);
        if (!png_image_write_to_memory(&image, png.data(), &size, 0, _pixels.data(), 0, nullptr))
            return {};
    }
    png.resize(size);
    return png;
}

} // namespace engine
