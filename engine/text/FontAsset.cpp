/*
 * Builds font assets that are complete once constructed: a null metrics pointer is replaced by the
 * default metrics, and the new material gets the plain face. The same SetPlainFace is registered
 * at the end, to put those values back on the default font's shared material.
 */
#include "engine/text/FontAsset.h"

#include "engine/text/DefaultFontMetrics.h"

#include "engine/core/StaticState.h"

namespace engine::text
{

// The members are initialised in the order they are declared, so _name already holds the moved-in
// string when the material's name is built from it.
FontAsset::FontAsset(std::string name, std::shared_ptr<const IFontMetrics> metrics)
    : _name(std::move(name)), _metrics(metrics ? std::move(metrics) : std::make_shared<DefaultFontMetrics>()),
      _material(std::make_shared<ui::Material>(_name + " Material"))
{
    SetPlainFace(*_material);
}

void FontAsset::SetPlainFace(ui::Material& material)
{
    material.SetColor(kOutlineColor, Color::Black());
    material.SetFloat(kOutlineWidth, 0);
    material.SetFloat(kFaceDilate, 0);
    material.SetColor(kGlowColor, Color::Clear());
    material.SetFloat(kGlowPower, 0);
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

// The default font is process-wide, and so is its shared material.
VOR_REGISTER_STATICS("engine::text::FontAsset", StaticState::Layer::Engine,
                     [] { FontAsset::SetPlainFace(*FontAsset::Default()->SharedMaterial()); })

} // namespace engine::text
