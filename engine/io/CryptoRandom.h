#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine
{

// Unpredictable bytes from the system's strong generator (getrandom), for identifiers and secrets. Not
// the game's random source (engine::Random, which tests make repeatable); nothing here can be
// replayed, so game logic must not depend on it.
class CryptoRandom final
{
public:
    // n bytes; empty when the system's generator cannot be read.
    static std::vector<std::uint8_t> Bytes(std::size_t n);
    // A random (version 4) UUID in its 36-character form: lower-case hexadecimal with hyphens.
    static std::string UuidV4();
};

} // namespace engine
