#include "framework/core/Blowfish.h"

#include "engine/io/BlowfishEcb.h"
#include "engine/core/Math.h"

namespace qor::Utils
{

Blowfish::Blowfish(std::string_view hexKey)
{
    if (hexKey.size() % 2 != 0 || hexKey.size() / 2 < engine::Cipher::kMinKeySize ||
        hexKey.size() / 2 > engine::Cipher::kMaxKeySize)
        return;
    std::vector<std::uint8_t> key;
    key.reserve(hexKey.size() / 2);
    for (std::size_t i = 0; i < hexKey.size(); i += 2)
    {
        const int high = engine::HexDigitValue(hexKey[i]);
        const int low = engine::HexDigitValue(hexKey[i + 1]);
        if (high < 0 || low < 0)
            return;
        key.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    _key = std::move(key);
}

std::optional<std::vector<std::uint8_t>> Blowfish::DecryptEcb(std::span<const std::uint8_t> data) const
{
    if (!IsValid())
        return std::nullopt;
    engine::Cipher::Result result = engine::BlowfishEcb::Decrypt(_key, data);
    if (!result)
        return std::nullopt;
    return std::move(result.bytes);
}

} // namespace qor::Utils
