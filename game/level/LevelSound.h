#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Enum.h"

#include <memory>
#include <vector>

namespace LevelComponents
{

// Plays, through the audio controller, every clip of a component's list whose name is the sound's
// member name (no custom name, no loop, full volume). A list without such a clip plays nothing.
template <class E>
void PlayListedSound(const std::vector<Controller::AudioController::ClipPtr>& clips, E sound)
{
    const std::string name = engine::EnumName(sound);
    for (const auto& clip : clips)
    {
        if (clip && clip->Name() == name)
            Controller::AudioController::GetInstance()->PlaySoundEffect(clip, {}, false, 1.0f);
    }
}

} // namespace LevelComponents
