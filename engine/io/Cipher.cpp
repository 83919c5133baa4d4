#include "engine/io/Cipher.h"

#include "engine/io/detail/Gcrypt.h"

#include "engine/core/Math.h"

#include "engine/core/StaticState.h"

#include <gcrypt.h>

#include <algorithm>
#include <array>
#include <memory>

namespace engine
{

namespace
{

std::string LibraryError(const char* step, gcry_error_t error)
{
    std::string text = "Blowfish: ";
    text += step;
    text += ": ";
    text += gcry_strerror(error);
    return text;
}

// Blowfish's key schedule is slow by design (521 block encryptions per key), and the game
// enciphers every local file under the same key: the handles of the last few keys are kept, per
// thread, and reset between uses instead of being set up again.
class HandleCache
{
public:
    HandleCache() = default;
    HandleCache(const HandleCache&) = delete;
    HandleCache& operator=(const HandleCache&) = delete;
    ~HandleCache() { Clear(); }

    // A handle of that mode under that key, ready for a new message (its chaining state reset); null
    // when the library refused to open it (opened false) or to take the key (error says why).
    gcry_cipher_hd_t Get(int mode, std::span<const std::uint8_t> key, gcry_error_t& error, bool& opened)
    {
        auto found = std::find_if(_slots.begin(), _slots.end(), [&](const Slot& slot) {
            return slot.handle && slot.mode == mode && std::ranges::equal(slot.key, key);
        });
        if (found != _slots.end())
        {
            opened = true;
            gcry_cipher_reset(found->handle);
            found->lastUse = ++_uses;
            return found->handle;
        }
        gcry_cipher_hd_t handle = nullptr;
        error = gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, mode, 0);
        opened = !error;
        if (error)
            return nullptr;
        // Must come before setkey, or a weak key is refused there.
        error = gcry_cipher_ctl(handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
        if (!error)
            error = gcry_cipher_setkey(handle, key.data(), key.size());
        if (error)
        {
            gcry_cipher_close(handle);
            return nullptr;
        }
        Slot& slot = *std::min_element(_slots.begin(), _slots.end(),
                                       [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
        if (slot.handle)
            gcry_cipher_close(slot.handle);
        slot = Slot{handle, mode, std::vector<std::uint8_t>(key.begin(), key.end()), ++_uses};
        return handle;
    }

    void Clear()
    {
        for (Slot& slot : _slots)
        {
            if (slot.handle)
                gcry_cipher_close(slot.handle);
            slot = Slot{};
        }
    }

    static HandleCache& ThisThread()
    {
        thread_local HandleCache cache;
        return cache;
    }

private:
    struct Slot
    {
        gcry_cipher_hd_t handle = nullptr;
        int mode = 0;
        std::vector<std::uint8_t> key;
        std::uint64_t lastUse = 0;
    };

    std::array<Slot, 4> _slots;
    std::uint64_t _uses = 0;
};

void ResetStatics() { HandleCache::ThisThread().Clear(); }

VOR_REGISTER_STATICS("engine::Cipher", StaticState::Layer::Engine, &ResetStatics)

gcry_cipher_hd_t KeyedHandle(int mode, std::span<const std::uint8_t> key, gcry_error_t& error, bool& opened)
{
    return HandleCache::ThisThread().Get(mode, key, error, opened);
}

// `iv` empty for ECB.
Cipher::Result Run(bool encrypt, std::span<const std::uint8_t> key,
                   std::optional<std::span<const std::uint8_t>> iv, std::span<const std::uint8_t> data)
{
    Cipher::Result result;
    if (key.size() < Cipher::kMinKeySize || key.size() > Cipher::kMaxKeySize)
    {
        result.error = "Blowfish: key of " + std::to_string(key.size()) + " bytes (1 to 72 allowed)";
        return result;
    }
    if (iv && iv->size() != Cipher::kBlockSize)
    {
        result.error =
            "Blowfish: initialisation vector of " + std::to_string(iv->size()) + " bytes (8 required)";
        return result;
    }
    if (data.size() % Cipher::kBlockSize != 0)
    {
        result.error =
            "Blowfish: " + std::to_string(data.size()) + " bytes is not a whole number of 8-byte blocks";
        return result;
    }
    if (!detail::EnsureGcrypt())
    {
        result.error = "Blowfish: the crypto library did not initialise";
        return result;
    }
    if (data.empty())
    {
        result.ok = true;
        return result;
    }

    gcry_error_t error = 0;
    bool opened = false;
    gcry_cipher_hd_t handle = KeyedHandle(iv ? GCRY_CIPHER_MODE_CBC : GCRY_CIPHER_MODE_ECB, key, error, opened);
    if (!opened)
    {
        result.error = LibraryError("open", error);
        return result;
    }
    if (handle && iv)
        error = gcry_cipher_setiv(handle, iv->data(), iv->size());
    if (!error)
    {
        result.bytes.resize(data.size());
        error = encrypt ? gcry_cipher_encrypt(handle, result.bytes.data(), result.bytes.size(), data.data(),
                                              data.size())
                        : gcry_cipher_decrypt(handle, result.bytes.data(), result.bytes.size(), data.data(),
                                              data.size());
    }
    if (error)
    {
        result.bytes.clear();
        result.error = LibraryError(encrypt ? "encrypt" : "decrypt", error);
        return result;
    }
    result.ok = true;
    return result;
}

Cipher::Result RunEcb(bool encrypt, std::string_view hexKey, std::span<const std::uint8_t> data)
{
    const std::optional<std::vector<std::uint8_t>> key = Cipher::HexBytes(hexKey);
    if (!key)
    {
        Cipher::Result refused;
        refused.error = "Blowfish: the key is not hexadecimal text (two digits per byte)";
        return refused;
    }
    return Run(encrypt, *key, std::nullopt, data);
}

} // namespace

Cipher::Result Cipher::EncryptEcb(std::string_view hexKey, std::span<const std::uint8_t> data)
{
    return RunEcb(true, hexKey, data);
}

Cipher::Result Cipher::DecryptEcb(std::string_view hexKey, std::span<const std::uint8_t> data)
{
    return RunEcb(false, hexKey, data);
}

std::optional<std::vector<std::uint8_t>> Cipher::HexBytes(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        const int hi = HexDigitValue(hex[i]);
        const int lo = HexDigitValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

Cipher::Result Cipher::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> data)
{
    return Run(true, key, iv, data);
}

Cipher::Result Cipher::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> data)
{
    return Run(false, key, iv, data);
}

} // namespace engine
