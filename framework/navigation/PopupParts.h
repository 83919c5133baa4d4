#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine
{
class Object;
}
namespace engine::ui
{
class Button;
class RectTransform;
}
namespace engine::text
{
class Label;
}

namespace qor::PopupParts
{

// Stretches a user-interface object over its parent.
engine::ui::RectTransform& FillParent(engine::Object& object);
// A rectangle under `parent`, `size` big, its centre `at` from the parent's centre.
engine::Object* Place(std::string name, engine::Object& parent, engine::Vector2 size, engine::Vector2 at);
// Makes `object` a button with an image and a reader button (reading `spoken`) that presses it.
engine::ui::Button* MakeButton(engine::Object& object, const std::string& spoken);
// A placed button made so.
engine::ui::Button* PlaceButton(std::string name, engine::Object& parent, engine::Vector2 size,
                                engine::Vector2 at, const std::string& spoken);
// A placed label with a reader element that reads whatever the label shows.
engine::text::Label* SpokenLabel(std::string name, engine::Object& parent, engine::Vector2 size,
                                 engine::Vector2 at);

} // namespace qor::PopupParts
