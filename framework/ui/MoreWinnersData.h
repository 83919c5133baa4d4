#pragma once

#include "framework/ui/Gradient.h"
#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the more-winners list.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct MoreWinnersData : SkinAsset<MoreWinnersData>
{
    static constexpr std::string_view TypeName = "MoreWinnersData";
    static constexpr std::string_view DefaultSkinName = "MoreWinnersDefaultSkin";

    Gradient pendingWinnerGradient;
    std::string titleFont;
    std::string titleFgFont;
    std::string bgImage;
    std::string topDecorationImage;
    std::string closeBtnImage;
    bool showTitleForeground = false;
    bool showTopDecoration = false;

    template <class V>
    void Fields(V& v)
    {
        v("pendingWinnerGradient", pendingWinnerGradient);
        v("titleFont", titleFont);
        v("titleFgFont", titleFgFont);
        v("bgImage", bgImage);
        v("topDecorationImage", topDecorationImage);
        v("closeBtnImage", closeBtnImage);
        v("showTitleForeground", showTitleForeground);
        v("showTopDecoration", showTopDecoration);
    }
};

} // namespace qor::Skins
