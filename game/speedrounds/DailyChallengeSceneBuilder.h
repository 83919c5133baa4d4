#pragma once

namespace engine
{
class Scene;
}

namespace Controller
{

class DailyChallengeController;

// Builds the objects of the "Scenes/DailyChallenge" scene in code and wires the fields that the scene
// sets: the speed-round controller on a full-screen canvas with its header, letter wheel, the kinds,
// the loading popup, pause, times-up and countdown overlays, badges, pie and the end-of-game screens.
// Pictures, fonts and clips are left empty (the look comes with assets).
class DailyChallengeSceneBuilder final
{
public:
    DailyChallengeSceneBuilder() = delete;

    static DailyChallengeController* Build(engine::Scene& scene);
};

} // namespace Controller
