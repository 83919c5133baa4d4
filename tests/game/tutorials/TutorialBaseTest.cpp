/*
 * Checks what the tutorials have in common: start and finish events, the stored flags and the
 * dialogue bubble that shows the steps. A minimal tutorial exercises the base class, a table runs
 * the concrete tutorials against their flags, and the remaining tests work on the bubble alone.
 * Finished flags live in one persistent record shared through static state, so the tests overwrite
 * that record to begin clean and drop the cached state to imitate a new run. Bubble tests set a
 * state, let time pass and read alpha, sprites and tap counts.
 */
#include "../base/GameSceneFixture.h"

#include "game/level/SceneParts.h"
#include "game/tutorials/AppPrizeFtux.h"
#include "game/tutorials/BaseFtux.h"
#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/tutorials/HomeFtux.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/tutorials/RewardsFtux.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "engine/access/AccessibleButton.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <functional>

namespace
{

using Ftux::FtuxDialogue;
using Flag = bool PersistentData::StoredPersistentData::*;

// A tutorial with no steps of its own: only the base's start and finish.
class PlainFtux final : public Ftux::BaseFtux
{
public:
    // Counts the calls made by the base, so a test can see that start-up checks the conditions
    // once.
    int checks = 0;
    void CheckConditions() override { ++checks; }
    // The flag of the rewards tutorial is borrowed for storage, because this class has none of its
    // own. A test that used both together would see them finish together.
    bool IsFinished() const override { return ReadFlag(&PersistentData::StoredPersistentData::rewardsFtuxFinished); }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::rewardsFtuxFinished); }
};

// Offers a bubble built from bare parts and a way to imitate a restart. Tutorials are added by the
// tests themselves.
class TutorialBase : public GameSceneFixture
{
protected:
    FtuxDialogue* Bubble()
    {
        auto* object = Ui("Dialogue");
        auto* d = object->AddComponent<FtuxDialogue>();
        d->mainText = Ui("Text", object)->AddComponent<engine::text::Label>();
        d->callToActionText = Ui("Cta", object)->AddComponent<engine::text::Label>();
        d->avatarImage = Ui("Avatar", object)->AddComponent<engine::ui::Image>();
        d->arrowImage = Ui("Arrow", object)->AddComponent<engine::ui::Image>();
        d->popoutObject = Ui("Popout", object);
        d->popoutImage = d->popoutObject->AddComponent<engine::ui::Image>();
        auto* blocker = Ui("Blocker", object);
        d->blockerImage = blocker->AddComponent<engine::ui::Image>();
        // The blocker starts fully transparent, so any alpha seen later comes from a fade started
        // by the test.
        d->blockerImage->SetAlpha(0);
        d->blockerBtn = blocker->AddComponent<engine::ui::Button>();
        d->anchor = &Rect(Ui("Anchor", object));
        d->accessibleNextBtn = Ui("Next", object)->AddComponent<engine::access::AccessibleButton>();
        // Only two poses get a sprite. The missing-pose test depends on this gap: Clapping must
        // stay out of the list.
        for (auto pose : {FtuxDialogue::AvatarImageName::Happy, FtuxDialogue::AvatarImageName::PointingUp})
            d->avatarImages.push_back({pose, engine::ui::Sprite::Create(engine::EnumName(pose), nullptr)});
        return d;
    }

    // A later run of the app: the stored record is read again from its file.
    static void Restart() { Utils::DataManager::ResetStatics(); }
};

// Runs the tutorial twice, first without and then with listeners, and finally reads the flag back
// after a simulated restart.
TEST_F(TutorialBase, StartReenablesTheLobbyInputAndFinishIsRememberedAcrossRuns)
{
    AddLobby();
    auto* ftux = Ui("Tutorial")->AddComponent<PlainFtux>();
    RT().Step(1.0f / 60);
    EXPECT_EQ(ftux->checks, 1);

    // Unset events raise nothing.
    engine::ui::EventSystem::Current().SetEnabled(false);
    ftux->StartFtux();
    EXPECT_TRUE(engine::ui::EventSystem::Current().Enabled());
    ftux->FinishFtux();

    // The first pass has already stored the flag. Writing a default record clears it, so the
    // second pass can show the change from unfinished to finished.
    Utils::DataManager::SavePersistentData(PersistentData::StoredPersistentData{});
    std::vector<std::string> raised;
    ftux->StartedEvent += [&] { raised.push_back("started"); };
    ftux->FinishedEvent += [&] {
        // Finished is raised after the flag is stored.
        raised.push_back(ftux->IsFinished() ? "finished, stored" : "finished, not stored");
    };
    ftux->StartFtux();
    EXPECT_FALSE(ftux->IsFinished());
    ftux->FinishFtux();
    // The order matters as well as the content: a listener of the finished event may rely on the
    // flag being readable already.
    EXPECT_EQ(raised, (std::vector<std::string>{"started", "finished, stored"}));

    Restart();
    EXPECT_TRUE(ftux->IsFinished());
}

// Each tutorial keeps its own flag: finishing one leaves every other one unseen, in this run and
// the next.
TEST_F(TutorialBase, EachTutorialStoresItsOwnFlag)
{
    using Stored = PersistentData::StoredPersistentData;
    // One row per tutorial: a label for failure messages, a way to add the component to an object,
    // and a pointer to the member that should hold its flag. A new tutorial is covered by adding a
    // row.
    const struct
    {
        const char* name;
        std::function<Ftux::BaseFtux*(engine::Object*)> add;
        Flag flag;
    } cases[] = {
        {"home", [](engine::Object* o) { return o->AddComponent<Ftux::HomeFtux>(); }, &Stored::homeFtuxFinished},
        {"registration", [](engine::Object* o) { return o->AddComponent<Ftux::RegistrationFtux>(); },
         &Stored::registrationFtuxFinished},
        {"rewards", [](engine::Object* o) { return o->AddComponent<Ftux::RewardsFtux>(); },
         &Stored::rewardsFtuxFinished},
        {"speed round", [](engine::Object* o) { return o->AddComponent<Ftux::SpeedRoundFtux>(); },
         &Stored::speedRoundFtuxFinished},
        {"prize", [](engine::Object* o) { return o->AddComponent<Ftux::AppPrizeFtux>(); },
         &Stored::appPrizeFtuxFinished},
        {"earn hints", [](engine::Object* o) { return o->AddComponent<Ftux::EarnHintsFtux>(); },
         &Stored::earnHintsFtuxFinished},
        {"earn shuffles", [](engine::Object* o) { return o->AddComponent<Ftux::EarnShufflesFtux>(); },
         &Stored::earnShufflesFtuxFinished},
    };
    // The tutorials are kept in the same order as the rows, so an index means the same tutorial in
    // both.
    std::vector<Ftux::BaseFtux*> tutorials;
    for (const auto& c : cases)
        tutorials.push_back(c.add(Ui(c.name)));

    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        // A default record is stored before each round, since the flag set in the previous round
        // would otherwise still be true.
        Utils::DataManager::SavePersistentData(Stored{});
        tutorials[i]->MarkFinished();
        Restart();
        for (size_t j = 0; j < std::size(cases); ++j)
        {
            // The flag and the tutorial's own answer are compared separately, so reading one flag
            // while writing another is caught too. In the round for rewards, i is 2, and only j =
            // 2 may be true.
            EXPECT_EQ(Utils::DataManager::GetPersistentData().*cases[j].flag, i == j) << cases[j].name;
            EXPECT_EQ(tutorials[j]->IsFinished(), i == j) << cases[j].name;
        }
    }
}

// Follows the bubble from one step to the next: Clear has to undo whatever the last step switched
// on, since a new step sets only what it needs.
TEST_F(TutorialBase, ClearThenANewStepCatchesInputOnlyWhenTheStepSaysSo)
{
    auto* d = Bubble();
    int taps = 0;
    d->SetBlockerActive(true);
    d->SetBlockerVisible(true, 0.25f);
    d->SetBlockerBtnAction([&] { ++taps; });
    d->SetArrowActive(true);
    d->SetCallToActionTextActive(true);
    d->SetPopoutActive(true);
    // This is halfway through the 0.25 s fade, so a wide range is accepted. With the next 0.2 s
    // the total is 0.325 s, past the end, and the exact final alpha can be expected.
    RT().RunFor(0.125);
    EXPECT_GT(d->blockerImage->GetColor().a, 0.2f);
    EXPECT_LT(d->blockerImage->GetColor().a, 0.65f);
    RT().RunFor(0.2);
    EXPECT_FLOAT_EQ(d->blockerImage->GetColor().a, FtuxDialogue::BlockerVisibleAlpha);

    d->Clear();
    EXPECT_FALSE(d->blockerImage->RaycastTarget());
    EXPECT_FLOAT_EQ(d->blockerImage->GetColor().a, 0);
    EXPECT_FALSE(d->arrowImage->GetObject().ActiveSelf());
    EXPECT_FALSE(d->callToActionText->GetObject().ActiveSelf());
    EXPECT_FALSE(d->popoutObject->ActiveSelf());
    // The click event is invoked directly, so the count depends only on which actions are still
    // bound and not on whether the blocker catches taps.
    d->blockerBtn->onClick.Invoke();
    EXPECT_EQ(taps, 0);

    // The next step sets a text and a pose but leaves the blocker alone: it stays off.
    d->SetText("Next step");
    d->SetAvatarSprite(FtuxDialogue::AvatarImageName::Happy);
    EXPECT_FALSE(d->blockerImage->RaycastTarget());
    EXPECT_EQ(d->Text(), "Next step");
    d->SetBlockerActive(true);
    EXPECT_TRUE(d->blockerImage->RaycastTarget());

    // Binding again replaces the earlier action.
    int second = 0;
    d->SetBlockerBtnAction([&] { ++taps; });
    d->SetBlockerBtnAction([&] { ++second; });
    d->blockerBtn->onClick.Invoke();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(second, 1);
}

// A fade of the blocker still running when the bubble is cleared or faded again ends nowhere.
TEST_F(TutorialBase, ALaterBlockerChangeWinsOverARunningFade)
{
    auto* d = Bubble();
    d->SetBlockerVisible(true, 0.25f);
    RT().RunFor(0.1);
    d->Clear();
    // The fade had 0.15 s left when it was cleared. Waiting 0.3 s goes past its planned end, so a
    // fade that was still alive would have raised the alpha again.
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(d->blockerImage->GetColor().a, 0);

    d->SetBlockerVisible(true, 0.25f);
    RT().RunFor(0.1);
    // The same check for a second call in place of Clear: with a duration of 0 the blocker is
    // hidden at once, and the older fade must not bring it back.
    d->SetBlockerVisible(false, 0);
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(d->blockerImage->GetColor().a, 0);
}

// Asking for a pose without a sprite leaves the current picture alone, and a later known pose
// still works.
TEST_F(TutorialBase, AMissingPoseKeepsTheAvatar)
{
    auto* d = Bubble();
    d->SetAvatarSprite(FtuxDialogue::AvatarImageName::Happy);
    ASSERT_NE(d->avatarImage->GetSprite(), nullptr);
    EXPECT_EQ(d->avatarImage->GetSprite()->name, "Happy");
    d->SetAvatarSprite(FtuxDialogue::AvatarImageName::Clapping);
    EXPECT_EQ(d->avatarImage->GetSprite()->name, "Happy");
    d->SetAvatarSprite(FtuxDialogue::AvatarImageName::PointingUp);
    EXPECT_EQ(d->avatarImage->GetSprite()->name, "PointingUp");
}

// The bubble from the scene parts, unlike the one built here, must have a sprite for every enum
// value; a pose added without artwork fails in this loop.
TEST_F(TutorialBase, TheLayoutsBubbleShowsEveryPose)
{
    auto* d = Controller::SceneParts::DialogueBubble(Ui("Canvas"), 0);
    for (auto pose : engine::EnumValues<FtuxDialogue::AvatarImageName>())
    {
        d->SetAvatarSprite(pose);
        ASSERT_NE(d->avatarImage->GetSprite(), nullptr);
        EXPECT_EQ(d->avatarImage->GetSprite()->name, engine::EnumName(pose));
    }
}

// The screen reader's next button has to run the same action as a tap on the blocker, follow its
// changes, and stay harmless after the bubble is destroyed.
TEST_F(TutorialBase, TheReadersNextButtonTakesTheStepATapWould)
{
    auto* d = Bubble();
    // A frame is stepped before the first click so that the bubble's start-up code has run by
    // then.
    RT().Step(1.0f / 60);
    int taps = 0;
    d->SetBlockerBtnAction([&] { ++taps; });
    d->accessibleNextBtn->Click();
    EXPECT_EQ(taps, 1);
    d->ReaderSetNextBtnText();
    EXPECT_EQ(d->accessibleNextBtn->Text(), "Play Now");

    // After Clear the next button leads nowhere; once the bubble is gone it is left alone.
    d->Clear();
    d->accessibleNextBtn->Click();
    EXPECT_EQ(taps, 1);
    // The button is moved out of the bubble first, since it would otherwise be destroyed along
    // with its parent. The handle then shows that it is still there after the bubble has gone.
    engine::Handle<engine::access::AccessibleButton> next = d->accessibleNextBtn;
    next->GetObject().SetParent(nullptr, false);
    engine::Destroy(&d->GetObject());
    RT().Step(1.0f / 60);
    ASSERT_NE(next.Get(), nullptr);
    // Nothing is compared here: the test passes if the click returns without touching the
    // destroyed bubble.
    next->Click();
}

} // namespace
