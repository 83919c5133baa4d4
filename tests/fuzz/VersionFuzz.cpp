#include "tests/fuzz/FuzzCheck.h"

#include "game/shell/UtilFunctions.h"

#include "framework/core/StringUtils.h"

// Two versions (split at the first line break) compare in opposite ways each way round, and a
// version equals itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    const std::size_t split = text.find('\n');
    const std::string_view a = text.substr(0, split);
    const std::string_view b = split == std::string_view::npos ? std::string_view{} : text.substr(split + 1);

    using qor::Utils::StringUtils;
    FUZZ_CHECK(StringUtils::CompareVersions(a, b) == -StringUtils::CompareVersions(b, a), "framework versions");
    FUZZ_CHECK(StringUtils::CompareVersions(a, a) == 0, "a framework version against itself");
    StringUtils::VersionStringToInts(text);

    using Utils::UtilFunctions;
    const int ab = UtilFunctions::CompareBuildNumbers(a, b);
    FUZZ_CHECK(ab >= -1 && ab <= 1 && ab == -UtilFunctions::CompareBuildNumbers(b, a), "build numbers");
    return 0;
}
