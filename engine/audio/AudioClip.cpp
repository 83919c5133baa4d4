/*
 * Builds sound clips from generated samples, from bytes in memory or from a file, reading just
 * enough of each container to learn its format, channels, rate and length. FromFile loads the
 * whole file and passes it to FromBytes, which tries the WAV, Ogg and MP3 parsers in turn and
 * falls back to a default description. Each parser returns nothing when the bytes are not its own
 * format, and that is what lets the next one try. Only uncompressed WAV data is decoded into
 * samples; the other formats yield header facts alone.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine::audio
{

namespace
{

using Bytes = std::span<const std::uint8_t>;

// Little-endian, and without a bounds check: the caller must know that both bytes exist. The bytes
// 0x44 0xAC give 0xAC44, which is 44100.
std::uint32_t U16(Bytes b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t U32(Bytes b, size_t at)
{
    // The top byte is widened to unsigned before the shift; as a promoted int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint64_t U64(Bytes b, size_t at)
{
    return U32(b, at) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
}
// Gives false when the tag would run past the end, so callers can probe offsets they have not
// checked. The length comes from strlen, so a tag cannot contain a zero byte.
bool Tag(Bytes b, size_t at, const char* tag)
{
    const size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// What a parser learned. The defaults also serve unchanged as the description of bytes that no
// parser recognises.
struct Parsed
{
    AudioClip::Format format = AudioClip::Format::Unknown;
    float length = AudioClip::kDefaultLength;
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples;
};

// RIFF/WAVE: chunks may come in any order and the data chunk's size may overstate what arrived
// (streamed writers put 0xFFFFFFFF there), so it is clipped to the bytes present.
std::optional<Parsed> ParseWav(Bytes b)
{
    if (!Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE"))
        return std::nullopt;
    std::uint32_t formatTag = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
    bool haveFormat = false;
    size_t dataAt = 0, dataSize = 0;
    bool haveData = false;
    // Starts behind the 12-byte RIFF header. The condition guarantees a full 8-byte chunk header,
    // which also keeps `b.size() - body` from wrapping below zero.
    for (size_t at = 12; at + 8 <= b.size();)
    {
        const std::uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        const size_t available = std::min<size_t>(size, b.size() - body);
        if (Tag(b, at, "fmt ") && available >= 16)
        {
            formatTag = U16(b, body);
            channels = U16(b, body + 2);
            rate = U32(b, body + 4);
            blockAlign = U16(b, body + 12);
            bits = U16(b, body + 14);
            if (formatTag == 0xFFFE && available >= 26) // extensible: the sub-format starts with the tag
                formatTag = U16(b, body + 24);
            haveFormat = true;
        }
        else if (Tag(b, at, "data"))
        {
            dataAt = body;
            dataSize = available;
            haveData = true;
        }
        // A clipped chunk reaches the end of the bytes, so no other chunk can follow it.
        if (available < size)
            break;
        // A chunk of 5 bytes whose body starts at 20 puts the next header at 20 + 5 + 1 = 26.
        at = body + size + (size & 1u); // chunks are padded to an even size
    }
    // The zero tests protect the divisions by rate and block size below.
    if (!haveFormat || !haveData || channels == 0 || rate == 0 || blockAlign == 0)
        return std::nullopt;

    Parsed p;
    p.format = AudioClip::Format::Wav;
    p.channels = static_cast<int>(channels);
    p.frequency = static_cast<int>(rate);
    // An incomplete last frame is dropped. For 16-bit stereo at 44100 Hz a frame is 4 bytes, so
    // 176400 bytes are 44100 frames, or one second.
    const size_t frames = dataSize / blockAlign;
    p.length = static_cast<float>(static_cast<double>(frames) / rate);

    const std::uint32_t bytesPerSample = bits / 8;
    const bool pcm = formatTag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool ieee = formatTag == 3 && bits == 32;
    // Only tightly packed layouts are decoded; others keep their length but get no samples. The
    // equality also keeps the reads in range, because frames * channels * bytesPerSample is then
    // frames * blockAlign, at most dataSize.
    if ((pcm || ieee) && bytesPerSample * channels == blockAlign)
    {
        p.samples.reserve(frames * channels);
        for (size_t i = 0; i < frames * channels; ++i)
        {
            const size_t at = dataAt + i * bytesPerSample;
            float v = 0;
            // Integer samples are scaled to at least -1 and at most 1. 8-bit data is unsigned
            // around 128, so byte 192 gives 64 / 128 = 0.5; wider data is signed, so 16384 in 16
            // bits also gives 0.5. Float data is copied bit for bit and not clamped.
            if (ieee)
            {
                const std::uint32_t raw = U32(b, at);
                std::memcpy(&v, &raw, sizeof v);
            }
            else if (bits == 8)
                v = (static_cast<int>(b[at]) - 128) / 128.0f;
            else if (bits == 16)
                v = static_cast<std::int16_t>(U16(b, at)) / 32768.0f;
            else if (bits == 24)
            {
                // Three bytes leave the sign in bit 23, so it is extended by hand: 0xFFFFFF is
                // 16777215, less 16777216 gives -1.
                std::int32_t s = static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16));
                if (s & 0x800000)
                    s -= 0x1000000;
                v = static_cast<float>(s) / 8388608.0f;
            }
            else
                v = static_cast<float>(static_cast<std::int32_t>(U32(b, at)) / 2147483648.0);
            p.samples.push_back(v);
        }
    }
    return p;
}

// Ogg: the first packet names the codec and its rate; the granule position of the last page is
// the number of samples per channel (for Opus at 48 kHz, less the pre-skip).
std::optional<Parsed> ParseOgg(Bytes b)
{
    if (!Tag(b, 0, "OggS") || b.size() < 28)
        return std::nullopt;
    // The first packet follows the 27-byte page header and its segment table, whose entry count is
    // in byte 26. With one segment the packet starts at 28.
    const size_t packet = 27 + b[26];
    Parsed p;
    std::uint64_t preSkip = 0;
    if (Tag(b, packet, "\x01vorbis") && packet + 16 <= b.size())
    {
        p.format = AudioClip::Format::OggVorbis;
        p.channels = b[packet + 11];
        p.frequency = static_cast<int>(U32(b, packet + 12));
    }
    else if (Tag(b, packet, "OpusHead") && packet + 12 <= b.size())
    {
        p.format = AudioClip::Format::OggOpus;
        p.channels = b[packet + 9];
        preSkip = U16(b, packet + 10);
        p.frequency = 48000;
    }
    else
        return std::nullopt;
    if (p.frequency <= 0 || p.channels <= 0)
        return std::nullopt;
    // Scans backwards so that the last usable page is found first. The size check at the top keeps
    // the subtraction from wrapping, and the decrement inside the condition lets the unsigned
    // index reach 0 and still end the loop.
    for (size_t at = b.size() - 4; at-- > 0;)
        if (Tag(b, at, "OggS") && at + 14 <= b.size())
        {
            const std::uint64_t granule = U64(b, at + 6);
            if (granule == ~0ull || granule == 0) // no packet ends here, or a header page: look further back
                continue;
            // An Opus granule of 96312 with a pre-skip of 312 leaves 96000 samples, or 2 seconds
            // at 48 kHz. A granule below the pre-skip counts as 0 instead of wrapping.
            const std::uint64_t samples = granule > preSkip ? granule - preSkip : 0;
            p.length = static_cast<float>(static_cast<double>(samples) / p.frequency);
            return p;
        }
    return p; // header only: default length
}

// MP3: skip an ID3v2 tag, read the first frame header; a Xing/Info header gives the frame count,
// otherwise the length is estimated from the bit rate (exact for constant bit rates).
std::optional<Parsed> ParseMp3(Bytes b)
{
    size_t at = 0;
    // The tag size holds 7 bits per byte, high byte first, and leaves out the 10-byte tag header.
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267.
    if (Tag(b, 0, "ID3") && b.size() >= 10)
        at = 10 + ((b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F));
    for (; at + 4 <= b.size() && at < 64 * 1024; ++at)
    {
        if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0)
            continue;
        const int version = (b[at + 1] >> 3) & 3; // 0: 2.5, 2: 2, 3: 1
        const int layer = (b[at + 1] >> 1) & 3;   // 1: III
        const int bitrateIndex = b[at + 2] >> 4;
        const int rateIndex = (b[at + 2] >> 2) & 3;
        // Besides refusing headers that cannot be used, this keeps the table lookups in range (bit
        // rate index 1 to 14, rate index 0 to 2) and the bit rate above zero for the division
        // below.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            continue;
        static const int kBitratesV1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
        static const int kBitratesV2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
        static const int kRates[] = {44100, 48000, 32000};
        const bool v1 = version == 3;
        const int bitrate = (v1 ? kBitratesV1 : kBitratesV2)[bitrateIndex] * 1000;
        // MPEG 2 halves the base rate and 2.5 quarters it: 44100 becomes 22050 or 11025.
        const int rate = kRates[rateIndex] / (v1 ? 1 : (version == 2 ? 2 : 4));
        const bool mono = (b[at + 3] >> 6) == 3;
        // MPEG 1 at 128 kbit/s and 44100 Hz gives a frame of 144 * 128000 / 44100 = 417 bytes,
        // rounded down, plus one when the padding bit is set.
        const int samplesPerFrame = v1 ? 1152 : 576;
        // Two bytes of 0xFFE in other data are common: a frame must be followed by another one
        // (when the bytes reach that far) before the header is believed.
        const size_t frameBytes =
            static_cast<size_t>(samplesPerFrame / 8 * bitrate / rate) + ((b[at + 2] >> 1) & 1);
        const size_t nextAt = at + frameBytes;
        if (nextAt + 2 <= b.size() && (b[nextAt] != 0xFF || (b[nextAt + 1] & 0xE0) != 0xE0))
            continue;
        Parsed p;
        p.format = AudioClip::Format::Mp3;
        p.channels = mono ? 1 : 2;
        p.frequency = rate;
        // The Xing or Info tag sits behind the 4-byte frame header and the side information, whose
        // size depends on version and channel mode; for MPEG 1 stereo that is 36 bytes into the
        // frame.
        const size_t xing = at + 4 + (v1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
        if ((Tag(b, xing, "Xing") || Tag(b, xing, "Info")) && xing + 12 <= b.size() && (b[xing + 7] & 1))
        {
            // Present only when the lowest flag bit is set, and stored high byte first, so U32
            // does not fit. 1000 frames of 1152 samples at 44100 Hz last about 26.1 seconds.
            const std::uint32_t frames = (std::uint32_t{b[xing + 8]} << 24) |
                                         (std::uint32_t{b[xing + 9]} << 16) |
                                         (std::uint32_t{b[xing + 10]} << 8) | b[xing + 11];
            p.length = static_cast<float>(static_cast<double>(frames) * samplesPerFrame / rate);
        }
        else
            p.length = static_cast<float>(static_cast<double>(b.size() - at) * 8 / bitrate);
        return p;
    }
    return std::nullopt;
}

} // namespace

// Channels and frequency are raised to at least 1 and the length to at least 0. A NaN length also
// becomes 0, because std::max keeps its first argument when the comparison is false.
AudioClip::AudioClip(std::string name, float lengthSeconds, int channels, int frequency, Format format)
    : _name(std::move(name)), _length(std::max(0.0f, lengthSeconds)), _channels(std::max(1, channels)),
      _frequency(std::max(1, frequency)), _format(format)
{
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int channels,
                                             int frequency)
{
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, channels, frequency,
                                       Format::Generated);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency)
{
    // Clamped here as well as in the constructor, because the length is computed by dividing by
    // both first. 88200 samples in 2 channels at 44100 Hz make one second.
    channels = std::max(1, channels);
    frequency = std::max(1, frequency);
    const auto frames = samples.size() / static_cast<size_t>(channels);
    auto clip = std::make_shared<AudioClip>(std::move(name), static_cast<float>(double(frames) / frequency),
                                            channels, frequency, Format::Generated);
    clip->_samples = std::move(samples);
    return clip;
}

// MP3 comes last because its parser searches for a short bit pattern that can turn up in other
// data, while WAV and Ogg must match a tag at the very start.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes)
{
    std::optional<Parsed> parsed = ParseWav(bytes);
    if (!parsed)
        parsed = ParseOgg(bytes);
    if (!parsed)
        parsed = ParseMp3(bytes);
    if (!parsed)
        parsed = Parsed{};
    auto clip = std::make_shared<AudioClip>(std::move(name), parsed->length, parsed->channels,
                                            parsed->frequency, parsed->format);
    clip->_samples = std::move(parsed->samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string_view bytes)
{
    return FromBytes(std::move(name), std::span<const std::uint8_t>(
                                          reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::string& path)
{
    // Binary mode keeps the platform from translating line ends, which would corrupt the sound
    // data.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Log::Error("AudioClip: cannot read \"" + path + "\"");
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The view is valid only while `bytes` lives; the clip holds its own decoded samples and keeps
    // no reference to it.
    return FromBytes(std::move(name), std::string_view(bytes));
}

} // namespace engine::audio
