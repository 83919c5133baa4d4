/*
 * Filters raw words into a list and answers which of them a set of letters can spell. Load reads a
 * file and hands its lines to FromWords, which stores each accepted word together with its letter
 * counts at the same index. SpelledFrom relies on that pairing: it counts the given letters once
 * and compares them with the stored counts.
 */
#include "app/sandbox/WordList.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace Sandbox
{

namespace
{
bool Usable(const std::string& word)
{
    if (word.size() < WordList::MinLength || word.size() > WordList::MaxLength)
        return false;
    return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
} // namespace

std::optional<WordList> WordList::Load(const std::string& path)
{
    const auto file = engine::Files::ReadText(path);
    if (file.status != engine::Files::Status::Ok)
        return std::nullopt;
    std::vector<std::string> words;
    std::istringstream lines(file.text);
    for (std::string line; std::getline(lines, line);)
    {
        // A carriage return left by Windows line ends would make the filter reject the word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        words.push_back(line);
    }
    WordList list = FromWords(words);
    // A file without one usable word counts as a failed load, whereas FromWords itself may return
    // an empty list.
    if (list._words.empty())
        return std::nullopt;
    return list;
}

WordList WordList::FromWords(const std::vector<std::string>& words)
{
    WordList list;
    std::set<std::string> seen;
    for (const auto& word : words)
        if (Usable(word) && seen.insert(word).second)
        {
            list._words.push_back(word);
            list._counts.push_back(CountLetters(word));
        }
    return list;
}

bool WordList::Contains(const std::string& word) const
{
    return std::find(_words.begin(), _words.end(), word) != _words.end();
}

WordList::LetterCounts WordList::CountLetters(const std::string& word)
{
    LetterCounts counts{};
    for (char c : word)
        if (c >= 'a' && c <= 'z')
            ++counts[static_cast<std::size_t>(c - 'a')];
    return counts;
}

// Compares letter by letter, so repeats matter: "apple" needs two p's and cannot be spelled from
// "planet", which has one.
bool WordList::CanSpell(const LetterCounts& available, const LetterCounts& word)
{
    for (std::size_t i = 0; i < available.size(); ++i)
        if (word[i] > available[i])
            return false;
    return true;
}

std::vector<std::string> WordList::SpelledFrom(const std::string& letters) const
{
    const LetterCounts available = CountLetters(letters);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < _words.size(); ++i)
        if (CanSpell(available, _counts[i]))
            words.push_back(_words[i]);
    return words;
}

} // namespace Sandbox
