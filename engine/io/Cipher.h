#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Blowfish (standard key schedule, 64-bit blocks, big-endian halves) in CBC mode, for the enciphered
// local files, and in ECB mode under a key given as hexadecimal text, for texts that a service
// enciphers with a shared key.
//
// Hazards the callers own:
// - The key is used exactly as given, 1 to 72 bytes. It is never padded or cut: a 15-byte key is
//   a different key from the same bytes padded to 16.
// - Weak keys are accepted (a stored file written under one must stay readable).
// - Nothing is padded: the data must be whole 8-byte blocks; callers add their own padding.
class Cipher final
{
public:
    static constexpr std::size_t kBlockSize = 8;
    static constexpr std::size_t kMinKeySize = 1;
    static constexpr std::size_t kMaxKeySize = 72;

    struct Result
    {
        bool ok = false;
        std::vector<std::uint8_t> bytes;
        std::string error;

        explicit operator bool() const { return ok; }
    };

    // `iv` must be exactly 8 bytes; `data` a multiple of 8 bytes (possibly none).
    static Result Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                          std::span<const std::uint8_t> data);
    static Result Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                          std::span<const std::uint8_t> data);

    // ECB: each 8-byte block on its own. `hexKey` holds two hexadecimal digits (either case) per key
    // byte, 1 to 72 bytes; any other key is refused with an error. `data` a multiple of 8 bytes.
    static Result EncryptEcb(std::string_view hexKey, std::span<const std::uint8_t> data);
    static Result DecryptEcb(std::string_view hexKey, std::span<const std::uint8_t> data);

    // The bytes that hexadecimal text stands for (two digits per byte), or nothing when the text has
    // an odd number of characters or one that is not a hexadecimal digit.
    static std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view hex);

    // The bytes of a text (UTF-8 stays UTF-8), for keys, vectors and data held as texts.
    static std::span<const std::uint8_t> Bytes(std::string_view text)
    {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

} // namespace engine
