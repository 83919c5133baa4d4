#pragma once

// The encoding of the enciphered local files (the framework's three and the game's own): one JSON
// text, zero-padded, enciphered with Blowfish-CBC under the local-file key, with the first 8 bytes of
// the file's full path as initialisation vector. Files already stored on devices depend on every
// byte of this rule: change nothing here without a migration.

#include "engine/io/Cipher.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

class LocalFileCodec final
{
public:
    LocalFileCodec() = delete;

    enum class ReadStatus
    {
        Ok,
        NoFile,    // missing or empty: the same as never written
        Unreadable // it exists but cannot be read or deciphered: keep it, do not write over it
    };

    struct ReadResult
    {
        ReadStatus status = ReadStatus::NoFile;
        // The deciphered text: the JSON object followed by the zero fill (and whatever else a
        // writer left after the closing brace).
        std::string text;
        std::string error;
    };

    struct WriteResult
    {
        bool ok = true;
        std::string error;

        explicit operator bool() const { return ok; }
    };

    // The text's bytes followed by 1 to 8 zero bytes, up to the next multiple of 8 above its length
    // (a text of 16 bytes becomes 24: a whole block of zeros is added).
    static std::vector<std::uint8_t> Pad(std::string_view text);
    // The first 8 bytes of the path; a path shorter than that (never the case under a data folder)
    // is completed with zero bytes.
    static std::array<std::uint8_t, engine::Cipher::kBlockSize> InitVector(std::string_view path);

    // Pads and enciphers the text as the file at `path` holds it.
    static engine::Cipher::Result Encode(std::string_view text, std::string_view key, std::string_view path);
    // Deciphers a file's bytes; a trailing partial block is completed with zero bytes first.
    static engine::Cipher::Result Decode(std::span<const std::uint8_t> bytes, std::string_view key,
                                         std::string_view path);

    // Reads and deciphers the file at `path`.
    static ReadResult Read(const std::string& path, std::string_view key);
    // Creates the folder when needed and replaces the file as a whole (atomically, owner-only).
    static WriteResult Write(const std::string& path, std::string_view key, std::string_view text);

    // Moves a stored file whose text does not parse to "<path>.unparsable" (replacing an older one),
    // so that what is written in its place never destroys it: a wrong key, not lost data. Returns the
    // outcome as a phrase for the log ("the old file is kept as ...", or why it could not be).
    static std::string KeepUnparsable(const std::string& path);

    // Parses a deciphered text into `record` under the record rules (missing keys keep the record's
    // defaults, unknown keys are ignored), ignoring whatever follows the top-level value and
    // tolerating ill-formed UTF-8.
    template <class R> static engine::json::ParseResult Parse(std::string_view text, R& record)
    {
        engine::json::ParseOptions options;
        options.ignoreTrailing = true;
        options.replaceInvalidUtf8 = true;
        return engine::json::FromJson(text, record, options);
    }
};

} // namespace qor::Utils
