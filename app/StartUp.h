#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the executables check before they start: where their assets are, and options read strictly.
namespace App::StartUp
{

// The folder of the running executable; empty when the system cannot tell.
std::string ExecutableFolder();

// Where the executable looks for its assets when no folder is given, in order: beside it
// ("<folder>/assets": the build tree, where the build links the repository's assets) and the
// installed layout ("<folder>/../share/vorbalina/assets").
std::vector<std::string> AssetCandidates();
// The first candidate that is a folder; nothing when none is.
std::optional<std::string> FindAssets();

// A whole decimal number in [min, max]: the entire text, no sign other than a leading "-", no
// spaces; nothing otherwise.
std::optional<long long> ParseNumber(std::string_view text, long long min, long long max);

} // namespace App::StartUp
