/*
 * Helpers for comparing dotted versions, reading the query part of a URL and drawing a random
 * index. Versions are split at the dots and read as numbers, with bad or absent pieces counting as
 * 0, so comparing never fails. The index draw takes its bytes from a replaceable source, the only
 * state kept here, and falls back to the engine's cryptographic generator when none is set.
 */
#include "framework/core/StringUtils.h"

#include "engine/core/StaticState.h"
#include "engine/io/CryptoRandom.h"

#include <algorithm>
#include <limits>

namespace qor::Utils
{

namespace
{

StringUtils::RandomByteSource& ByteSource()
{
    // Being local to the function, the source is constructed at first use, so it doesn't depend on
    // the order in which static objects are initialised.
    static StringUtils::RandomByteSource source;
    return source;
}

std::vector<std::uint8_t> DrawBytes(std::size_t count)
{
    if (ByteSource())
        return ByteSource()(count);
    return engine::CryptoRandom::Bytes(count);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A permissive integer read in the invariant culture: white space around it, one sign in front or
// behind, "," between digits as group separators. Anything else (or an overflow) spells no number.
std::optional<std::int32_t> ParseLenientInt(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    // One sign is accepted, in front or else behind: "-5" and "5-" both give -5. A second sign, as
    // in "-5-", is left in the text and fails the digit checks below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text = Trim(text.substr(1));
    }
    else if (!text.empty() && (text.back() == '+' || text.back() == '-'))
    {
        negative = text.back() == '-';
        text = Trim(text.substr(0, text.size() - 1));
    }
    // A digit has to come first, which turns away empty text, a sign alone and a leading comma.
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;

    std::int64_t value = 0;
    for (const char c : text)
    {
        // Group sizes aren't checked: "1,234" gives 1234 and "1,2" gives 12.
        if (c == ',')
            continue;
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // One more than the largest int32 may pass, because -2147483648 needs that magnitude; the
        // final range check refuses it when positive. Stopping here also keeps the 64-bit value
        // from overflowing on long input.
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    // There is at least one part, even for empty text, and the parts are views into the caller's
    // text, valid only as long as it is.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

std::vector<std::int32_t> StringUtils::VersionStringToInts(std::string_view version)
{
    std::vector<std::int32_t> ints;
    // An unreadable piece becomes 0 and keeps its place: "1.x.3" gives {1, 0, 3}.
    for (const std::string_view piece : Split(version, '.'))
        ints.push_back(ParseLenientInt(piece).value_or(0));
    return ints;
}

std::int32_t StringUtils::VersionPiece(const std::vector<std::int32_t>& versionInts, int pieceIndex)
{
    if (pieceIndex < 0 || static_cast<std::size_t>(pieceIndex) >= versionInts.size())
        return 0;
    return versionInts[static_cast<std::size_t>(pieceIndex)];
}

int StringUtils::CompareVersions(std::string_view a, std::string_view b)
{
    const std::vector<std::int32_t> left = VersionStringToInts(a);
    const std::vector<std::int32_t> right = VersionStringToInts(b);
    // Runs over the longer version; VersionPiece supplies 0 for the absent pieces, so "1.2" equals
    // "1.2.0". Pieces compare as numbers, which puts "1.10" after "1.9".
    const int length = static_cast<int>(std::max(left.size(), right.size()));
    for (int i = 0; i < length; ++i)
    {
        const std::int32_t l = VersionPiece(left, i);
        const std::int32_t r = VersionPiece(right, i);
        if (l < r)
            return -1;
        if (l > r)
            return 1;
    }
    return 0;
}

std::map<std::string, std::string>& StringUtils::ParseUrl(std::string_view url, std::map<std::string, std::string>& dict)
{
    const std::vector<std::string_view> sections = Split(url, '?');
    if (sections.size() < 2)
        return dict;
    for (const std::string_view part : Split(sections[1], '&'))
    {
        // Only parts with exactly one "=" count: "flag" and "a=b=c" are skipped, while "k=" is
        // kept with an empty value. Keys and values are stored as written, without
        // percent-decoding.
        const std::vector<std::string_view> pieces = Split(part, '=');
        if (pieces.size() != 2)
            continue;
        // emplace keeps an existing key's value: the first occurrence (or the caller's entry) wins.
        dict.emplace(std::string(pieces[0]), std::string(pieces[1]));
    }
    return dict;
}

std::optional<std::size_t> StringUtils::DrawIndex(std::size_t n)
{
    // Rejection sampling: draws at or above the largest multiple of n that the draw can reach would
    // favour the low indices, so they are thrown away and drawn again.
    if (n <= 255)
    {
        // For n = 10 the limit is 10 * 25 = 250: bytes 0 to 249 give each index 25 times, and 250
        // to 255 are drawn again. n has to be at least 1, since it divides here.
        const std::size_t limit = n * (255 / n);
        while (true)
        {
            // A replacement source has to give an accepted byte sooner or later; a constant 255
            // would keep this loop drawing.
            const std::vector<std::uint8_t> bytes = DrawBytes(1);
            if (bytes.empty())
                return std::nullopt;
            if (bytes[0] < limit)
                return bytes[0] % n;
        }
    }
    if (n > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    const std::uint64_t range = std::numeric_limits<std::uint32_t>::max();
    // The same rule with four bytes: for n = 300 the limit is 4294967100, and draws from there up
    // are repeated.
    const std::uint64_t limit = n * (range / n);
    while (true)
    {
        const std::vector<std::uint8_t> bytes = DrawBytes(4);
        if (bytes.size() < 4)
            return std::nullopt;
        // The bytes are joined lowest first by fixed shifts, so a given source yields the same
        // index on any processor.
        const std::uint64_t value = static_cast<std::uint64_t>(bytes[0]) | static_cast<std::uint64_t>(bytes[1]) << 8 |
                                    static_cast<std::uint64_t>(bytes[2]) << 16 |
                                    static_cast<std::uint64_t>(bytes[3]) << 24;
        if (value < limit)
            return static_cast<std::size_t>(value % n);
    }
}

void StringUtils::SetRandomByteSource(RandomByteSource source)
{
    // Setting an empty source brings back the cryptographic generator, which is also what
    // ResetStatics does.
    ByteSource() = std::move(source);
}

void StringUtils::ResetStatics()
{
    ByteSource() = nullptr;
}
VOR_REGISTER_STATICS("qor::Utils::StringUtils", engine::StaticState::Layer::Framework,
                     &StringUtils::ResetStatics)

} // namespace qor::Utils
