/*
 * Turns a text into an enciphered file and back. Write pads and enciphers through Encode before it
 * touches the disk; Read loads the bytes, deciphers them through Decode and sorts each outcome
 * into a status. Both directions derive the initialisation vector from the path, so a file has to
 * be read under the path it was written for, at least in its first block's worth of bytes.
 */
#include "framework/core/LocalFileCodec.h"

#include <algorithm>

namespace qor::Utils
{

namespace
{

constexpr std::size_t kBlock = engine::Cipher::kBlockSize;

} // namespace

// The integer division rounds down and one block is then added: with blocks of 8, 5 bytes become
// 8, 8 become 16 and an empty text becomes 8.
std::vector<std::uint8_t> LocalFileCodec::Pad(std::string_view text)
{
    // Always at least one zero byte: a reader built on C strings needs the terminator, and files on
    // devices were written this way.
    const std::size_t padded = text.size() / kBlock * kBlock + kBlock;
    std::vector<std::uint8_t> bytes(padded, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

std::array<std::uint8_t, engine::Cipher::kBlockSize> LocalFileCodec::InitVector(std::string_view path)
{
    std::array<std::uint8_t, kBlock> iv{};
    std::copy_n(path.begin(), std::min(path.size(), kBlock), iv.begin());
    return iv;
}

engine::Cipher::Result LocalFileCodec::Encode(std::string_view text, std::string_view key,
                                              std::string_view path)
{
    const auto iv = InitVector(path);
    const auto padded = Pad(text);
    return engine::Cipher::Encrypt(engine::Cipher::Bytes(key), iv, padded);
}

engine::Cipher::Result LocalFileCodec::Decode(std::span<const std::uint8_t> bytes, std::string_view key,
                                              std::string_view path)
{
    const auto iv = InitVector(path);
    // A whole number of blocks needs no copy and goes straight to the cipher.
    if (bytes.size() % kBlock == 0)
        return engine::Cipher::Decrypt(engine::Cipher::Bytes(key), iv, bytes);
    std::vector<std::uint8_t> whole(bytes.begin(), bytes.end());
    // 13 bytes give 13 / 8 + 1 = 2 blocks, so the copy grows to 16 bytes.
    whole.resize((bytes.size() / kBlock + 1) * kBlock, 0);
    return engine::Cipher::Decrypt(engine::Cipher::Bytes(key), iv, whole);
}

LocalFileCodec::ReadResult LocalFileCodec::Read(const std::string& path, std::string_view key)
{
    ReadResult result;
    auto file = engine::Files::ReadBytes(path);
    switch (file.status)
    {
    case engine::Files::Status::Missing:
        result.status = ReadStatus::NoFile;
        return result;
    case engine::Files::Status::IoError:
        result.status = ReadStatus::Unreadable;
        result.error = file.error;
        return result;
    case engine::Files::Status::Ok:
        break;
    }
    if (file.bytes.empty())
    {
        result.status = ReadStatus::NoFile;
        return result;
    }
    auto plain = Decode(file.bytes, key, path);
    if (!plain)
    {
        // The cipher refused to run (no usable key): the file itself may be fine.
        result.status = ReadStatus::Unreadable;
        result.error = plain.error;
        return result;
    }
    // Ok means that the cipher ran, not that the key was right: a wrong key gives unreadable text,
    // which shows when the text is parsed.
    result.status = ReadStatus::Ok;
    result.text.assign(plain.bytes.begin(), plain.bytes.end());
    return result;
}

LocalFileCodec::WriteResult LocalFileCodec::Write(const std::string& path, std::string_view key,
                                                  std::string_view text)
{
    // Enciphering comes first, so a failure here leaves the stored file as it was.
    auto cipher = Encode(text, key, path);
    if (!cipher)
        return {false, cipher.error};
    // Saves come often and on the frame loop: the replace is atomic, the write-back is the OS's.
    if (auto written = engine::Files::WriteBytes(path, cipher.bytes, engine::Files::Durability::Atomic,
                                                 engine::Files::MissingFolder::Create);
        !written)
        return {false, written.error};
    return {};
}

std::string LocalFileCodec::KeepUnparsable(const std::string& path)
{
    const std::string aside = path + ".unparsable";
    if (const auto kept = engine::Files::Rename(path, aside); !kept)
        return "the old file could not be kept aside: " + kept.error;
    return "the old file is kept as " + aside;
}

} // namespace qor::Utils
