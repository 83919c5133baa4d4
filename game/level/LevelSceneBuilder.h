#pragma once

namespace engine
{
class Scene;
}

namespace Controller
{

class LevelController;

// Builds the objects of the "Scenes/LoadLevel" scene in code and wires the fields that the scene
// sets: the level controller on a full-screen canvas with its header, word grid, letter wheel,
// boosters with their earn popups and coaching bubbles, celebrations, splash, leave confirmation and
// the end-of-game screens. Pictures, fonts and clips are left empty (the look comes with assets).
class LevelSceneBuilder final
{
public:
    LevelSceneBuilder() = delete;

    static LevelController* Build(engine::Scene& scene);
};

} // namespace Controller
