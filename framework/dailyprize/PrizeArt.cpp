/*
 * Keeps shared sprites and fonts in two tables keyed by name and puts them into graphics on
 * request. Art has to be registered before a skin asks for it, since a lookup that misses changes
 * nothing and is not tried again later. The tables are static, so they hold their art until
 * ResetStatics, registered below, empties them.
 */
#include "framework/dailyprize/PrizeArt.h"

#include "engine/core/StaticState.h"
#include "engine/text/FontAsset.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace qor::Objects::Controllers::DailyPrize
{

VOR_REGISTER_STATICS("qor::Objects::Controllers::DailyPrize::PrizeArt", engine::StaticState::Layer::Framework,
                     &PrizeArt::ResetStatics)

void PrizeArt::RegisterSprite(std::shared_ptr<engine::ui::Sprite> sprite)
{
    // The name can still serve as the key: std::move only casts, and the pointer is emptied by the
    // assignment, after the subscript has run.
    if (sprite && !sprite->name.empty())
        _sprites[sprite->name] = std::move(sprite);
}

void PrizeArt::RegisterFont(std::shared_ptr<const engine::text::FontAsset> font)
{
    if (font && !font->Name().empty())
        _fonts[font->Name()] = std::move(font);
}

std::shared_ptr<engine::ui::Sprite> PrizeArt::FindSprite(std::string_view name)
{
    auto it = _sprites.find(name);
    return it == _sprites.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::text::FontAsset> PrizeArt::FindFont(std::string_view name)
{
    auto it = _fonts.find(name);
    return it == _fonts.end() ? nullptr : it->second;
}

bool PrizeArt::ApplySprite(engine::ui::Image* image, std::string_view name)
{
    auto sprite = FindSprite(name);
    if (!image || !sprite)
        return false;
    image->SetSprite(std::move(sprite));
    return true;
}

bool PrizeArt::ApplyFont(engine::text::Label* label, std::string_view name)
{
    auto font = FindFont(name);
    if (!label || !font)
        return false;
    label->SetFont(std::move(font));
    return true;
}

void PrizeArt::ResetStatics()
{
    _sprites.clear();
    _fonts.clear();
}

} // namespace qor::Objects::Controllers::DailyPrize
