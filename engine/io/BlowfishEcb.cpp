/*
 * Enciphers or deciphers whole blocks with libgcrypt's Blowfish in ECB mode. Both public calls go
 * through one routine that checks the sizes, makes sure the library is initialised, and opens,
 * keys, uses and closes a cipher handle of its own, so no key or cipher state passes from one call
 * to the next here. Failures come back as text in the result.
 */
#include "engine/io/BlowfishEcb.h"

#include "engine/io/detail/Gcrypt.h"

#include <gcrypt.h>

#include <string>

namespace engine
{

namespace
{

std::string LibraryError(const char* step, gcry_error_t error)
{
    return std::string("Blowfish ECB: ") + step + ": " + gcry_strerror(error);
}

Cipher::Result Run(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> data)
{
    Cipher::Result result;
    if (key.size() < Cipher::kMinKeySize || key.size() > Cipher::kMaxKeySize)
    {
        result.error = "Blowfish ECB: key of " + std::to_string(key.size()) + " bytes (1 to 72 allowed)";
        return result;
    }
    // ECB has no way to treat a partial block: 20 bytes leave 20 % 8 = 4 over and are refused,
    // while 24 bytes make three blocks.
    if (data.size() % Cipher::kBlockSize != 0)
    {
        result.error =
            "Blowfish ECB: " + std::to_string(data.size()) + " bytes is not a whole number of 8-byte blocks";
        return result;
    }
    if (!detail::EnsureGcrypt())
    {
        result.error = "Blowfish ECB: the crypto library did not initialise";
        return result;
    }
    // Empty input succeeds with no bytes, but only after the checks above, so a key of a wrong
    // size is reported even then.
    if (data.empty())
    {
        result.ok = true;
        return result;
    }

    gcry_cipher_hd_t handle = nullptr;
    gcry_error_t error = gcry_cipher_open(&handle, GCRY_CIPHER_BLOWFISH, GCRY_CIPHER_MODE_ECB, 0);
    if (error)
    {
        result.error = LibraryError("open", error);
        return result;
    }
    // Must come before setkey, or a weak key is refused there.
    error = gcry_cipher_ctl(handle, GCRYCTL_SET_ALLOW_WEAK_KEY, nullptr, 1);
    // Each step runs only if the one before it succeeded, so error keeps the first failure and
    // control still reaches the close below.
    if (!error)
        error = gcry_cipher_setkey(handle, key.data(), key.size());
    if (!error)
    {
        result.bytes.resize(data.size());
        error = encrypt ? gcry_cipher_encrypt(handle, result.bytes.data(), result.bytes.size(), data.data(),
                                              data.size())
                        : gcry_cipher_decrypt(handle, result.bytes.data(), result.bytes.size(), data.data(),
                                              data.size());
    }
    gcry_cipher_close(handle);
    if (error)
    {
        // The buffer was already sized for the output; clearing it keeps a failed result from
        // carrying bytes.
        result.bytes.clear();
        result.error = LibraryError(encrypt ? "encrypt" : "decrypt", error);
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

Cipher::Result BlowfishEcb::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data)
{
    return Run(true, key, data);
}

Cipher::Result BlowfishEcb::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data)
{
    return Run(false, key, data);
}

} // namespace engine
