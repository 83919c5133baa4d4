#pragma once

#include "game/widgets/DynamicNumberContainer.h"

namespace GameObjects
{

// A number container whose frame grows with the drawn width of its number: after every frame's
// updates the container is the label's rendered width plus 190 wide (its height is kept). A
// container without height is left alone.
class TokenBalance final : public DynamicNumberContainer
{
public:
    static constexpr float FramePadding = 190.0f;

protected:
    void LateUpdate() override;
};

} // namespace GameObjects
