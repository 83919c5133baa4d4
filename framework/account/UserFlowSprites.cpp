/*
 * Keeps one shared list of sprites that images can take by name: Register fills it, Apply looks a
 * name up through Find and hands the sprite to an image, and ResetStatics empties it.
 */
#include "framework/account/UserFlowSprites.h"

#include "engine/core/StaticState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace qor::Objects::Controllers::Registration
{

VOR_REGISTER_STATICS("qor::Objects::Controllers::Registration::UserFlowSprites",
                     engine::StaticState::Layer::Framework, &UserFlowSprites::ResetStatics)

void UserFlowSprites::Register(std::shared_ptr<engine::ui::Sprite> sprite)
{
    if (!sprite)
        return;
    // The old sprite of that name goes first, so a name stands in the list at most once and Find's
    // first match is the only one.
    std::erase_if(_sprites, [&](const auto& s) { return s->name == sprite->name; });
    _sprites.push_back(std::move(sprite));
}

std::shared_ptr<engine::ui::Sprite> UserFlowSprites::Find(std::string_view name)
{
    if (name.empty())
        return nullptr;
    auto it = std::find_if(_sprites.begin(), _sprites.end(), [&](const auto& s) { return s->name == name; });
    return it == _sprites.end() ? nullptr : *it;
}

bool UserFlowSprites::Apply(engine::ui::Image& image, std::string_view name)
{
    std::shared_ptr<engine::ui::Sprite> sprite = Find(name);
    if (!sprite)
        return false;
    image.SetSprite(std::move(sprite));
    return true;
}

void UserFlowSprites::ResetStatics()
{
    _sprites.clear();
}

} // namespace qor::Objects::Controllers::Registration
