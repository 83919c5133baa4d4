/*
 * Walks the speed-round tutorial through its dialogue steps and checks how the plain earn-more
 * tutorial derives its finished state. The fixture wires a tutorial to a hand-built bubble, and
 * the tests move it on by calling steps or pressing the blocker and play buttons. Progress is held
 * in a static flag on the tutorial class, while the finish is kept in the persistent record shared
 * through the data manager. After each move the tests compare text, pose, anchor height and which
 * controls are active.
 */
#include "../base/GameSceneFixture.h"

#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace
{

using Ftux::FtuxDialogue;
using Ftux::SpeedRoundFtux;

// Holds one tutorial and its bubble, wired together before the frame that runs their start-up
// code.
class SpeedRoundTutorial : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        auto* root = Ui("Speed Round Ftux");
        ftux = root->AddComponent<SpeedRoundFtux>();
        ftux->groupRoot = root->AddComponent<engine::access::AccessibleGroupRoot>();
        bubble = Bubble(root);
        ftux->ftuxDialogue = bubble;
        auto* play = Ui("Play", root);
        play->AddComponent<engine::ui::Image>();
        ftux->playBtn = play->AddComponent<engine::ui::Button>();
        ftux->wordLengthTextObj = Ui("Word Length", root);
        ftux->accessiblePlayBtn = Ui("Play Ada", root)->AddComponent<engine::access::AccessibleButton>();
        RT().Step(0.016f);
    }

    // Assembles a bubble from bare parts, with known starting values that the steps can be seen to
    // change.
    FtuxDialogue* Bubble(engine::Object* parent)
    {
        auto* object = Ui("Dialogue", parent);
        auto* d = object->AddComponent<FtuxDialogue>();
        d->mainText = Ui("Text", object)->AddComponent<engine::text::Label>();
        d->callToActionText = Ui("Cta", object)->AddComponent<engine::text::Label>();
        d->avatarImage = Ui("Avatar", object)->AddComponent<engine::ui::Image>();
        auto* blocker = Ui("Blocker", object);
        d->blockerImage = blocker->AddComponent<engine::ui::Image>();
        // Taps pass through the blocker at first, so the later raycast check shows that starting
        // the tutorial turned it on.
        d->blockerImage->SetRaycastTarget(false);
        d->blockerBtn = blocker->AddComponent<engine::ui::Button>();
        d->anchor = &Rect(Ui("Anchor", object));
        // The anchor starts at height 0.5. The steps of the main test then place it at 0.25, 0.6
        // and 0.35, each different from the one before, so a missed move would show.
        d->anchor->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        d->accessibleNextBtn = Ui("Next", object)->AddComponent<engine::access::AccessibleButton>();
        // Every pose gets a sprite named after its enum value, which lets Pose() report the shown
        // pose as plain text without real artwork.
        for (auto pose : engine::EnumValues<FtuxDialogue::AvatarImageName>())
            d->avatarImages.push_back(
                {pose, engine::ui::Sprite::Create(std::string(engine::EnumName(pose)), nullptr)});
        return d;
    }
    // Gives an empty string while no sprite is set, so a missing pose fails as a comparison and
    // not as a null access.
    std::string Pose() const
    {
        return bubble->avatarImage->GetSprite() ? bubble->avatarImage->GetSprite()->name : "";
    }
    float AnchorY() const { return bubble->anchor->AnchorMin().y; }
    std::string CallToAction() const { return bubble->callToActionText->Text(); }

    SpeedRoundFtux* ftux = nullptr;
    FtuxDialogue* bubble = nullptr;
};

// The scene's steps, each with its text, pose, bubble move and way on.
TEST_F(SpeedRoundTutorial, FromTheGoalToThePlayButtonAndTheRealRound)
{
    ftux->StartFtux();
    EXPECT_TRUE(SpeedRoundFtux::InProgress);
    EXPECT_FALSE(ftux->playBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(ftux->wordLengthTextObj->ActiveSelf());
    EXPECT_FALSE(ftux->accessiblePlayBtn->GetObject().ActiveSelf());
    EXPECT_EQ(bubble->Text(), SpeedRoundFtux::STARTING_DIALOGUE_TEXT);
    EXPECT_EQ(Pose(), "PointingDown");
    EXPECT_TRUE(ftux->groupRoot->Enabled());
    EXPECT_TRUE(bubble->blockerImage->RaycastTarget());

    ftux->GuessStep(); // the lobby's intro hands over in the speed-round scene
    EXPECT_EQ(bubble->Text(), SpeedRoundFtux::GUESS_DIALOGUE_TEXT);
    EXPECT_EQ(Pose(), "PointingUp");
    EXPECT_EQ(CallToAction(), "TAP ANYWHERE TO CONTINUE");
    EXPECT_NEAR(AnchorY(), 0.25f, 1e-6);
    EXPECT_TRUE(bubble->accessibleNextBtn->Enabled());

    bubble->blockerBtn->Press();
    EXPECT_EQ(bubble->Text(), SpeedRoundFtux::WORD_LENGTH_DIALOGUE_TEXT);
    EXPECT_EQ(Pose(), "Excited");
    EXPECT_TRUE(ftux->wordLengthTextObj->ActiveSelf());
    EXPECT_NEAR(AnchorY(), 0.6f, 1e-6);

    // The second tap moves on to the play button. The word length is hidden again, and the
    // reader's next button is switched off because a tap on the blocker no longer leads on from
    // here.
    bubble->blockerBtn->Press();
    EXPECT_EQ(bubble->Text(), SpeedRoundFtux::GET_READY_DIALOGUE_TEXT);
    EXPECT_EQ(Pose(), "PointingDown");
    EXPECT_EQ(CallToAction(), "TAP PLAY NOW TO CONTINUE");
    EXPECT_FALSE(ftux->wordLengthTextObj->ActiveSelf());
    EXPECT_NEAR(AnchorY(), 0.35f, 1e-6);
    EXPECT_FALSE(bubble->accessibleNextBtn->Enabled());
    EXPECT_TRUE(ftux->playBtn->GetObject().ActiveSelf());
    bubble->blockerBtn->Press(); // only PLAY NOW goes on
    EXPECT_EQ(bubble->Text(), SpeedRoundFtux::GET_READY_DIALOGUE_TEXT);

    ftux->playBtn->Press();
    EXPECT_FALSE(bubble->GetObject().ActiveSelf());
    EXPECT_FALSE(ftux->playBtn->GetObject().ActiveSelf());
    EXPECT_FALSE(ftux->groupRoot->Enabled());
    EXPECT_TRUE(SpeedRoundFtux::InProgress); // until the ending bubble is tapped

    // The ending step takes a callback that must wait for the tap: it has run exactly once after
    // the press, by which time the progress flag is down and the finish is stored.
    int callbacks = 0;
    ftux->EndingStep([&] { ++callbacks; });
    EXPECT_TRUE(bubble->GetObject().ActiveSelf());
    EXPECT_EQ(Pose(), "Surprise");
    EXPECT_TRUE(ftux->groupRoot->Enabled());
    bubble->blockerBtn->Press();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(SpeedRoundFtux::InProgress);
    EXPECT_FALSE(bubble->GetObject().ActiveSelf());
    EXPECT_FALSE(ftux->groupRoot->Enabled());
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().speedRoundFtuxFinished);
}

// Entering in the middle must still do the work of a start: the flag is raised and the blocker
// catches taps, although StartFtux was not called by the test.
TEST_F(SpeedRoundTutorial, StartingFromTheMiddleGoesStraightToTheGoal)
{
    ftux->StartFromMiddle();
    EXPECT_TRUE(SpeedRoundFtux::InProgress);
    EXPECT_EQ(bubble->Text(), SpeedRoundFtux::GUESS_DIALOGUE_TEXT);
    EXPECT_TRUE(bubble->blockerImage->RaycastTarget());
}

// A plain earn-more tutorial counts as finished once both boosters' coachings are, and marks nothing.
TEST_F(SpeedRoundTutorial, APlainEarnMoreTutorialFollowsBothBoosterFlags)
{
    auto* object = Ui("Earn");
    auto* plain = object->AddComponent<Ftux::EarnUtilsFtux>();
    plain->canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
    RT().Step(0.016f);
    // This is a reference to the live record, so the flags written below are seen by the
    // tutorial's next IsFinished call without any save.
    auto& stored = Utils::DataManager::GetPersistentData();
    plain->FinishFtux();
    EXPECT_FALSE(stored.earnHintsFtuxFinished);
    EXPECT_FALSE(stored.earnShufflesFtuxFinished);
    EXPECT_FALSE(plain->IsFinished());
    // One booster is not enough: with hints done and shuffles open the tutorial is still
    // unfinished, and it turns finished only with the second flag.
    stored.earnHintsFtuxFinished = true;
    EXPECT_FALSE(plain->IsFinished());
    stored.earnShufflesFtuxFinished = true;
    EXPECT_TRUE(plain->IsFinished());
    plain->ToggleCanvas(true);
    EXPECT_FLOAT_EQ(plain->canvasGroup->Alpha(), 1);
    plain->ToggleCanvas(false);
    EXPECT_FLOAT_EQ(plain->canvasGroup->Alpha(), 0);
}

} // namespace
