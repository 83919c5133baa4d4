/*
 * Derives speed rounds from the key, the word list, a day and a slot, so no round has to be
 * stored. Day lists a day's rounds with their times and data addresses, and Round parses a code
 * back into day and slot to build the letters and words. Both take the mode from ModeOf, so
 * listing and data agree. The draws in Round share one seeded sequence: adding or reordering one
 * changes the rounds that existing codes give.
 */
#include "app/sandbox/SpeedRoundMaker.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace Sandbox
{

namespace
{
constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kLatestDay = 2'900'000; // beyond the year 9000
constexpr std::size_t kMaxBonusWords = 300;
constexpr std::size_t kThemeWords = 6;

// The strict comparison makes equal lengths tie, which the sort needs for a valid ordering and
// which lets a stable sort keep their shuffled order.
bool LongerFirst(const std::string& a, const std::string& b)
{
    return a.size() > b.size();
}
} // namespace

// Round parses this exact layout, so the two must change together.
std::string SpeedRoundMaker::CodeOf(std::int64_t day, int slot)
{
    return "SR-" + std::to_string(day) + "-" + std::to_string(slot);
}

const char* SpeedRoundMaker::ModeOf(std::int64_t day, int slot)
{
    // Adding 4 keeps the index from going negative, since % keeps the sign of the day: day -1,
    // slot 0 gives (-1 + 4 + 0) % 4 = 3, "blitz". Day 5, slot 2 gives (1 + 4 + 2) % 4 = 3 as well.
    const auto turn = static_cast<std::size_t>((day % 4 + 4 + slot) % 4);
    return kModes[turn];
}

std::vector<Objects::UserSpeedRoundData> SpeedRoundMaker::Day(std::int64_t day, const std::string& dataBaseUrl) const
{
    std::vector<Objects::UserSpeedRoundData> rounds;
    const std::int64_t dayStart = day * kSecondsPerDay;
    for (int slot = 0; slot < static_cast<int>(kSlotHours.size()); ++slot)
    {
        Objects::UserSpeedRoundData round;
        round.code = CodeOf(day, slot);
        round.mode = ModeOf(day, slot);
        round.name = std::string("Sandbox ") + round.mode;
        round.start_time = dayStart + kSlotHours[static_cast<std::size_t>(slot)] * 3600;
        // A round lasts until the next slot opens, and the last one until midnight. On day 0, slot
        // 3 starts at 61200 and its end_time is 86400 - 60 = 86340.
        const std::int64_t nextStart = slot + 1 < static_cast<int>(kSlotHours.size())
                                           ? dayStart + kSlotHours[static_cast<std::size_t>(slot) + 1] * 3600
                                           : dayStart + kSecondsPerDay;
        // The end is the round's last minute: the game adds 59 seconds.
        round.end_time = nextStart - 60;
        round.token_value = 10 * (slot + 1);
        round.url = dataBaseUrl + round.code + ".json";
        rounds.push_back(std::move(round));
    }
    return rounds;
}

std::optional<Objects::DailyChallengeData> SpeedRoundMaker::Round(const std::string& code,
                                                                  const std::string& backgroundUrl) const
{
    // "SR-<day>-<slot>"
    if (code.rfind("SR-", 0) != 0)
        return std::nullopt;
    // The search starts after the prefix, so a negative day such as "SR--1-0" leaves no digits
    // before this dash and fails to parse.
    const std::size_t dash = code.find('-', 3);
    if (dash == std::string::npos)
        return std::nullopt;
    std::int64_t day = 0;
    int slot = 0;
    const char* dayEnd = code.data() + dash;
    auto [afterDay, dayError] = std::from_chars(code.data() + 3, dayEnd, day);
    auto [afterSlot, slotError] = std::from_chars(dayEnd + 1, code.data() + code.size(), slot);
    // Both numbers must use up their whole text, so trailing characters are refused as well as
    // values out of range. The slot check also guards the modes and hours that the slot selects.
    if (dayError != std::errc{} || afterDay != dayEnd || slotError != std::errc{} ||
        afterSlot != code.data() + code.size() || day < 0 || day > kLatestDay || slot < 0 ||
        slot >= static_cast<int>(kSlotHours.size()))
        return std::nullopt;

    // Day and slot are mixed in unsigned 64-bit arithmetic, so the seed is the same on each call
    // for the same round.
    engine::Random random(_key ^ (static_cast<std::uint64_t>(day) * 2654435761u) ^ (static_cast<std::uint64_t>(slot) * 40503u));
    const std::size_t wheel = 6 + static_cast<std::size_t>(random.Range(0, 2));
    std::vector<std::size_t> bases;
    for (std::size_t i = 0; i < _words.Words().size(); ++i)
        if (_words.Words()[i].size() == wheel)
            bases.push_back(i);
    if (bases.empty())
        return std::nullopt;

    const std::string mode = ModeOf(day, slot);
    std::string base;
    std::vector<std::string> spelled;
    // Draws wheel words until one spells at least 8 words, itself included. After 200 tries the
    // last draw stands, and 4 words are then enough.
    for (int attempt = 0; attempt < 200 && spelled.size() < 8; ++attempt)
    {
        base = _words.Words()[bases[static_cast<std::size_t>(random.Range(0, static_cast<int>(bases.size())))]];
        spelled = _words.SpelledFrom(base);
    }
    if (spelled.size() < 4)
        return std::nullopt;

    Objects::DailyChallengeData data;
    data.time = kRoundSeconds;
    data.max_entries = kMaxEntries;
    data.first_word_bonus_multiplier = 2;
    data.score_to_tokens_multiplier = 1;
    data.goal_words_bonus_multiplier = 2;
    data.end_of_game_token_multiplier = 1;
    data.mode = mode;
    data.code = code;
    data.assets.background = backgroundUrl;
    data.colors.splash_gradient_top = "#3A7BD5";
    data.colors.splash_gradient_bottom = "#00D2FF";

    std::string letters = base;
    // Shuffles from the back: each place swaps with itself or an earlier one, so the wheel keeps
    // exactly the letters of the base word.
    for (std::size_t i = letters.size(); i > 1; --i)
        std::swap(letters[i - 1], letters[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    for (char c : letters)
        data.content.letters.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));

    // Theme words: the wheel word and the longest others (for Mystery Words one a length, which its
    // sub-rounds need); every word spelled from the wheel counts as a bonus word.
    std::vector<std::string> others;
    for (const std::string& word : spelled)
        if (word != base)
            others.push_back(word);
    // Shuffling before the stable sort varies which words of equal length come first; without it
    // the list's order would decide.
    for (std::size_t i = others.size(); i > 1; --i)
        std::swap(others[i - 1], others[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    std::stable_sort(others.begin(), others.end(), LongerFirst);
    std::vector<std::string>& theme = data.content.theme_words;
    theme.push_back(base);
    // The base length is taken from the start, so a mystery round skips its anagrams. A 7-letter
    // wheel can then give at most five theme words, of 7, 6, 5, 4 and 3 letters.
    std::set<std::size_t> lengths{base.size()};
    for (const std::string& word : others)
    {
        if (theme.size() >= kThemeWords)
            break;
        if (mode == "mystery" && !lengths.insert(word.size()).second)
            continue;
        theme.push_back(word);
    }
    for (const std::string& word : spelled)
        if (data.content.bonus_words.size() < kMaxBonusWords)
            data.content.bonus_words.push_back(word);
    data.word_count = static_cast<std::int32_t>(data.content.bonus_words.size());
    // At least 4 words were spelled, so rush and blitz ask for 4 or 5; the other modes ask for as
    // many words as there are theme words.
    data.word_goal = mode == "rush" || mode == "blitz" ? std::min<std::int32_t>(5, data.word_count)
                                                       : static_cast<std::int32_t>(theme.size());
    return data;
}

} // namespace Sandbox
