#pragma once

#include "game/level/BoosterButton.h"

namespace Controller
{
class LetterContainerController;
}

namespace GameObjects
{

// The shuffle booster: reorders the letter wheel.
class ShuffleButton final : public BoosterButton
{
public:
    static const Kind ShuffleKind;
    // The button is not interactable for this long while the wheel reshuffles.
    static constexpr float ShuffleLockSeconds = 0.5f;

    // --- set in the scene (they name the shared parts) -----------------------------------------
    Controller::LetterContainerController* letterContainer = nullptr;
    EarnUtilsPopup*& earnShufflesPopup = _popup;
    engine::ui::Button*& shuffleBtn = _button;
    Ftux::EarnUtilsFtux*& earnShufflesFtux = _ftux;
    engine::Transform*& shuffleCountContainer = _countContainer;
    engine::text::Label*& shuffleCountLabel = _countLabel;

    ShuffleButton() : BoosterButton(ShuffleKind) {}

    void Shuffle() { OnClick(); }
    void AwardShuffle();
    void UserEarnedShufflesFromAd(int shuffleChangedAmount) { EarnedFromAd(shuffleChangedAmount); }
    engine::Task<void> UserEarnedShufflesFromPromo(int shuffleChangedAmount)
    {
        return EarnedFromPromo(shuffleChangedAmount);
    }
    engine::Task<void> UpdateShufflesFromServer() { return UpdateFromServer(); }
    void ServerUpdateShuffle(int counter) { ServerUpdate(counter); }
    void ShowShuffleCoaching() { ShowCoaching(); }
    void OfferAdToEarnShuffles() { OfferAdToEarn(); }
    int GetShufflesUsed() const { return _used; }

protected:
    void Spend() override { AwardShuffle(); }
};

} // namespace GameObjects
