#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine::audio
{
class AudioClip;
}

namespace qor::Objects::Controllers
{

// The sound clips of one framework screen, set in its scene. The screen plays them by clip name
// through the framework host.
class AudioHolder : public engine::Component
{
public:
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
};

} // namespace qor::Objects::Controllers
