#pragma once

namespace engine
{
class Object;
}
namespace GameObjects
{
class DailyChallengeLobbyHero;
}

namespace LobbyComponents
{

// The lobby's speed-round hero in code: the clock and the tilted board with their flight paths and
// word demos, the two logo halves and circles, the coins. Decoration only: nothing in it takes taps.
struct LobbyHeroBuilder
{
    LobbyHeroBuilder() = delete;

    static GameObjects::DailyChallengeLobbyHero* Build(engine::Object* parent);
};

} // namespace LobbyComponents
