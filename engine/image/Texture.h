#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{

// An image in memory: width × height pixels of 8-bit red, green, blue and alpha, rows from the top.
// Textures downloaded from a URL carry the URL (or any caller's label) as their name.
class Texture final
{
public:
    // Decoding refuses larger images rather than allocate what a hostile file asks for.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26; // 256 MiB of RGBA

    Texture() = default;
    // Transparent black.
    Texture(int width, int height);
    // `rgba` holds width × height × 4 bytes; a vector of another size is cut or padded with
    // transparent black so that the size invariant holds.
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The same bytes, writable; the size is fixed.
    std::span<std::uint8_t> MutablePixels() { return _pixels; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // PNG (any bit depth, palette, grey, with or without alpha) or baseline/progressive JPEG (grey
    // or colour; CMYK is refused), told apart by their signatures. Anything else, a truncated or
    // damaged file, or an image over the size limits gives nullopt; bad input never crashes.
    static std::optional<Texture> Decode(const std::vector<std::uint8_t>& bytes);

    // An 8-bit RGBA PNG of the pixels; empty for an empty texture or when encoding fails.
    std::vector<std::uint8_t> EncodePng() const;
    // A PNG of the image given the file it was decoded from: that file itself when it is a PNG
    // (taken over, not copied, and not encoded again), else EncodePng().
    std::vector<std::uint8_t> PngFrom(std::vector<std::uint8_t>&& decodedFrom) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::string _name;
};

} // namespace engine
