#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui
{
class Image;
class RectTransform;
struct Sprite;
} // namespace engine::ui

namespace GameObjects
{

struct AvatarImage;

// The mascot of the level-end screens in one of six poses. Durations of zero or less apply at once.
class LevelEndAvatar final : public engine::Component
{
public:
    enum class ImageName : std::int32_t
    {
        PointingDown = 0,
        Happy = 1,
        Surprise = 2,
        Clapping = 3,
        Excited = 4,
        ThumbsUp = 5
    };
    VOR_ENUM_NAMES_IN_CLASS(ImageName, PointingDown, Happy, Surprise, Clapping, Excited, ThumbsUp)

    engine::Handle<engine::ui::Image> avatarImage;
    engine::Handle<engine::ui::RectTransform> avatarRect;
    std::vector<AvatarImage> avatarSprites;

    // The first entry with that name; a pose without an entry changes nothing.
    void SetSprite(ImageName imageName);
    // An entry picked uniformly at random; nothing without entries.
    void RandomizeSprite();
    engine::Sequence FadeIn(float fadeValue, float duration);
    engine::Sequence FadeOut(float fadeValue, float duration);
    // To a scene (world) position.
    engine::Sequence MoveAvatar(engine::Vector3 targetPos, float duration);
    engine::Sequence MoveAvatarToOriginalLocalPos(float duration);

protected:
    void Start() override;

private:
    engine::Sequence Fade(float fadeValue, float duration);

    engine::Vector3 _initialLocalPos;
};

// One pose of the mascot, set in the layout.
struct AvatarImage
{
    LevelEndAvatar::ImageName name = LevelEndAvatar::ImageName::PointingDown;
    std::shared_ptr<engine::ui::Sprite> sprite;
};

} // namespace GameObjects
