#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio
{

// A sound: its name (what game code matches clips by), its length, and optionally its samples.
// Clips are shared between sources and caches, so they are handed around as shared_ptr.
class AudioClip
{
public:
    enum class Format
    {
        Generated, // made in code
        Wav,
        OggVorbis,
        OggOpus,
        Mp3,
        Unknown
    };

    // Length given to clips whose bytes do not tell their length.
    static constexpr float kDefaultLength = 1.0f;

    // A clip of a given length without samples (tests, placeholders).
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int channels = 1,
                                             int frequency = 44100);
    // Interleaved samples in [-1, 1]; the length follows from their count.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int frequency);
    // A clip from the bytes of a sound file (a download). WAV, Ogg (Vorbis, Opus) and MP3 headers give
    // the length, PCM WAV also the samples; anything else becomes a clip of kDefaultLength with
    // Format::Unknown. Never fails.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes);
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string_view bytes);
    // Reads a file and parses it as FromBytes does; null (and a logged error) when it cannot be read.
    static std::shared_ptr<AudioClip> FromFile(std::string name, const std::string& path);

    AudioClip(std::string name, float lengthSeconds, int channels, int frequency, Format format);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    float Length() const { return _length; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    Format SourceFormat() const { return _format; }
    // Interleaved samples, empty when the clip has none.
    const std::vector<float>& Samples() const { return _samples; }
    bool HasSamples() const { return !_samples.empty(); }

private:
    std::string _name;
    float _length = 0;
    int _channels = 1;
    int _frequency = 44100;
    Format _format = Format::Generated;
    std::vector<float> _samples;
};

} // namespace engine::audio
