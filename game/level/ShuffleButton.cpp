/*
 * Gives the shared booster button its shuffle texts, sounds and storage fields, and carries out
 * one shuffle when that button spends one. Spend leads to AwardShuffle, which reorders the wheel,
 * takes one off the count and locks the button for the half second set by ShuffleLockSeconds.
 */
#include "game/level/ShuffleButton.h"

#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace GameObjects
{

const BoosterButton::Kind ShuffleButton::ShuffleKind{
    "Shuffles",
    "Out Of Shuffles!",
    "Want Another?",
    "Uh-Oh! \nNo More Shuffles!",
    "Keep trying -- more\nwill be available soon!",
    "For more shuffles, click the shuffle button again!",
    Ftux::FtuxDialogue::AvatarImageName::PointingUp,
    "out of shuffles",
    Sounds::OutOfShuffles,
    TransactionType::Shuffles,
    nullptr,
    &PersistentData::StoredPersistentData::adFreeShufflesUsed,
    &PersistentData::StoredPersistentData::shuffleCoachingShown,
    false,
};

void ShuffleButton::AwardShuffle()
{
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    seq.InsertCallback(0.0f, [this] {
        if (_button)
            _button->SetInteractable(false);
    });
    if (_parentController)
        _parentController->PlaySoundEffect(Sounds::Reshuffle);
    if (letterContainer)
        letterContainer->ShuffleFeature();
    UpdateCounter(_count - 1);
    // Timed from the start of the same sequence as the lock at 0, so the button comes back after
    // 0.5 s even when there is no wheel to shuffle.
    seq.InsertCallback(ShuffleLockSeconds, [this] {
        if (_button)
            _button->SetInteractable(true);
    });
}

} // namespace GameObjects
