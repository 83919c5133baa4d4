#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the daily prize main panel.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct PrizeSwivelData : SkinAsset<PrizeSwivelData>
{
    static constexpr std::string_view TypeName = "PrizeSwivelData";
    static constexpr std::string_view DefaultSkinName = "PrizeSwivelDefaultSkin";

    std::string howItWorksBtnFont;
    std::string prizeValueLabelFont;
    std::string headerTitleFont;
    std::string headerFgFont;
    std::string moreWinnersBtnImage;
    std::string bodyBgImage;
    std::string headerBgImage;
    bool combineHeaderAndBody = false;

    template <class V>
    void Fields(V& v)
    {
        v("howItWorksBtnFont", howItWorksBtnFont);
        v("prizeValueLabelFont", prizeValueLabelFont);
        v("headerTitleFont", headerTitleFont);
        v("headerFgFont", headerFgFont);
        v("moreWinnersBtnImage", moreWinnersBtnImage);
        v("bodyBgImage", bodyBgImage);
        v("headerBgImage", headerBgImage);
        v("combineHeaderAndBody", combineHeaderAndBody);
    }
};

} // namespace qor::Skins
