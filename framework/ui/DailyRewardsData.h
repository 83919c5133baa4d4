#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of one day of the daily rewards streak.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct DailyRewardsData : SkinAsset<DailyRewardsData>
{
    static constexpr std::string_view TypeName = "DailyRewardsData";
    static constexpr std::string_view DefaultSkinName = "DailyRewardsDefaultSkin";

    std::string backgroundImage;
    std::string headerFgFont;
    std::string headerBgFont;
    std::string subtitleFont;
    std::string transitionSfx;

    template <class V>
    void Fields(V& v)
    {
        v("backgroundImage", backgroundImage);
        v("headerFgFont", headerFgFont);
        v("headerBgFont", headerBgFont);
        v("subtitleFont", subtitleFont);
        v("transitionSfx", transitionSfx);
    }
};

} // namespace qor::Skins
