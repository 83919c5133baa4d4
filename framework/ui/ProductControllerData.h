/*
 * Defines the look of the featured prize card with two border switches, several fonts and a few
 * images. Both borders start off. Fields is the single listing that pairs member and key for a
 * visitor, so a new member needs a line there as well as its declaration.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the featured prize card.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct ProductControllerData : SkinAsset<ProductControllerData>
{
    static constexpr std::string_view TypeName = "ProductControllerData";
    static constexpr std::string_view DefaultSkinName = "ProductControllerDefaultSkin";

    // Outer and inner borders are independent: with this true and enableInnerBorder false, a skin
    // asks for the outer one alone.
    bool enableOuterBorder = false;
    bool enableInnerBorder = false;
    std::string copyFont;
    std::string bannerFont;
    std::string prizeValueFont;
    // A second font for the prize value, with no switch of its own, unlike valueBgFont in
    // FixedRewardData.
    std::string prizeValueBgFont;
    std::string prizeTitleFont;
    std::string prizeDetailFont;
    std::string takeTheCashFont;
    std::string outerBorderImage;
    std::string innerBorderImage;
    std::string nextButtonImage;
    std::string titleBackgroundImage;
    std::string prizeImageMask;

    template <class V>
    void Fields(V& v)
    {
        v("enableOuterBorder", enableOuterBorder);
        v("enableInnerBorder", enableInnerBorder);
        v("copyFont", copyFont);
        v("bannerFont", bannerFont);
        v("prizeValueFont", prizeValueFont);
        v("prizeValueBgFont", prizeValueBgFont);
        v("prizeTitleFont", prizeTitleFont);
        v("prizeDetailFont", prizeDetailFont);
        v("takeTheCashFont", takeTheCashFont);
        v("outerBorderImage", outerBorderImage);
        v("innerBorderImage", innerBorderImage);
        v("nextButtonImage", nextButtonImage);
        v("titleBackgroundImage", titleBackgroundImage);
        v("prizeImageMask", prizeImageMask);
    }
};

} // namespace qor::Skins
