#pragma once

#include "engine/io/Cipher.h"

#include <cstdint>
#include <span>

namespace engine
{

// Blowfish in ECB mode (each 8-byte block on its own, no chaining), for data whose sender speaks that
// mode. Same key rules as Cipher: 1 to 72 bytes used exactly as given, weak keys accepted, nothing
// padded (whole 8-byte blocks only; callers strip their own padding).
//
// ECB shows equal plaintext blocks as equal ciphertext blocks: use it only where a peer requires it,
// never for data this system chooses the format of.
class BlowfishEcb final
{
public:
    static Cipher::Result Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
    static Cipher::Result Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
};

} // namespace engine
