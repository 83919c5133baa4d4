#include "engine/io/Cipher.h"

#include "engine/core/Math.h"
#include "engine/core/StaticState.h"

// OpenSSL 3 offers Blowfish through EVP only from its legacy provider, a module loaded at run time;
// the block functions used here need no provider. They are marked deprecated, hence the macro.
// (libgcrypt's Blowfish runs a self-test at the first key of every process, which costs more than
// all the enciphering of a start-up.)
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine
{

namespace
{

// Blowfish's key schedule costs as much as enciphering about 4 KiB. The local files are all written
// and read under one key, and texts of a service under another, used in turns: the schedules of the
// last few keys are kept, for the whole process (a test server may encipher on its own thread: the
// set is used under its lock). A schedule holds no chaining state, so one serves both modes and every
// message. The least recently used key gives way to a new one.
class KeySchedules
{
public:
    static constexpr std::size_t kKeysKept = 4;

    ~KeySchedules() { Clear(); }

    // The schedule of the key (1 to 72 bytes, checked by the caller).
    const BF_KEY& Get(std::span<const std::uint8_t> key)
    {
        for (std::size_t i = 0; i < kKeysKept; ++i)
        {
            if (_slots[i].schedule == nullptr || !std::ranges::equal(_slots[i].key, key))
                continue;
            // Most recently used first: the slot moves to the front, the ones before it move back.
            std::rotate(_slots, _slots + i, _slots + i + 1);
            return *_slots[0].schedule;
        }
        // The least recently used slot (the last) takes the new key and moves to the front.
        Slot& last = _slots[kKeysKept - 1];
        Drop(last);
        last.key.assign(key.begin(), key.end());
        last.schedule = std::make_unique<BF_KEY>();
        BF_set_key(last.schedule.get(), static_cast<int>(key.size()), key.data());
        std::rotate(_slots, _slots + kKeysKept - 1, _slots + kKeysKept);
        return *_slots[0].schedule;
    }

    void Clear()
    {
        for (Slot& slot : _slots)
            Drop(slot);
    }

    // Not one set per thread: a thread's first use of an object of its own with a destructor takes
    // the loader's lock, which a library loading on another thread holds for milliseconds.
    static KeySchedules& Shared()
    {
        static KeySchedules schedules;
        return schedules;
    }

    static std::mutex& Lock()
    {
        static std::mutex mutex;
        return mutex;
    }

private:
    struct Slot
    {
        std::vector<std::uint8_t> key;
        std::unique_ptr<BF_KEY> schedule;
    };

    // Keys and schedules are wiped before their memory is given back.
    static void Drop(Slot& slot)
    {
        if (slot.schedule != nullptr)
            OPENSSL_cleanse(slot.schedule.get(), sizeof(BF_KEY));
        slot.schedule.reset();
        if (!slot.key.empty())
            OPENSSL_cleanse(slot.key.data(), slot.key.size());
        slot.key.clear();
    }

    Slot _slots[kKeysKept]; // most recently used first
};

void ResetKeySchedules()
{
    std::lock_guard<std::mutex> lock(KeySchedules::Lock());
    KeySchedules::Shared().Clear();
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
    result.ok = true;
    if (data.empty())
        return result;

    std::lock_guard<std::mutex> lock(KeySchedules::Lock());
    const BF_KEY& schedule = KeySchedules::Shared().Get(key);
    result.bytes.resize(data.size());
    const int direction = encrypt ? BF_ENCRYPT : BF_DECRYPT;
    if (iv)
    {
        // The call advances the vector it is given: a copy, so every message starts from the caller's.
        unsigned char chain[Cipher::kBlockSize];
        std::copy(iv->begin(), iv->end(), chain);
        BF_cbc_encrypt(data.data(), result.bytes.data(), static_cast<long>(data.size()), &schedule, chain,
                       direction);
    }
    else
    {
        for (std::size_t at = 0; at < data.size(); at += Cipher::kBlockSize)
            BF_ecb_encrypt(data.data() + at, result.bytes.data() + at, &schedule, direction);
    }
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

VOR_REGISTER_STATICS("engine::Cipher", StaticState::Layer::Engine, &ResetKeySchedules)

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
