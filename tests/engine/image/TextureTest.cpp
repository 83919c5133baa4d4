/*
 * Checks that pictures survive decoding and encoding, and that bad input yields no texture.
 * Pattern and MakeJpeg produce the PNG and JPEG sources, which go through Texture::Decode and are
 * compared by pixel buffer. PNG keeps pixels exactly, so those comparisons are for equality, while
 * JPEG loses detail and is compared within a tolerance. Pixel buffers hold four bytes a pixel, row
 * after row, in the order red, green, blue, alpha.
 */
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace
{

using engine::Texture;
using Bytes = std::vector<std::uint8_t>;

// A small picture with every alpha level on its diagonal, so that channel order, row order and
// alpha all show in a round trip.
Texture Pattern(int width, int height)
{
    Texture t(width, height);
    auto pixels = t.MutablePixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Row-major offset of the pixel: in a picture 5 wide, x = 2 and y = 1 give (1 * 5 + 2)
            // * 4 = 28. The cast widens the product before it can overflow an int.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 40);
            p[1] = static_cast<std::uint8_t>(y * 70);
            p[2] = static_cast<std::uint8_t>(200 - x * 10);
            // The pixel at 0,0 has alpha 0 but blue 200, so a round trip that dropped the colour
            // of transparent pixels would fail. Larger sums wrap at 256: x = 5, y = 3 give 296,
            // stored as 40.
            p[3] = static_cast<std::uint8_t>((x + y) * 37);
        }
    return t;
}

// A JPEG made with the library itself; `components` 3 for colour, 1 for grey.
Bytes MakeJpeg(int width, int height, int components, const std::uint8_t* colour)
{
    // The colour array must hold as many bytes as there are components. With the standard error
    // handler, a fatal libjpeg error ends the process.
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and leaves it to the caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that must be set first; the quality call
    // in turn adjusts what the defaults set up.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row(static_cast<std::size_t>(width) * components);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < components; ++c)
            row[static_cast<std::size_t>(x) * components + c] = colour[c];
    // The same row is written for every line; jpeg_write_scanlines advances next_scanline, which
    // ends the loop.
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Buffer and size are final only after this call. Destroying the compressor does not free the
    // buffer, so it is copied out and then freed by hand.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

TEST(Texture, PngRoundTripKeepsEveryPixelAndAlpha)
{
    const Texture original = Pattern(5, 3);
    const Bytes png = original.EncodePng();
    // The PNG signature alone takes 8 bytes, and its second byte is the letter P.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    const auto decoded = Texture::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 5);
    EXPECT_EQ(decoded->Height(), 3);
    EXPECT_EQ(decoded->Pixels(), original.Pixels());
    EXPECT_TRUE(decoded->Name().empty());
    EXPECT_TRUE(Texture().EncodePng().empty());

    // A large picture that hardly compresses needs more room than the encoder first gives it.
    Texture noise(300, 200);
    // A fixed seed makes the noise the same on every run. The state wraps modulo 2^32, and the top
    // byte is taken because the low bits of such a generator repeat quickly.
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : noise.MutablePixels())
    {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    const auto again = Texture::Decode(noise.EncodePng());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Pixels(), noise.Pixels());
}

// A PNG of a decoded file is the file itself when it was a PNG; a JPEG is encoded as PNG.
TEST(Texture, PngFromKeepsAPngFileAndEncodesAnyOther)
{
    const Bytes png = Pattern(6, 4).EncodePng();
    const auto fromPng = Texture::Decode(png);
    ASSERT_TRUE(fromPng);
    // A copy of the file is handed over, so that png is still intact for the comparison.
    EXPECT_EQ(fromPng->PngFrom(Bytes(png)), png);

    const std::uint8_t blue[3] = {20, 40, 220};
    const Bytes jpeg = MakeJpeg(8, 8, 3, blue);
    const auto fromJpeg = Texture::Decode(jpeg);
    ASSERT_TRUE(fromJpeg);
    const Bytes encoded = fromJpeg->PngFrom(Bytes(jpeg));
    ASSERT_GT(encoded.size(), 8u);
    EXPECT_EQ(encoded[1], 'P');
    const auto again = Texture::Decode(encoded);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Pixels(), fromJpeg->Pixels());
}

TEST(Texture, JpegDecodesToOpaqueRgba)
{
    const std::uint8_t orange[3] = {240, 120, 20};
    const auto colour = Texture::Decode(MakeJpeg(16, 8, 3, orange));
    ASSERT_TRUE(colour);
    ASSERT_EQ(colour->Width(), 16);
    ASSERT_EQ(colour->Height(), 8);
    ASSERT_EQ(colour->Pixels().size(), 16u * 8u * 4u);
    // The pixel in row 3, column 5 starts at byte (3 * 16 + 5) * 4 = 212, away from the edges of
    // the picture.
    const std::uint8_t* p = &colour->Pixels()[(3 * 16 + 5) * 4];
    EXPECT_NEAR(p[0], 240, 4);
    EXPECT_NEAR(p[1], 120, 4);
    EXPECT_NEAR(p[2], 20, 4);
    EXPECT_EQ(p[3], 255);

    const std::uint8_t grey[1] = {90};
    const auto mono = Texture::Decode(MakeJpeg(4, 4, 1, grey));
    ASSERT_TRUE(mono);
    const std::uint8_t* q = &mono->Pixels()[0];
    EXPECT_NEAR(q[0], 90, 2);
    EXPECT_EQ(q[0], q[1]);
    EXPECT_EQ(q[1], q[2]);
    EXPECT_EQ(q[3], 255);
}

TEST(Texture, GarbageAndTruncatedInputGiveNothing)
{
    const std::uint8_t blue[3] = {0, 0, 255};
    const Bytes png = Pattern(40, 40).EncodePng();
    const Bytes jpeg = MakeJpeg(64, 64, 3, blue);
    // The cuts fall at telling places. Twenty bytes off the PNG remove the 12-byte end chunk and 8
    // bytes of the chunk before it; two bytes off the JPEG remove just its end marker, and even
    // that must be refused.
    const std::vector<Bytes> cases = {
        {},
        {0x89, 'P', 'N', 'G'},
        Bytes(png.begin(), png.begin() + 8),
        Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
        Bytes(png.begin(), png.end() - 20),
        {0xFF, 0xD8, 0xFF},
        Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)),
        Bytes(jpeg.begin(), jpeg.end() - 2),
        Bytes(300, 0xAB),
        {'G', 'I', 'F', '8', '9', 'a'},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_FALSE(Texture::Decode(cases[i])) << "case " << i;
}

TEST(Texture, DamagedFilesNeverCrashTheDecoder)
{
    const std::uint8_t green[3] = {10, 200, 30};
    const std::vector<Bytes> sources = {Pattern(24, 24).EncodePng(), MakeJpeg(24, 24, 3, green)};
    std::uint32_t state = 12345;
    auto next = [&state]
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (const Bytes& source : sources)
        for (int round = 0; round < 200; ++round)
        {
            Bytes damaged = source;
            for (int k = 0; k < 4; ++k)
                damaged[8 + next() % (damaged.size() - 8)] = static_cast<std::uint8_t>(next());
            const auto decoded = Texture::Decode(damaged);
            if (decoded)
            {
                EXPECT_EQ(decoded->Pixels().size(),
                          static_cast<std::size_t>(decoded->Width()) * decoded->Height() * 4);
            }
        }
}

TEST(Texture, PixelBufferAlwaysMatchesTheSize)
{
    // A 2 by 2 picture needs 16 bytes, so 100 are cut to 16; a 2 by 1 picture needs 8, so 3 are
    // filled up with zeros.
    const Texture cut(2, 2, Bytes(100, 7));
    EXPECT_EQ(cut.Pixels().size(), 16u);
    const Texture padded(2, 1, Bytes(3, 7));
    ASSERT_EQ(padded.Pixels().size(), 8u);
    EXPECT_EQ(padded.Pixels()[7], 0);
    Texture named(1, 1);
    named.SetName("https://host/a.png");
    EXPECT_EQ(named.Name(), "https://host/a.png");
    EXPECT_TRUE(Texture(0, 5).Empty());
}

} // namespace
