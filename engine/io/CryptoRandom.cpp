#include "engine/io/CryptoRandom.h"

#include <cerrno>

#include <sys/random.h>

namespace engine
{

std::vector<std::uint8_t> CryptoRandom::Bytes(std::size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    // The kernel's generator, read directly: a crypto library's own generator would first have to
    // gather and mix a pool from this very source, which costs more than the few ids drawn here.
    std::size_t filled = 0;
    while (filled < n)
    {
        const ssize_t got = ::getrandom(bytes.data() + filled, n - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            bytes.clear();
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::string CryptoRandom::UuidV4()
{
    std::vector<std::uint8_t> b = Bytes(16);
    if (b.size() != 16)
        return {};
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < 16; ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += kHex[b[i] >> 4];
        text += kHex[b[i] & 0x0F];
    }
    return text;
}

} // namespace engine
