/*
 * Locates the asset folder from the path of the running executable and reads number options
 * strictly. FindAssets tests the paths from AssetCandidates, which builds them on
 * ExecutableFolder, so an unreadable link ends as an empty list and no folder.
 */
#include "app/StartUp.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace App::StartUp
{

std::string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        return {};
    return self.parent_path().string();
}

std::vector<std::string> AssetCandidates()
{
    const std::string folder = ExecutableFolder();
    if (folder.empty())
        return {};
    // For /opt/v/bin: /opt/v/bin/assets, then /opt/v/share/vorbalina/assets.
    return {folder + "/assets",
            (std::filesystem::path(folder).parent_path() / "share/vorbalina/assets").lexically_normal().string()};
}

std::optional<std::string> FindAssets()
{
    for (const std::string& candidate : AssetCandidates())
    {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::optional<long long> ParseNumber(std::string_view text, long long min, long long max)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading number, so "12a" parses as 12 and is refused only because stop
    // is not end.
    if (text.empty() || problem != std::errc{} || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

} // namespace App::StartUp
