#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string_view>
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

    // Every clip of that name, once, not looped, at volume 1, through the framework host.
    void PlayClip(std::string_view clipName) const;
};

} // namespace qor::Objects::Controllers
