/*
 * Holds what the kinds of speed round share: the stored wheel, header and callback, the arithmetic
 * of entries, the debug buttons and a few text and sound helpers. SetEntriesFields turns the round
 * data into rates, AwardWordEntries pays words through the header, and GenerateGameCompletePayload
 * later reads the header's total into the static result. A kind therefore has to set the rates
 * before the first word and pay the last word before it writes the payload.
 */
#include "game/speedrounds/SpeedRound.h"

#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/speedrounds/DailyChallengeController.h"

#include "framework/core/Qor.h"

#include "engine/core/StaticState.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace SpeedRounds
{

// The payload is static and outlives any single round component, so it needs a registered reset.
VOR_REGISTER_STATICS("SpeedRounds::SpeedRound", engine::StaticState::Layer::Game, &SpeedRound::ResetStatics)

void SpeedRound::Init(const Objects::DailyChallengeData& /*dailyChallengeData*/,
                      Controller::LetterContainerController* letterContainer,
                      Controller::LevelInfoHeaderController* header, Callback gameOver)
{
    LetterContainer = letterContainer;
    Header = header;
    GameOver = std::move(gameOver);
}

void SpeedRound::GenerateGameCompletePayload(std::int32_t entriesMinimum)
{
    Objects::DailyChallengeCompletePayload result;
    // Reads the header's total at the time of the call; without a header the minimum is paid. With
    // a minimum of 10, a total of 4 becomes 10 and a total of 35 stays 35.
    const std::int32_t entries = Header ? Header->Entries : 0;
    result.entries = std::max(entriesMinimum, entries);
    result.tokens = 0;
    GameCompletePayload = result;
}

// Words share about two thirds of the maximum. For 100 entries and 5 words, 200 / 15 = 13.3 rounds
// up to 14.
std::int32_t SpeedRound::EntriesPerWord(std::int32_t maxEntries, std::int32_t wordCount)
{
    if (wordCount <= 0 || maxEntries <= 0)
        return 0;
    const float quotient = (2.0f * static_cast<float>(maxEntries)) / (3.0f * static_cast<float>(wordCount));
    return static_cast<std::int32_t>(std::ceil(quotient));
}

std::int32_t SpeedRound::EntriesPerSecond(std::int32_t maxEntries, std::int32_t timeSeconds)
{
    if (timeSeconds <= 0 || maxEntries <= 0)
        return 0;
    const float quotient = static_cast<float>(maxEntries) / (3.0f * static_cast<float>(timeSeconds));
    return static_cast<std::int32_t>(std::ceil(quotient));
}

std::int32_t SpeedRound::WordAward(std::int32_t perWord, std::int32_t perSecond, bool completesRound, float secondsLeft,
                                   std::int32_t maximum, std::int32_t alreadyAwarded)
{
    // 64-bit arithmetic keeps the product of rate and seconds from overflowing before the cap is
    // applied.
    std::int64_t award = perWord;
    if (completesRound && secondsLeft > 0)
        award += static_cast<std::int64_t>(perSecond) * static_cast<std::int64_t>(std::ceil(secondsLeft));
    // Rounding up can push the sum of awards past the maximum, so the room left caps each one. A
    // last word at 14, with rate 1 and 12.3 seconds left, is worth 14 + 13 = 27, but with 80 of
    // 100 already paid it gives 20.
    const std::int64_t room = static_cast<std::int64_t>(maximum) - alreadyAwarded;
    return static_cast<std::int32_t>(std::max<std::int64_t>(0, std::min(award, room)));
}

void SpeedRound::SetEntriesFields(const Objects::DailyChallengeData& data, std::int32_t wordCount)
{
    _entriesMinimum = EntriesMinimum;
    _entriesMaximum = data.max_entries;
    _entriesEarnedPerWordFound = EntriesPerWord(data.max_entries, wordCount);
    _entriesEarnedPerSecondRemaining = EntriesPerSecond(data.max_entries, data.time);
}

void SpeedRound::AwardWordEntries(bool completesRound)
{
    auto* header = Header.Get();
    if (!header)
        return;
    header->AwardEntries(WordAward(_entriesEarnedPerWordFound, _entriesEarnedPerSecondRemaining, completesRound,
                                   header->GetTime(), _entriesMaximum, header->Entries),
                         0);
}

void SpeedRound::CreateDebugGroup(const std::string& name, Callback completeWord, Callback completeGame)
{
    // When the group is not created, no buttons are added and its visibility is left alone.
    if (!qor::Qor::DebugAPI::CreateGroup(name))
        return;
    if (completeWord)
        qor::Qor::DebugAPI::CreateButtonTool(std::move(completeWord), "Complete Word", name, true);
    if (completeGame)
        qor::Qor::DebugAPI::CreateButtonTool(std::move(completeGame), "Complete Game", name, true);
    qor::Qor::DebugAPI::SetGroupActive(name, false);
}

void SpeedRound::ShowDebugGroup(const std::string& name)
{
    qor::Qor::DebugAPI::SetGroupActive(name, true);
}

void SpeedRound::PlayGoalSound()
{
    if (auto* scene = Controller::DailyChallengeController::GetScene())
        scene->PlaySoundEffect(Controller::AudioController::DailyChallengeSounds::GoalWordsTrophy);
}

// Splits by code point, so a base letter followed by a combining mark counts as two characters.
// Word lengths and tile counts in the kinds rest on this split.
std::vector<std::string> SpeedRound::Characters(const std::string& word)
{
    std::vector<std::string> characters;
    for (char32_t c : engine::text::Utf8::Decode(word))
    {
        std::string one;
        engine::text::Utf8::Append(one, c);
        characters.push_back(std::move(one));
    }
    return characters;
}

void SpeedRound::SpeakText(const std::string& text)
{
    qor::Qor::SpeakText(text);
}

} // namespace SpeedRounds
