#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox
{

// The words a puzzle may use: lower-case a to z only, 3 to 7 letters, each once, in the list's order.
class WordList
{
public:
    static constexpr std::size_t MinLength = 3;
    static constexpr std::size_t MaxLength = 7;
    static constexpr const char* DebianPath = "/usr/share/dict/american-english";

    // One word a line (the Debian word lists); names, possessives and longer words are left out.
    static std::optional<WordList> Load(const std::string& path = DebianPath);
    static WordList FromWords(const std::vector<std::string>& words);

    const std::vector<std::string>& Words() const { return _words; }
    bool Contains(const std::string& word) const;

    using LetterCounts = std::array<unsigned char, 26>;
    static LetterCounts CountLetters(const std::string& word);
    // True when `word` can be spelled from the letters counted in `available`.
    static bool CanSpell(const LetterCounts& available, const LetterCounts& word);
    const LetterCounts& CountsOf(std::size_t index) const { return _counts[index]; }
    // Every word of the list that the letters of `letters` spell (each letter used once), list order.
    std::vector<std::string> SpelledFrom(const std::string& letters) const;

private:
    std::vector<std::string> _words;
    std::vector<LetterCounts> _counts;
};

} // namespace Sandbox
