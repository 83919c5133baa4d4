/*
 * Checks a round's lists and numbers against fixed upper limits and describes the first value that
 * fails. Two small helpers do the comparing, and Check chains them field by field.
 */
#include "game/speedrounds/RoundDataLimits.h"

#include <vector>

namespace SpeedRounds
{

namespace
{
// The limits are inclusive and an empty list passes. Sizes are in bytes, so accented letters use
// up the allowance faster. With a maximum of 16, 17 letters give "letters holds 17 entries".
bool ListWithin(const std::vector<std::string>& list, std::size_t maxCount, std::size_t maxBytes, const char* name,
                std::string& why)
{
    if (list.size() > maxCount)
    {
        why = std::string(name) + " holds " + std::to_string(list.size()) + " entries";
        return false;
    }
    for (const std::string& entry : list)
        if (entry.size() > maxBytes)
        {
            why = std::string(name) + " holds an entry of " + std::to_string(entry.size()) + " bytes";
            return false;
        }
    return true;
}

// Zero passes, so code that divides by these numbers needs its own guard; -1 for time gives "time
// is -1".
bool NumberWithin(std::int32_t value, std::int32_t maximum, const char* name, std::string& why)
{
    if (value >= 0 && value <= maximum)
        return true;
    why = std::string(name) + " is " + std::to_string(value);
    return false;
}
} // namespace

bool RoundDataLimits::Check(const Objects::DailyChallengeData& data, std::string& why)
{
    const auto& content = data.content;
    // The && chain stops at the first failure, so a later field cannot overwrite why. On success
    // why keeps whatever it held before.
    return ListWithin(content.letters, MaxLetters, MaxLetterBytes, "letters", why) &&
           ListWithin(content.theme_words, MaxThemeWords, MaxWordBytes, "theme_words", why) &&
           ListWithin(content.bonus_words, MaxBonusWords, MaxWordBytes, "bonus_words", why) &&
           NumberWithin(data.time, MaxTimeSeconds, "time", why) &&
           NumberWithin(data.word_goal, MaxWordGoal, "word_goal", why) &&
           NumberWithin(data.max_entries, MaxEntries, "max_entries", why) &&
           NumberWithin(data.first_word_bonus_multiplier, MaxMultiplier, "first_word_bonus_multiplier", why) &&
           NumberWithin(data.score_to_tokens_multiplier, MaxMultiplier, "score_to_tokens_multiplier", why);
}

} // namespace SpeedRounds
