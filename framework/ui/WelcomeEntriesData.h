/*
 * Describes the look of the welcome bonus entries popup: a few switches, then the names of its
 * images, fonts and sounds. The caching and the fallback to the default skin come from SkinAsset,
 * which keeps one cache per skin class, so this class shares no skins with others. Load creates
 * the object with the defaults below and lets the JSON reader overwrite them through Fields. Users
 * receive it as a pointer to const.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the welcome bonus entries popup.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct WelcomeEntriesData : SkinAsset<WelcomeEntriesData>
{
    // Compared with the asset's "type" before anything else is read; an asset of another skin
    // class is refused even if its fields would fit.
    static constexpr std::string_view TypeName = "WelcomeEntriesData";
    // Loaded when the settings name no skin, or name one that cannot be used.
    static constexpr std::string_view DefaultSkinName = "WelcomeEntriesDefaultSkin";

    // Nothing here ties a switch to its asset name: enableBackgroundEffects can be true while
    // backgroundEffects is empty, so both need looking at.
    bool enableHeaderImage = false;
    bool enablePrizeOverlayImage = false;
    bool enableCurvedHeader = false;
    bool enableBackgroundEffects = false;
    std::string closeBtn;
    std::string claimEntriesBtn;
    std::string headerImage;
    std::string entriesContainer;
    std::string copyContainer;
    std::string prizeBorder;
    std::string prizeMask;
    std::string prizeOverlay;
    std::string backgroundImage;
    std::string backgroundEffects;
    std::string prizeBackgroundImage;
    std::string divider;
    std::string entryContainerTicket;
    std::string entriesFont;
    std::string copyFont;
    std::string headerBgFont;
    std::string headerFgFont;
    std::string linksFont;
    std::string buttonClickSfx;
    std::string popOpenSfx;
    std::string closeSfx;

    // Pairs each JSON key with its member. A member without a line here would keep its default
    // whatever the asset says.
    template <class V>
    void Fields(V& v)
    {
        v("enableHeaderImage", enableHeaderImage);
        v("enablePrizeOverlayImage", enablePrizeOverlayImage);
        v("enableCurvedHeader", enableCurvedHeader);
        v("enableBackgroundEffects", enableBackgroundEffects);
        v("closeBtn", closeBtn);
        v("claimEntriesBtn", claimEntriesBtn);
        v("headerImage", headerImage);
        v("entriesContainer", entriesContainer);
        v("copyContainer", copyContainer);
        v("prizeBorder", prizeBorder);
        v("prizeMask", prizeMask);
        v("prizeOverlay", prizeOverlay);
        v("backgroundImage", backgroundImage);
        v("backgroundEffects", backgroundEffects);
        v("prizeBackgroundImage", prizeBackgroundImage);
        v("divider", divider);
        v("entryContainerTicket", entryContainerTicket);
        v("entriesFont", entriesFont);
        v("copyFont", copyFont);
        v("headerBgFont", headerBgFont);
        v("headerFgFont", headerFgFont);
        v("linksFont", linksFont);
        v("buttonClickSfx", buttonClickSfx);
        v("popOpenSfx", popOpenSfx);
        v("closeSfx", closeSfx);
    }
};

} // namespace qor::Skins
