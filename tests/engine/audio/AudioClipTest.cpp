/*
 * Builds tiny WAV, Ogg Vorbis and MP3 byte strings in memory and checks the format, length,
 * channels and samples that AudioClip reads from them. Bytes it can't understand still give a
 * clip, with a default length, whereas a missing file gives null and an error in the log. Clips
 * made directly from a length or from samples are covered last. The expected lengths follow from
 * byte counts and rates, so a change to the test data has to change both.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using engine::audio::AudioClip;

namespace
{


TEST(AudioClipTest, WavLengthAndSamplesFromHeader)
{
    struct Case
    {
        const char* what;
        int channels, rate, bits;
        size_t dataBytes;
        bool extraChunk;
        std::uint32_t declared;
        float length;
    };
    // Length is data bytes divided by channels, bytes per sample and rate: 8000 / (2 * 2 * 8000)
    // gives 0.25 s for the stereo case. In the last case the declared size is far beyond the real
    // data, so length comes from the 8000 bytes present: 8000 / (2 * 8000) = 0.5 s.
    const Case cases[] = {
        {"mono 16-bit", 1, 8000, 16, 16000, false, 0, 1.0f},
        {"stereo 16-bit", 2, 8000, 16, 8000, false, 0, 0.25f},
        {"chunk before fmt", 1, 4000, 8, 2000, true, 0, 0.5f},
        {"streamed size field", 1, 8000, 16, 8000, false, 0xFFFFFFFFu, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto clip =
            AudioClip::FromBytes("beep", Wav(c.channels, c.rate, c.bits, std::string(c.dataBytes, '\0'),
                                             c.extraChunk, c.declared));
        EXPECT_EQ(clip->SourceFormat(), AudioClip::Format::Wav);
        EXPECT_FLOAT_EQ(clip->Length(), c.length);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.rate);
        // Samples of all channels are counted together, so the stereo case has 4000 values for
        // 2000 points in time.
        EXPECT_EQ(clip->Samples().size(), c.dataBytes / (c.bits / 8));
    }

    std::string data;
    // Signed 16-bit values are divided by 32768: 0x4000 is 16384 and gives 0.5, while 0x8000 is
    // -32768 and gives -1.
    Put16(data, 0x4000); // 0.5
    Put16(data, 0x8000); // -1
    const auto clip = AudioClip::FromBytes("two", Wav(1, 2, 16, data));
    ASSERT_EQ(clip->Samples().size(), 2u);
    EXPECT_FLOAT_EQ(clip->Samples()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[1], -1.0f);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
}

TEST(AudioClipTest, BrokenOrUnknownBytesGetTheDefaultLength)
{
    // A RIFF header and a complete PCM format chunk need at least 12 + 8 + 16 bytes, so 30 bytes
    // end before the format is complete.
    const std::string truncated = Wav(1, 8000, 16, std::string(100, '\0')).substr(0, 30);
    // The last entry is a RIFF header without chunks. Its length is passed explicitly because the
    // zero bytes would otherwise end the string early.
    for (const std::string& bytes :
         {std::string("not audio at all"), std::string(), truncated, std::string("RIFF\x04\0\0\0WAVE", 12)})
    {
        const auto clip = AudioClip::FromBytes("x", bytes);
        EXPECT_EQ(clip->SourceFormat(), AudioClip::Format::Unknown);
        EXPECT_FLOAT_EQ(clip->Length(), AudioClip::kDefaultLength);
        EXPECT_EQ(clip->Name(), "x");
    }
}

TEST(AudioClipTest, OggVorbisLengthFromLastGranule)
{
    auto page = [](std::uint64_t granule, const std::string& packet)
    {
        std::string p = "OggS";
        p += '\0';
        p += '\0';
        // The 64-bit granule position is stored low half first.
        Put32(p, static_cast<std::uint32_t>(granule));
        Put32(p, static_cast<std::uint32_t>(granule >> 32));
        p += std::string(12, '\0'); // serial, sequence, checksum
        p += '\1';                  // one segment
        // The size must fit one lacing value below 255, since 255 would mean that the packet
        // continues in another segment.
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id += '\2';
    Put32(id, 22050);
    id += std::string(10, '\0');
    // A granule of all ones marks a page on which no packet ends, so the page before it counts:
    // 44100 / 22050 = 2 s.
    const std::string file = page(0, id) + page(44100, std::string(20, 'a')) + page(~0ull, "b");
    const auto clip = AudioClip::FromBytes("music", file);
    EXPECT_EQ(clip->SourceFormat(), AudioClip::Format::OggVorbis);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_EQ(clip->Channels(), 2);
}

TEST(AudioClipTest, Mp3ConstantBitRateEstimate)
{
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames.
    std::string frame("\xFF\xFB\x90\x00", 4);
    frame += std::string(417 - 4, '\0');
    std::string file;
    for (int i = 0; i < 100; ++i)
        file += frame;
    const auto clip = AudioClip::FromBytes("fx", file);
    EXPECT_EQ(clip->SourceFormat(), AudioClip::Format::Mp3);
    // The estimate is file size over bit rate, about 2.6063 s. Counting 100 frames of 1152 samples
    // would give about 2.6122 s, which this tolerance rejects.
    EXPECT_NEAR(clip->Length(), 41700 * 8 / 128000.0, 1e-4);
}

TEST(AudioClipTest, FromFileReadsOrReportsMissingFiles)
{
    const std::string path = ::testing::TempDir() + "h_access_clip.wav";
    {
        // The inner block closes the stream, so the bytes are on disk before the clip is read.
        std::ofstream out(path, std::ios::binary);
        out << Wav(1, 8000, 16, std::string(4000, '\0'));
    }
    const auto clip = AudioClip::FromFile("Tick", path);
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.25f);
    // The deleted file's path serves as the missing file below.
    std::remove(path.c_str());

    engine::LogCapture log;
    EXPECT_EQ(AudioClip::FromFile("Gone", path), nullptr);
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "cannot read"));
}

TEST(AudioClipTest, ClipsMadeInCode)
{
    // A negative length becomes zero.
    EXPECT_FLOAT_EQ(AudioClip::Create("gap", -1)->Length(), 0);
    // 8000 values over 2 channels are 4000 per channel, or one second at 4000 Hz.
    const auto clip = AudioClip::FromSamples("tone", std::vector<float>(8000, 0.1f), 2, 4000);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_TRUE(clip->HasSamples());
}

} // namespace
