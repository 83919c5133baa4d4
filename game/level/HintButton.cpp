/*
 * Supplies the hint texts and settings for the shared booster logic and carries out one hint:
 * typed letters are cleared, the sound plays, the grid reveals a letter and the count drops by
 * one.
 */
#include "game/level/HintButton.h"

#include "game/level/LevelController.h"
#include "game/level/WordGridController.h"

namespace GameObjects
{

// The two member pointers choose which stored fields belong to hints.
const BoosterButton::Kind HintButton::HintKind{
    "Hints",
    "Out Of Hints!",
    "Want Another?",
    "Uh-Oh! \nNo More Hints!",
    "Keep trying -- more\nwill be available soon!",
    "For more hints, click the hint button again!",
    Ftux::FtuxDialogue::AvatarImageName::LookingUp,
    "out of hints",
    Sounds::OutOfHints,
    TransactionType::Hints,
    "Transaction Update Hints",
    &PersistentData::StoredPersistentData::adFreeHintsUsed,
    &PersistentData::StoredPersistentData::hintCoachingShown,
    true,
};

void HintButton::AwardHint()
{
    if (_parentController)
    {
        _parentController->ClearUserLetters();
        _parentController->PlaySoundEffect(Sounds::CheatLetter);
    }
    if (wordGrid)
        wordGrid->ShowHintFeature();
    UpdateCounter(_count - 1);
}

} // namespace GameObjects
