#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::text
{
class Label;
}

namespace GameObjects
{

// The two-layer label of framework screens: only the start copy and Init of LayeredText.
class FrameworkLayeredText final : public engine::Component
{
public:
    engine::Handle<engine::text::Label> background;
    engine::Handle<engine::text::Label> foreground;

    void Init(const std::string& text);

protected:
    void Start() override;
};

} // namespace GameObjects
