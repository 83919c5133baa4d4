#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <functional>
#include <memory>

namespace engine::anim
{
class Animator;
class AnimatorController;
} // namespace engine::anim
namespace engine::ui
{
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
} // namespace engine::ui

namespace GameObjects
{

// One icon that flies from a screen's source into a counter (tokens, entries, a loot line).
class AnimatedLootIcon final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::RectTransform> rect;
    engine::Handle<engine::anim::Animator> animator;
    engine::Handle<engine::ui::Image> iconImage;

    // Sets the animator's controller, the picture, the rect's size and pivot, and hides the icon
    // (alpha 0).
    void UpdateContent(std::shared_ptr<engine::ui::Sprite> sprite, engine::Vector2 size, engine::Vector2 pivot,
                       std::shared_ptr<const engine::anim::AnimatorController> runtimeAnimatorController);
};

// The icon flight the end screens share: ten icons, one every IconInterval seconds, each curving
// from the start object through a middle point (x from the screen's list, half the end's height)
// into the end point, scaling in on the way and fading out on arrival.
struct IconFlight
{
    static constexpr int IconCount = 10;
    static constexpr float IconInterval = 0.042f;
    static constexpr float FlightTime = 0.42f;
    static constexpr std::array<float, IconCount> DefaultXValues{512, 112, 256, 256, 484, 228, 512, 112, 356, 456};

    struct Route
    {
        engine::Template<AnimatedLootIcon> icon;
        // Parent of every icon; its position is the first point of the curve unless startAtIcon.
        engine::ui::RectTransform* start = nullptr;
        // Where the icons land.
        engine::ui::RectTransform* end = nullptr;
        // Picture, size and pivot of the icons.
        engine::ui::Image* source = nullptr;
        // The curve starts where the new icon stands instead of at the start object's position.
        bool startAtIcon = false;
        // Runs as each icon arrives (may be empty).
        std::function<void()> arrival;
    };

    // One icon's own timeline (built and started at once; a screen's flight starts icon i at
    // i x IconInterval); a null sequence when the route lacks its template, start, end or source.
    static engine::Sequence CreateIcon(const Route& route, float xValue);
    // A screen's whole flight: icon i (from `createIcon(i)`, skipped when null) starts at
    // i x IconInterval.
    static engine::Sequence Stagger(const std::function<engine::Sequence(int)>& createIcon);
};

} // namespace GameObjects
