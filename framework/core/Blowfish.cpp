/*
 * Keeps the key text only if it passes the constructor's check; an empty one makes every
 * decryption return nothing.
 */
#include "framework/core/Blowfish.h"

#include "engine/io/Cipher.h"

namespace qor::Utils
{

Blowfish::Blowfish(std::string_view hexKey)
{
    const std::optional<std::vector<std::uint8_t>> key = engine::Cipher::HexBytes(hexKey);
    // The size counts decoded bytes: a 16-character text is an 8-byte key.
    if (!key || key->size() < engine::Cipher::kMinKeySize || key->size() > engine::Cipher::kMaxKeySize)
        return;
    _hexKey = hexKey;
}

std::optional<std::vector<std::uint8_t>> Blowfish::DecryptEcb(std::span<const std::uint8_t> data) const
{
    if (!IsValid())
        return std::nullopt;
    engine::Cipher::Result result = engine::Cipher::DecryptEcb(_hexKey, data);
    if (!result)
        return std::nullopt;
    return std::move(result.bytes);
}

} // namespace qor::Utils
