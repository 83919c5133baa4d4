#pragma once

#include "framework/ui/SkinAsset.h"
#include "framework/ui/SkinColor.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the prize box view.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct PrizeBoxData : SkinAsset<PrizeBoxData>
{
    static constexpr std::string_view TypeName = "PrizeBoxData";
    static constexpr std::string_view DefaultSkinName = "PrizeBoxDefaultSkin";

    std::string customPendingBackground;
    SkinColor prizeImageBorderColor = engine::Color::White();
    SkinColor innerBorderColor = engine::Color::White();
    SkinColor outerBorderColor = engine::Color::White();
    SkinColor dateFontColor = engine::Color::White();
    SkinColor prizeFontColor = engine::Color::White();
    SkinColor nameFontColor = engine::Color::White();

    template <class V>
    void Fields(V& v)
    {
        v("customPendingBackground", customPendingBackground);
        v("prizeImageBorderColor", prizeImageBorderColor);
        v("innerBorderColor", innerBorderColor);
        v("outerBorderColor", outerBorderColor);
        v("dateFontColor", dateFontColor);
        v("prizeFontColor", prizeFontColor);
        v("nameFontColor", nameFontColor);
    }
};

} // namespace qor::Skins
