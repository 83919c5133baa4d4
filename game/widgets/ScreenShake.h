#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

// Shakes a rect for a given time: every frame it stands at its recorded place plus a random point
// inside a sphere of radius shakeAmount; the first frame after the time is up puts it back exactly.
class ScreenShake final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> parentRect;
    float shakeAmount = 0.0f;

    void ScreenShakeForTime(float time);
    bool IsShaking() const { return _isScreenShaking; }

protected:
    void Update() override;

private:
    engine::Vector3 RandomInsideUnitSphere() const;

    float _shakeTime = 0.0f;
    engine::Vector3 _initialPosition;
    bool _isScreenShaking = false;
};

} // namespace GameObjects
