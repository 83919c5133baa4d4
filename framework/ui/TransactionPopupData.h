/*
 * Describes the look of the transaction result popup as a set of asset names. SkinAsset supplies
 * the loading and caching, so screens get a shared read-only instance through Resolve or
 * DefaultSkin. Load fills a fresh object from JSON through Fields, which is why a new member must
 * be added there too.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the transaction result popup.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct TransactionPopupData : SkinAsset<TransactionPopupData>
{
    // Has to match the "type" in the asset exactly, or Load rejects the asset with a warning.
    static constexpr std::string_view TypeName = "TransactionPopupData";
    // Resource name without ".json"; it also stands in when a named skin fails to load.
    static constexpr std::string_view DefaultSkinName = "TransactionPopupDefaultSkin";

    std::string backgroundImage;
    std::string splashImage;
    std::string closeBtnImage;
    std::string dismissBtnImage;
    std::string prizeBgImage;
    std::string prizeIconTokens;
    std::string prizeIconHints;
    std::string prizeIconShuffles;
    std::string prizeIconDynamite;
    std::string prizeIconPickaxe;
    std::string prizeIconRainbowPotion;
    std::string prizeIconMysteryCrate;
    std::string prizeIconGrapplingHook;
    std::string headerFont;
    std::string dismissBtnFont;

    // The quoted names are the keys in the asset; renaming one cuts existing assets off from that
    // member.
    template <class V>
    void Fields(V& v)
    {
        v("backgroundImage", backgroundImage);
        v("splashImage", splashImage);
        v("closeBtnImage", closeBtnImage);
        v("dismissBtnImage", dismissBtnImage);
        v("prizeBgImage", prizeBgImage);
        v("prizeIconTokens", prizeIconTokens);
        v("prizeIconHints", prizeIconHints);
        v("prizeIconShuffles", prizeIconShuffles);
        v("prizeIconDynamite", prizeIconDynamite);
        v("prizeIconPickaxe", prizeIconPickaxe);
        v("prizeIconRainbowPotion", prizeIconRainbowPotion);
        v("prizeIconMysteryCrate", prizeIconMysteryCrate);
        v("prizeIconGrapplingHook", prizeIconGrapplingHook);
        v("headerFont", headerFont);
        v("dismissBtnFont", dismissBtnFont);
    }
};

} // namespace qor::Skins
