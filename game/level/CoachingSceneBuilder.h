#pragma once

namespace engine
{
class Scene;
}

namespace Controller
{

class UserCoachingController;

// Builds the objects of the "Scenes/Coaching" scene in code and wires the fields that the scene
// sets: the coaching board on a full-screen canvas with its instruction panel, practice grid, letter
// wheel, guiding arrow, the shuffle and hint buttons it explains (display only), the skip and
// sign-in buttons, the speech bubble and the tips overlay. Pictures and fonts are left empty (the
// look comes with assets).
class CoachingSceneBuilder final
{
public:
    CoachingSceneBuilder() = delete;

    static UserCoachingController* Build(engine::Scene& scene);
};

} // namespace Controller
