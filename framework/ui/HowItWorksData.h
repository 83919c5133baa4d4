/*
 * Describes the look of the how-it-works panel through three hide flags and a set of font and
 * image names. A default-constructed skin hides nothing and names no assets. Fields walks the
 * members in declaration order and gives a visitor the key and a reference to the value, so the
 * visitor can read or overwrite it.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the daily prize how-it-works panel.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct HowItWorksData : SkinAsset<HowItWorksData>
{
    static constexpr std::string_view TypeName = "HowItWorksData";
    static constexpr std::string_view DefaultSkinName = "HowItWorksDefaultSkin";

    // These flags hide rather than enable, so their false default asks for nothing to be removed,
    // the reverse of the enable flags in MaxEntriesData.
    bool hideBackground = false;
    bool hidePanelHeaderBackground = false;
    bool hidePanelHeaderNumberBackground = false;
    std::string copyFont;
    std::string labelFont;
    std::string nextDrawingFont;
    std::string headerFont;
    std::string bgImage;
    std::string appIconImage;
    std::string earnImage;
    std::string confirmBtnImage;
    std::string timerPanelBackground;
    std::string panelHeaderBackgroundImage;
    std::string panelHeaderNumberBackgroundImage;
    std::string panelBackgroundImage;
    std::string timerValue;
    std::string timerLabels;

    // The visitor type is deduced, and it must accept both bool and std::string values. A member
    // added above without a line here stays unknown to the visitor and keeps its default.
    template <class V>
    void Fields(V& v)
    {
        v("hideBackground", hideBackground);
        v("hidePanelHeaderBackground", hidePanelHeaderBackground);
        v("hidePanelHeaderNumberBackground", hidePanelHeaderNumberBackground);
        v("copyFont", copyFont);
        v("labelFont", labelFont);
        v("nextDrawingFont", nextDrawingFont);
        v("headerFont", headerFont);
        v("bgImage", bgImage);
        v("appIconImage", appIconImage);
        v("earnImage", earnImage);
        v("confirmBtnImage", confirmBtnImage);
        v("timerPanelBackground", timerPanelBackground);
        v("panelHeaderBackgroundImage", panelHeaderBackgroundImage);
        v("panelHeaderNumberBackgroundImage", panelHeaderNumberBackgroundImage);
        v("panelBackgroundImage", panelBackgroundImage);
        v("timerValue", timerValue);
        v("timerLabels", timerLabels);
    }
};

} // namespace qor::Skins
