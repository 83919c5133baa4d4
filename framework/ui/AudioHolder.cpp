/*
 * Finds clips by comparing names along the whole list, skipping empty entries; a name without a
 * match plays nothing.
 */
#include "framework/ui/AudioHolder.h"

#include "framework/core/Controller.h"

#include "engine/audio/AudioClip.h"

namespace qor::Objects::Controllers
{

void AudioHolder::PlayClip(std::string_view clipName) const
{
    for (const auto& clip : audioClips)
    {
        if (clip && clip->Name() == clipName)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
    }
}

} // namespace qor::Objects::Controllers
