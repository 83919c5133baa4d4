/*
 * Changes the pose of a mascot image and builds its fade and move sequences. Start records the
 * local position that MoveAvatarToOriginalLocalPos returns to, so that move needs Start to have
 * run. Sequence methods return an empty sequence when their image or rect is missing, so callers
 * can place the result in a timeline without a check.
 */
#include "game/widgets/LevelEndAvatar.h"

#include "game/widgets/WidgetTweens.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void LevelEndAvatar::Start()
{
    if (avatarRect)
        _initialLocalPos = avatarRect->LocalPosition();
}

void LevelEndAvatar::SetSprite(ImageName imageName)
{
    if (!avatarImage)
        return;
    for (const AvatarImage& entry : avatarSprites)
        if (entry.name == imageName)
        {
            avatarImage->SetSprite(entry.sprite);
            return;
        }
}

void LevelEndAvatar::RandomizeSprite()
{
    // An empty list has no valid index to draw, so it has to be ruled out before the random pick.
    if (!avatarImage || avatarSprites.empty())
        return;
    const int index = engine::Runtime::Current().Random().Range(0, static_cast<int>(avatarSprites.size()));
    avatarImage->SetSprite(avatarSprites[static_cast<size_t>(index)].sprite);
}

engine::Sequence LevelEndAvatar::Fade(float fadeValue, float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (avatarImage)
        sequence.Append(WidgetTweens::Fade(*avatarImage, fadeValue, duration));
    return sequence;
}

// Fades to the given value just as FadeOut does; the direction depends on the alpha the caller
// passes, not on the method.
engine::Sequence LevelEndAvatar::FadeIn(float fadeValue, float duration)
{
    return Fade(fadeValue, duration);
}

engine::Sequence LevelEndAvatar::FadeOut(float fadeValue, float duration)
{
    return Fade(fadeValue, duration);
}

engine::Sequence LevelEndAvatar::MoveAvatar(engine::Vector3 targetPos, float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (avatarRect)
        sequence.Append(WidgetTweens::Move(*avatarRect, targetPos, duration));
    return sequence;
}

// Moves in local space, unlike MoveAvatar, so the avatar regains its place within its parent even
// if the parent has moved since Start.
engine::Sequence LevelEndAvatar::MoveAvatarToOriginalLocalPos(float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (avatarRect)
        sequence.Append(WidgetTweens::LocalMove(*avatarRect, _initialLocalPos, duration));
    return sequence;
}

} // namespace GameObjects
