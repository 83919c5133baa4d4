#include "game/widgets/ScreenShake.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void ScreenShake::ScreenShakeForTime(float time)
{
    if (!parentRect)
        return;
    // A shake called during a shake keeps the place recorded first: the rect stands somewhere
    // random now, and recording that would leave the screen off its place for good.
    if (!_isScreenShaking)
        _initialPosition = parentRect->LocalPosition();
    _shakeTime = time;
    _isScreenShaking = true;
}

engine::Vector3 ScreenShake::RandomInsideUnitSphere() const
{
    auto& random = engine::Runtime::Current().Random();
    for (int attempt = 0; attempt < 32; ++attempt)
    {
        const engine::Vector3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f)
            return p;
    }
    return engine::Vector3::Zero();
}

void ScreenShake::Update()
{
    if (!parentRect)
        return;
    if (_shakeTime > 0)
    {
        parentRect->SetLocalPosition(_initialPosition + RandomInsideUnitSphere() * shakeAmount);
        _shakeTime -= engine::Time::DeltaTime();
    }
    else if (_isScreenShaking)
    {
        parentRect->SetLocalPosition(_initialPosition);
        _isScreenShaking = false;
        _shakeTime = 0;
    }
}

} // namespace GameObjects
