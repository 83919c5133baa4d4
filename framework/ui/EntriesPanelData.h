#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>

namespace qor::Skins
{

// The skin of the daily prize entries panel.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct EntriesPanelData : SkinAsset<EntriesPanelData>
{
    static constexpr std::string_view TypeName = "EntriesPanelData";
    static constexpr std::string_view DefaultSkinName = "EntriesPanelDefaultSkin";

    std::string entriesTitle;
    std::string entriesValue;
    std::string backgroundSprite;
    std::string registerBtnSprite;
    std::string decorationSprite;
    std::string timerValue;
    std::string timerTitle;
    std::string timerLabels;

    template <class V>
    void Fields(V& v)
    {
        v("entriesTitle", entriesTitle);
        v("entriesValue", entriesValue);
        v("backgroundSprite", backgroundSprite);
        v("registerBtnSprite", registerBtnSprite);
        v("decorationSprite", decorationSprite);
        v("timerValue", timerValue);
        v("timerTitle", timerTitle);
        v("timerLabels", timerLabels);
    }
};

} // namespace qor::Skins
