/*
 * Gathers the fonts, images, effect switches, bonus colours and gift box look of the daily prize
 * footer. Fields passes them to a visitor by key, so that visitor has to cope with four kinds of
 * value: string, bool, SkinColor and the gift box enum.
 */
#pragma once

#include "framework/dailyprize/GiftBox.h"
#include "framework/ui/SkinAsset.h"
#include "framework/ui/SkinColor.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the daily prize footer.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct PrizeFooterData : SkinAsset<PrizeFooterData>
{
    static constexpr std::string_view TypeName = "PrizeFooterData";
    static constexpr std::string_view DefaultSkinName = "PrizeFooterDefaultSkin";

    std::string timerValueFont;
    std::string entryValueFont;
    std::string timerTitleFont;
    std::string entryTitleFont;
    std::string timerLabelsFont;
    std::string bgImage;
    // Each of the three effects puts its switch directly before its image, and the switch starts
    // off, so naming an image does not turn the effect on.
    bool enableRays = false;
    std::string raysImage;
    bool enableGlowRings = false;
    std::string glowRingsImage;
    bool enableGlowRay = false;
    std::string glowRayImage;
    // The three bonus colours start as white, so a skin that leaves them out still has a defined
    // colour.
    SkinColor bonusParticleSystemColor = engine::Color::White();
    SkinColor bonusBurstColor = engine::Color::White();
    SkinColor bonusGiftBoxGlowColor = engine::Color::White();
    // Skin assets write the look as a number, counted from 0 in GiftBoxAppName: Fenzo is 0 and
    // Brask is 2. Reordering the enumerators would change what existing assets select.
    GiftBox::AppName giftBoxSkin = GiftBox::AppName::Fenzo;

    template <class V>
    void Fields(V& v)
    {
        v("timerValueFont", timerValueFont);
        v("entryValueFont", entryValueFont);
        v("timerTitleFont", timerTitleFont);
        v("entryTitleFont", entryTitleFont);
        v("timerLabelsFont", timerLabelsFont);
        v("bgImage", bgImage);
        v("enableRays", enableRays);
        v("raysImage", raysImage);
        v("enableGlowRings", enableGlowRings);
        v("glowRingsImage", glowRingsImage);
        v("enableGlowRay", enableGlowRay);
        v("glowRayImage", glowRayImage);
        v("bonusParticleSystemColor", bonusParticleSystemColor);
        v("bonusBurstColor", bonusBurstColor);
        v("bonusGiftBoxGlowColor", bonusGiftBoxGlowColor);
        v("giftBoxSkin", giftBoxSkin);
    }
};

} // namespace qor::Skins
