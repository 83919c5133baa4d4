#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

// The Blowfish cipher under a key given as hexadecimal text, two characters per byte (the form in
// which the link service shares its key). Only ECB decryption is offered: it is what that service
// speaks. Never log the key.
class Blowfish final
{
public:
    // A key text of odd length, with anything but hexadecimal digits, or outside 1 to 72 bytes
    // makes a cipher that deciphers nothing.
    explicit Blowfish(std::string_view hexKey);

    bool IsValid() const { return !_hexKey.empty(); }

    // The deciphered bytes of whole 8-byte blocks; nothing for another length or an invalid key.
    std::optional<std::vector<std::uint8_t>> DecryptEcb(std::span<const std::uint8_t> data) const;

private:
    std::string _hexKey;
};

} // namespace qor::Utils
