#pragma once

namespace Controller
{

// The awards of the last game in PersistentData::GameEndInfo, as the end screens read them.
struct GameEndAwards
{
    GameEndAwards() = delete;

    // Forgets every award and reward token of the last game (tokens and entries awarded or earned,
    // bonus tokens, the token maximum, the reward tokens and the chest content), so that a game whose
    // result never arrived shows and offers nothing of the game before. Balances and chest progress
    // stay as they were.
    static void Reset();
};

} // namespace Controller
