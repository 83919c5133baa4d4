/*
 * Adapts the shared booster button to hints by passing HintKind to the base and overriding Spend.
 * The hint-named methods only forward to the base class, so its logic and state stay in one place.
 */
#pragma once

#include "game/level/BoosterButton.h"

namespace Controller
{
class WordGridController;
}
namespace Ftux
{
class EarnHintsFtux;
}

namespace GameObjects
{

// The hint booster: reveals one random letter of the grid.
class HintButton final : public BoosterButton
{
public:
    static const Kind HintKind;

    // --- set in the scene (they name the shared parts) -----------------------------------------
    Controller::WordGridController* wordGrid = nullptr;
    // These references are other names for the base's own pointers, not copies: assigning
    // earnHintsPopup sets _popup. They also rule out copy assignment of the class.
    EarnUtilsPopup*& earnHintsPopup = _popup;
    engine::ui::Button*& hintBtn = _button;
    Ftux::EarnUtilsFtux*& earnHintsFtux = _ftux;
    engine::Transform*& hintCountContainer = _countContainer;
    engine::text::Label*& hintCountLabel = _countLabel;

    HintButton() : BoosterButton(HintKind) {}

    void ShowHint() { OnClick(); }
    void AwardHint();
    void UserEarnedHintsFromAd(int hintChangedAmount) { EarnedFromAd(hintChangedAmount); }
    engine::Task<void> UserEarnedHintsFromPromo(int hintChangedAmount) { return EarnedFromPromo(hintChangedAmount); }
    engine::Task<void> UpdateHintsFromServer() { return UpdateFromServer(); }
    void ServerUpdateHint(int counter) { ServerUpdate(counter); }
    void ShowHintCoaching() { ShowCoaching(); }
    void OfferAdToEarnHints() { OfferAdToEarn(); }
    int GetHintsUsed() const { return _used; }

protected:
    // The base's hook for using up one booster; here it leads to AwardHint.
    void Spend() override { AwardHint(); }
};

} // namespace GameObjects
