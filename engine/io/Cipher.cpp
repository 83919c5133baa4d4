#include "engine/io/Cipher.h"

#include "engine/io/detail/Gcrypt.h"

#include "engine/core/Math.h"
#include "engine/core/StaticState.h"

#include <gcrypt.h>

#include <algorithm>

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

// Blowfish's key schedule costs as much as enciphering about 4 KiB. The local files are all written
// and read under one key, and texts of a service under another, used in turns: the handles of the
// last few keys used in each mode are kept, per thread (a test server may encipher on its own
// thread), and only the chaining state of a kept handle is reset between uses. The least recently
// used key gives way to a new one; a failed use drops every handle of the thread.
class KeyedHandles
{
public:
    static constexpr std::size_t kKeysPerMode = 4;

    ~KeyedHandles() { Clear(); }

    // A handle for the mode, set to the key and ready for a fresh message; null (with `error` set, and
    // `opened` telling whether a handle could be made at all) when the library refused.
    gcry_cipher_hd_t Get(bool cbc, std::span<const std::uint8_t> key, gcry_error_t& error, bool& opened)
    {
        opened = true;
        Slot* slots = _slots[cbc ? 1 : 0];
        for (std::size_t i = 0; i < kKeysPerMode; ++i)
        {
            Slot& slot = slots[i];
            if (slot.handle == nullptr || !std::ranges::equal(slot.key, key))
                continue;
            error = gcry_cipher_reset(slot.handle);
            if (error)
            {
                Drop(slot);
                break;
            }
            // Most recently used first: the slot moves to the front, the ones before it move back.
            std::rotate(slots, slots + i, slots + i + 1);
            return slots[0].handle;
        }
        gcry_cipher_hd_t handle = nullptr;
        error = gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, cbc ? GCRY_CIPHER_MODE_CBC : GCRY_CIPHER_MODE_ECB, 0);
        if (error)
        {
            opened = false;
            return nullptr;
        }
        // Must come before setkey, or a weak key is refused there.
        error = gcry_cipher_ctl(handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
        if (!error)
            error = gcry_cipher_setkey(handle, key.data(), key.size());
        if (error)
        {
            gcry_cipher_close(handle);
            return nullptr;
        }
        // The least recently used slot (the last) takes the new key and moves to the front.
        Slot& last = slots[kKeysPerMode - 1];
        Drop(last);
        last.handle = handle;
        last.key.assign(key.begin(), key.end());
        std::rotate(slots, slots + kKeysPerMode - 1, slots + kKeysPerMode);
        return handle;
    }

    void Clear()
    {
        for (Slot* slots : _slots)
            for (std::size_t i = 0; i < kKeysPerMode; ++i)
                Drop(slots[i]);
    }

    static KeyedHandles& OfThisThread()
    {
        thread_local KeyedHandles handles;
        return handles;
    }

private:
    struct Slot
    {
        gcry_cipher_hd_t handle = nullptr;
        std::vector<std::uint8_t> key;
    };

    static void Drop(Slot& slot)
    {
        if (slot.handle != nullptr)
            gcry_cipher_close(slot.handle);
        slot.handle = nullptr;
        std::fill(slot.key.begin(), slot.key.end(), std::uint8_t{0});
        slot.key.clear();
    }

    Slot _slots[2][kKeysPerMode]; // ECB, CBC; each most recently used first
};

void ResetKeyedHandles()
{
    KeyedHandles::OfThisThread().Clear();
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
    gcry_cipher_hd_t handle = KeyedHandles::OfThisThread().Get(iv.has_value(), key, error, opened);
    if (handle == nullptr)
    {
        result.error = LibraryError(opened ? (encrypt ? "encrypt" : "decrypt") : "open", error);
        return result;
    }
    if (iv)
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
        ResetKeyedHandles();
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

VOR_REGISTER_STATICS("engine::Cipher", StaticState::Layer::Engine, &ResetKeyedHandles)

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
