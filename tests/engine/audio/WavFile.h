#pragma once

#include <cstdint>
#include <string>

// Builds small WAV files in memory for the audio tests.
namespace
{

inline void Put16(std::string& s, std::uint32_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, std::uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A PCM WAV file; `declaredData` overrides the data chunk's size field (streamed writers).
inline std::string Wav(int channels, int rate, int bits, const std::string& data, bool extraChunkFirst = false,
                std::uint32_t declaredData = 0)
{
    std::string body = "WAVE";
    if (extraChunkFirst)
    {
        body += "LIST";
        Put32(body, 3);
        body += "abc";
        body += '\0'; // pad to even size
    }
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, channels);
    Put32(body, rate);
    Put32(body, rate * channels * bits / 8);
    Put16(body, channels * bits / 8);
    Put16(body, bits);
    body += "data";
    Put32(body, declaredData ? declaredData : static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<std::uint32_t>(body.size()));
    return file + body;
}

} // namespace
