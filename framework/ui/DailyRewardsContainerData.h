/*
 * Holds a skin's settings as plain members and lists them once, in Fields, for whatever visitor is
 * passed in.
 */
#pragma once

#include "framework/ui/MaxRewardContainerData.h"
#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor::Skins
{

// The skin of the daily rewards streak container.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct DailyRewardsContainerData : SkinAsset<DailyRewardsContainerData>
{
    // The base receives this struct as its template argument, so it can use these constants and
    // Fields without virtual calls.
    static constexpr std::string_view TypeName = "DailyRewardsContainerData";
    static constexpr std::string_view DefaultSkinName = "DailyRewardsContainerDefaultSkin";

    bool enableForeground = false;
    std::string checkmark;
    std::string entriesBackground;
    std::string entriesForeground;
    std::string entriesValueContainer;
    std::string dayHeaderBg;
    std::string oneTicketImage;
    std::string twoTicketImage;
    std::string multipleTicketImage;
    std::string overlayMask;
    std::string entryTicket;
    std::string entriesFont;
    std::string copyFont;
    std::string checkmarkSfx;
    // Unlike the names above, each element is a complete skin record of its own; the list starts
    // empty.
    std::vector<MaxRewardContainerData> maxRewardContainerSkins;

    // The visitor must accept a bool, a string and a vector of MaxRewardContainerData. Members are
    // passed as modifiable references, so a visitor can fill them as well as read them. A new
    // member needs a line here too, or visitors never see it.
    template <class V>
    void Fields(V& v)
    {
        v("enableForeground", enableForeground);
        v("checkmark", checkmark);
        v("entriesBackground", entriesBackground);
        v("entriesForeground", entriesForeground);
        v("entriesValueContainer", entriesValueContainer);
        v("dayHeaderBg", dayHeaderBg);
        v("oneTicketImage", oneTicketImage);
        v("twoTicketImage", twoTicketImage);
        v("multipleTicketImage", multipleTicketImage);
        v("overlayMask", overlayMask);
        v("entryTicket", entryTicket);
        v("entriesFont", entriesFont);
        v("copyFont", copyFont);
        v("checkmarkSfx", checkmarkSfx);
        v("maxRewardContainerSkins", maxRewardContainerSkins);
    }
};

} // namespace qor::Skins
