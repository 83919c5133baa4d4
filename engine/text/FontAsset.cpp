#include "engine/text/FontAsset.h"

#include "engine/text/DefaultFontMetrics.h"

namespace engine::text
{

FontAsset::FontAsset(std::string name, std::shared_ptr<const IFontMetrics> metrics)
    : _name(std::move(name)), _metrics(metrics ? std::move(metrics) : std::make_shared<DefaultFontMetrics>())
{
}

const std::shared_ptr<const FontAsset>& FontAsset::Default()
{
    static const std::shared_ptr<const FontAsset> font = CreateDefault("Default");
    return font;
}

std::shared_ptr<const FontAsset> FontAsset::CreateDefault(std::string name)
{
    return std::make_shared<FontAsset>(std::move(name), std::make_shared<DefaultFontMetrics>());
}

} // namespace engine::text
