#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// A compiled regular expression over UTF-8 text (Unicode classes and case folding). Patterns use
// the common Perl-style syntax with look-ahead, look-behind, named groups and conditional groups;
// a condition that is neither a group reference nor an assertion, as in "(?(\")a|b)", is read as a
// look-ahead test ("(?(?=\")a|b)").
//
// Matching is bounded by a step budget instead of a wall-clock time-out, so that results never
// depend on machine speed: a search that exhausts the budget reports Outcome::TimedOut, never
// NoMatch. A pattern that does not compile gives a Regex whose IsValid() is false and whose
// operations all report Outcome::Error. Nothing throws. Offsets and lengths are in bytes.
class Regex
{
public:
    enum class Outcome
    {
        Match,
        NoMatch,
        TimedOut,
        Error
    };

    // Roughly 100 ms of backtracking in the worst case on a slow device; ordinary patterns use a
    // few hundred steps.
    static constexpr std::uint32_t DefaultMatchLimit = 1'000'000;
    static constexpr std::uint32_t DefaultDepthLimit = 100'000;

    struct Options
    {
        bool ignoreCase = false;
        bool multiline = false;  // ^ and $ at every line
        bool singleline = false; // . matches a line break
        std::uint32_t matchLimit = DefaultMatchLimit;
        std::uint32_t depthLimit = DefaultDepthLimit;
    };

    struct Group
    {
        bool matched = false;
        std::size_t offset = 0;
        std::size_t length = 0;
        std::string value;
    };

    // groups[0] is the whole match; groups[n] the n-th capturing group (unmatched ones are empty
    // with matched false).
    struct MatchInfo
    {
        std::vector<Group> groups;

        const std::string& Value() const;
        std::size_t Offset() const { return groups.empty() ? 0 : groups[0].offset; }
        std::size_t Length() const { return groups.empty() ? 0 : groups[0].length; }
    };

    struct MatchResult
    {
        Outcome outcome = Outcome::NoMatch;
        MatchInfo match;
        std::string error;

        bool Success() const { return outcome == Outcome::Match; }
    };

    struct MatchesResult
    {
        Outcome outcome = Outcome::NoMatch; // Match when at least one, TimedOut/Error drop the list
        std::vector<MatchInfo> matches;
        std::string error;
    };

    // Replace: outcome Match or NoMatch (text holds the result either way); TimedOut and Error
    // leave text empty.
    struct TextResult
    {
        Outcome outcome = Outcome::NoMatch;
        std::string text;
        std::string error;

        bool Ok() const { return outcome == Outcome::Match || outcome == Outcome::NoMatch; }
    };

    struct SplitResult
    {
        Outcome outcome = Outcome::NoMatch;
        std::vector<std::string> parts;
        std::string error;

        bool Ok() const { return outcome == Outcome::Match || outcome == Outcome::NoMatch; }
    };

    using Evaluator = std::function<std::string(const MatchInfo&)>;

    explicit Regex(std::string_view pattern);
    Regex(std::string_view pattern, const Options& options);
    ~Regex();
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool IsValid() const;
    // Why the pattern did not compile, with the byte offset; empty when it did.
    const std::string& Error() const;
    const std::string& Pattern() const;
    int GroupCount() const;
    // The number of a named group, or -1.
    int GroupNumber(std::string_view name) const;

    Outcome IsMatch(std::string_view input) const;
    // The first match at or after byte offset start.
    MatchResult Match(std::string_view input, std::size_t start = 0) const;
    MatchesResult Matches(std::string_view input) const;
    // replacement may refer to groups: $1, ${1}, ${name}, $0 or $& (whole match), $` (before it),
    // $' (after it), $+ (last group), $_ (whole input), $$ (a dollar sign); anything else after $
    // is literal. count < 0 replaces every match.
    TextResult Replace(std::string_view input, std::string_view replacement, int count = -1) const;
    TextResult Replace(std::string_view input, const Evaluator& evaluator, int count = -1) const;
    // The pieces between matches; the text of capturing groups is put between the pieces.
    SplitResult Split(std::string_view input) const;

    // text with every pattern metacharacter escaped.
    static std::string Escape(std::string_view text);

private:
    struct Impl;

    std::unique_ptr<Impl> _impl;
};

} // namespace engine
