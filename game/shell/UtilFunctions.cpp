/*
 * Compares dotted versions, matches the device model against a fixed list, draws random indices
 * and prunes cached images from disk. Pruning by URL first resolves the cache folder and then
 * takes the same path as pruning by directory, where a file must pass the cache-ownership and
 * not-in-memory tests before it is deleted. The one piece of state changed here is the replaceable
 * memory check, which the pruning loop consults for each candidate file.
 */
#include "game/shell/UtilFunctions.h"

#include "game/data/CacheFiles.h"
#include "game/data/Communication.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/sdk/Services.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace Utils
{
namespace
{

// The pieces are views into the given text, so that text must outlive them. Empty pieces are kept:
// "1..2" gives "1", "" and "2", and an empty text gives one empty piece.
std::vector<std::string_view> SplitDots(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t dot = text.find('.', start);
        pieces.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            return pieces;
        start = dot + 1;
    }
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal integer with optional blanks around it and an optional sign; none for anything else
// (empty, letters, a value beyond 32 bits).
std::optional<std::int32_t> ParsePiece(std::string_view piece)
{
    while (!piece.empty() && IsBlank(piece.front()))
        piece.remove_prefix(1);
    while (!piece.empty() && IsBlank(piece.back()))
        piece.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Parsing stops at the first non-digit without an error, so "12b" is rejected only by the end
    // check; overflow arrives as an error code.
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

} // namespace

const std::vector<std::string>& UtilFunctions::ObsoleteDevices()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> devices{
        "iPad1,1",   "iPad2,1",   "iPad2,2",   "iPad2,3",   "iPad3,1",   "iPad3,2",   "iPad3,3",
        "iPad3,4",   "iPad3,5",   "iPad3,6",   "iPad6,11",  "iPad6,12",  "iPad3,6",   "iPad4,1",
        "iPad4,2",   "iPad4,3",   "iPad5,3",   "iPad5,4",   "iPad6,7",   "iPad6,8",   "iPad6,3",
        "iPad6,4",   "iPad7,3",   "iPad7,4",   "iPad7,1",   "iPad7,2",   "iPad2,5",   "iPad2,6",
        "iPad2,7",   "iPad4,4",   "iPad4,5",   "iPad4,6",   "iPad4,7",   "iPad4,8",   "iPad4,9",
        "iPad5,1",   "iPad5,2",   "iPhone1,1", "iPhone1,2", "iPhone2,1", "iPhone3,1", "iPhone3,2",
        "iPhone3,3", "iPhone4,1", "iPhone5,1", "iPhone5,2", "iPhone5,3", "iPhone5,4", "iPhone6,1",
        "iPhone6,2", "iPhone7,2", "iPhone7,1", "iPhone8,1", "iPhone8,2", "iPhone8,4"};
    return devices;
}

bool UtilFunctions::IsObsolete()
{
    const std::string model = engine::sdk::Services::DeviceInfo().DeviceModel();
    const auto& list = ObsoleteDevices();
    return std::find(list.begin(), list.end(), model) != list.end();
}

int UtilFunctions::CompareBuildNumbers(std::string_view currentBuild, std::string_view referenceBuild)
{
    // Identical texts are equal without being parsed, so they cause no warning even when
    // malformed.
    if (currentBuild == referenceBuild)
        return 0;
    const auto current = SplitDots(currentBuild);
    const auto reference = SplitDots(referenceBuild);
    const std::size_t count = std::max(current.size(), reference.size());
    bool malformed = false;
    // A missing piece gives 0 without setting the malformed flag; an unparsable one gives 0 and
    // sets it.
    const auto piece = [&malformed](const std::vector<std::string_view>& pieces, std::size_t i) {
        if (i >= pieces.size())
            return std::int32_t{0};
        const auto value = ParsePiece(pieces[i]);
        malformed = malformed || !value;
        return value.value_or(0);
    };
    int result = 0;
    // Stops at the first difference: for "1.10.0" against "1.9", 1 equals 1, then 10 > 9 gives 1
    // and the last piece is never parsed.
    for (std::size_t i = 0; i < count && result == 0; ++i)
    {
        const std::int32_t a = piece(current, i);
        const std::int32_t b = piece(reference, i);
        result = a < b ? -1 : (a > b ? 1 : 0);
    }
    if (malformed)
        engine::Log::Warning("CompareBuildNumbers: a piece of \"" + std::string(currentBuild) + "\" or \"" +
                             std::string(referenceBuild) + "\" is not a number and counts as 0");
    return result;
}

void UtilFunctions::DeleteUnloadedTexturesInDirectory(const std::string& directory)
{
    if (directory.empty())
        return;
    if (!CacheFiles::IsInsideCacheArea(directory))
    {
        engine::Log::Warning("DeleteUnloadedTexturesInDirectory: not a cache folder: " + directory);
        return;
    }
    std::string folder = directory;
    // With uniform separators and no trailing slash, the join below adds exactly one slash; a lone
    // "/" is kept.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (!engine::Files::IsDirectory(folder))
        return;
    for (const std::string& name : engine::Files::ListFiles(folder))
    {
        const std::string path = folder + "/" + name;
        if (!CacheFiles::IsCacheFile(path))
            continue;
        if (TextureLoadedCheck ? TextureLoadedCheck(path) : Communication::IsTextureLoaded(path))
            continue;
        // A failed deletion skips Forget, since the file may still be on disk, and the loop goes
        // on with the next one.
        if (const auto deleted = engine::Files::Delete(path); !deleted)
        {
            engine::Log::Warning("DeleteUnloadedTexturesInDirectory: " + deleted.error);
            continue;
        }
        CacheFiles::Forget(path);
    }
}

void UtilFunctions::DeleteUnloadedTexturesForUrl(std::string_view imageUrl)
{
    if (auto folder = CacheFiles::FolderFor(imageUrl))
        DeleteUnloadedTexturesInDirectory(*folder);
}

int UtilFunctions::RandomIndex(int count)
{
    // Zero and negative counts also give 0, so a caller must check for an empty list before
    // indexing. No random number is drawn here.
    if (count <= 1)
        return 0;
    return engine::Runtime::Current().Random().Range(0, count);
}

// With the check cleared, pruning asks Communication::IsTextureLoaded again.
void UtilFunctions::ResetStatics() { TextureLoadedCheck = nullptr; }
VOR_REGISTER_STATICS("Utils::UtilFunctions", engine::StaticState::Layer::Game, &UtilFunctions::ResetStatics)

} // namespace Utils
