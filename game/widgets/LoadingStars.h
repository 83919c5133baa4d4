#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

// A looping pulse of stars: star i grows from 0.5 to 1.5 at i × starDelay and shrinks back when
// it got there. Built paused at start; StartLoadingAnimation plays it from its beginning.
class LoadingStars final : public engine::Component
{
public:
    std::vector<engine::Handle<engine::ui::RectTransform>> stars;
    float duration = 0.25f;
    float starDelay = 0.25f;

    void StartLoadingAnimation();
    const engine::Sequence& MainSequence() const { return _mainSequence; }

protected:
    void Start() override;

private:
    engine::Sequence _mainSequence;
};

} // namespace GameObjects
