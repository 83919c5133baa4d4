/*
 * Carries the look of the prize reveal popup across its parts: the shared frame, the drawing, the
 * prize box and the winner. Member prefixes tell these parts apart, but the fonts are grouped
 * together at the end. Fields offers the whole set to a visitor as key and reference pairs, in
 * declaration order. Besides bool and string values the visitor meets one list of strings, so it
 * needs a case for that type as well.
 */
#pragma once

#include "framework/ui/SkinAsset.h"

#include <string>
#include <string_view>
#include <vector>

namespace qor::Skins
{

// The skin of the prize reveal popup.
// Sprites, fonts and sounds are asset names; an empty name keeps the screen's own art.
struct PrizeRevealData : SkinAsset<PrizeRevealData>
{
    // Both constants are static, so code that has only the type can read them without creating a
    // skin.
    static constexpr std::string_view TypeName = "PrizeRevealData";
    static constexpr std::string_view DefaultSkinName = "PrizeRevealDefaultSkin";

    std::string backgroundImage;
    // The only rays asset name in this skin. The rays switches further down have no image member
    // of their own.
    std::string backgroundRays;
    std::string copyContainer;
    std::string closeBtn;
    // This switch has no image beside it, while the next one pairs with drawingBoxBg.
    bool enableDrawingBoxRays = false;
    bool enableDrawingBoxBg = false;
    std::string drawingHeader;
    std::string drawingBoxBg;
    std::string drawingTicketBox;
    // The drawing's prize container has no switch, whereas the winner's container is paired with
    // enableWinnerRevealPrizeContainerBg.
    std::string drawingPrizeContainerBg;
    std::string drawingPrizeImageMask;
    std::string drawingPrizeImageBorder;
    std::string drawingPrizeImageShadow;
    std::string drawingConfirmBtn;
    // The central, upper and lower rays are switched separately, so a skin can turn on one set and
    // leave the other two off.
    bool enablePrizeRevealCentralRays = false;
    bool enablePrizeRevealUpperRays = false;
    bool enablePrizeRevealLowerRays = false;
    bool enablePrizeBoxBg = false;
    std::string prizeRevealHeader;
    std::string prizeBoxBg;
    // Box, base and lid are separate names, and base and lid each have a glow name too. Setting
    // one leaves the others empty.
    std::string prizeBox;
    std::string prizeBoxBase;
    std::string prizeBoxBaseGlow;
    std::string prizeBoxLid;
    std::string prizeBoxLidGlow;
    std::string prizeBoxContentMask;
    std::string prizeRevealClaimBtn;
    std::string prizeRevealConfirmBtn;
    // The one member that holds several asset names. It starts as an empty list, which differs
    // from a list holding one empty name, so code that indexes it must check the size first.
    std::vector<std::string> giftBoxSquashSprites;
    bool enableWinnerRevealRays = false;
    bool enableWinnerRevealPrizeContainerBg = false;
    std::string winnerRevealHeader;
    std::string winnerRevealPrizeContainerBg;
    std::string winnerRevealPrizeImageMask;
    std::string winnerRevealPrizeImageBorder;
    std::string winnerRevealNameContainerBg;
    std::string winnerRevealInfoContainerBg;
    std::string winnerRevealConfirmBtn;
    std::string copyFont;
    std::string drawingPrizeContainerFont;
    std::string prizeRevealUnwrapBgFont;
    std::string prizeRevealUnwrapFgFont;
    std::string winnerRevealDateFont;
    std::string winnerRevealPrizeFont;
    std::string winnerRevealNameFont;

    // Not const, because the visitor receives references it may assign through. The same listing
    // can therefore serve a visitor that fills the skin and one that only reads it.
    template <class V>
    void Fields(V& v)
    {
        v("backgroundImage", backgroundImage);
        v("backgroundRays", backgroundRays);
        v("copyContainer", copyContainer);
        v("closeBtn", closeBtn);
        v("enableDrawingBoxRays", enableDrawingBoxRays);
        v("enableDrawingBoxBg", enableDrawingBoxBg);
        v("drawingHeader", drawingHeader);
        v("drawingBoxBg", drawingBoxBg);
        v("drawingTicketBox", drawingTicketBox);
        v("drawingPrizeContainerBg", drawingPrizeContainerBg);
        v("drawingPrizeImageMask", drawingPrizeImageMask);
        v("drawingPrizeImageBorder", drawingPrizeImageBorder);
        v("drawingPrizeImageShadow", drawingPrizeImageShadow);
        v("drawingConfirmBtn", drawingConfirmBtn);
        v("enablePrizeRevealCentralRays", enablePrizeRevealCentralRays);
        v("enablePrizeRevealUpperRays", enablePrizeRevealUpperRays);
        v("enablePrizeRevealLowerRays", enablePrizeRevealLowerRays);
        v("enablePrizeBoxBg", enablePrizeBoxBg);
        v("prizeRevealHeader", prizeRevealHeader);
        v("prizeBoxBg", prizeBoxBg);
        v("prizeBox", prizeBox);
        v("prizeBoxBase", prizeBoxBase);
        v("prizeBoxBaseGlow", prizeBoxBaseGlow);
        v("prizeBoxLid", prizeBoxLid);
        v("prizeBoxLidGlow", prizeBoxLidGlow);
        v("prizeBoxContentMask", prizeBoxContentMask);
        v("prizeRevealClaimBtn", prizeRevealClaimBtn);
        v("prizeRevealConfirmBtn", prizeRevealConfirmBtn);
        // The list is handed over whole under a single key, not entry by entry.
        v("giftBoxSquashSprites", giftBoxSquashSprites);
        v("enableWinnerRevealRays", enableWinnerRevealRays);
        v("enableWinnerRevealPrizeContainerBg", enableWinnerRevealPrizeContainerBg);
        v("winnerRevealHeader", winnerRevealHeader);
        v("winnerRevealPrizeContainerBg", winnerRevealPrizeContainerBg);
        v("winnerRevealPrizeImageMask", winnerRevealPrizeImageMask);
        v("winnerRevealPrizeImageBorder", winnerRevealPrizeImageBorder);
        v("winnerRevealNameContainerBg", winnerRevealNameContainerBg);
        v("winnerRevealInfoContainerBg", winnerRevealInfoContainerBg);
        v("winnerRevealConfirmBtn", winnerRevealConfirmBtn);
        v("copyFont", copyFont);
        v("drawingPrizeContainerFont", drawingPrizeContainerFont);
        v("prizeRevealUnwrapBgFont", prizeRevealUnwrapBgFont);
        v("prizeRevealUnwrapFgFont", prizeRevealUnwrapFgFont);
        v("winnerRevealDateFont", winnerRevealDateFont);
        v("winnerRevealPrizeFont", winnerRevealPrizeFont);
        v("winnerRevealNameFont", winnerRevealNameFont);
    }
};

} // namespace qor::Skins
