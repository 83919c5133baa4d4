/*
 * Holds the look of the fixed-reward offer as plain values: switches for optional effects and
 * names of sprites and fonts. The struct passes itself to SkinAsset as the template argument,
 * which lets that base reach the two name constants and Fields at compile time. Fields hands a
 * visitor the key and a writable reference of each member.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the fixed-reward offer.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct FixedRewardData : SkinAsset<FixedRewardData>
{
    static constexpr std::string_view TypeName = "FixedRewardData";
    // Sibling skins such as MaxEntriesDefaultSkin carry "Default" in this name; it is absent here,
    // so the name cannot be derived from TypeName by one common pattern.
    static constexpr std::string_view DefaultSkinName = "FixedRewardSkin";

    bool enableBackgroundTopDecoration = false;
    bool enableBackgroundRays = false;
    // Stands alone as a switch, while the rays and the top decoration also have an asset name
    // below.
    bool enableBackgroundStarsParticleEffect = false;
    bool enableValueBgFont = false;
    bool enableValueFgFont = false;
    std::string backgroundImage;
    std::string backgroundTopDecoration;
    std::string backgroundRays;
    std::string offerHeaderImage;
    std::string claimedHeaderImage;
    std::string closeBtn;
    std::string claimBtn;
    std::string confirmBtn;
    std::string valueBgFont;
    // The only value font without a switch; the Bg and Fg ones start switched off.
    std::string valueMgFont;
    std::string valueFgFont;
    std::string copyFont;
    std::string bottomCloseCopyFont;

    template <class V>
    void Fields(V& v)
    {
        v("enableBackgroundTopDecoration", enableBackgroundTopDecoration);
        v("enableBackgroundRays", enableBackgroundRays);
        v("enableBackgroundStarsParticleEffect", enableBackgroundStarsParticleEffect);
        v("enableValueBgFont", enableValueBgFont);
        v("enableValueFgFont", enableValueFgFont);
        v("backgroundImage", backgroundImage);
        v("backgroundTopDecoration", backgroundTopDecoration);
        v("backgroundRays", backgroundRays);
        v("offerHeaderImage", offerHeaderImage);
        v("claimedHeaderImage", claimedHeaderImage);
        v("closeBtn", closeBtn);
        v("claimBtn", claimBtn);
        v("confirmBtn", confirmBtn);
        v("valueBgFont", valueBgFont);
        v("valueMgFont", valueMgFont);
        v("valueFgFont", valueFgFont);
        v("copyFont", copyFont);
        v("bottomCloseCopyFont", bottomCloseCopyFont);
    }
};

} // namespace qor::Skins
