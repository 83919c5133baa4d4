#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of one max-reward container of the daily rewards streak.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct MaxRewardContainerData : SkinAsset<MaxRewardContainerData>
{
    static constexpr std::string_view TypeName = "MaxRewardContainerData";
    static constexpr std::string_view DefaultSkinName = "MaxRewardContainerDefaultSkin";

    bool enableCurvedEntryValue = false;
    bool enableCurvedEntryLabel = false;
    bool enableStretchedEntryLabel = false;
    bool enableSlantedUpText = false;
    bool enableSlantedDownText = false;
    std::string background;
    std::string foreground;
    std::string entriesValueFontFg;
    std::string entriesValueFontBg;
    std::string entriesLabelFontFg;
    std::string entriesLabelFontBg;

    template <class V>
    void Fields(V& v)
    {
        v("enableCurvedEntryValue", enableCurvedEntryValue);
        v("enableCurvedEntryLabel", enableCurvedEntryLabel);
        v("enableStretchedEntryLabel", enableStretchedEntryLabel);
        v("enableSlantedUpText", enableSlantedUpText);
        v("enableSlantedDownText", enableSlantedDownText);
        v("background", background);
        v("foreground", foreground);
        v("entriesValueFontFg", entriesValueFontFg);
        v("entriesValueFontBg", entriesValueFontBg);
        v("entriesLabelFontFg", entriesLabelFontFg);
        v("entriesLabelFontBg", entriesLabelFontBg);
    }
};

} // namespace qor::Skins
