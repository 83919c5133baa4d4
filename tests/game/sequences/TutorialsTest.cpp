/*
 * Builds tutorial, prompt and account-form components by hand in a game scene, drives them by
 * button presses and runtime steps, and checks the texts, flags and hand-overs that result. Where
 * a test steps the runtime, a component's pointers are wired before the step that starts it.
 * Several results travel through static state rather than through the component: the lobby's
 * speed-round event, the current level, the persistent data record and the log sink. A test that
 * depends on one of these sets it just before the action that reads it.
 */
#include "../base/GameSceneFixture.h"

#include "game/data/UserSpeedRoundData.h"
#include "game/level/UserCoachingController.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/shell/ErrorController.h"
#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/tutorials/HomeFtux.h"
#include "game/widgets/NoMoreLevelsPrompt.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/sequences/TokenCap.h"
#include "framework/account/UserFlow.h"
#include "framework/account/UserFlowScene.h"
#include "framework/core/Controller.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "engine/core/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace
{

using Controller::VorbalinaScenes;
using Ftux::FtuxDialogue;

class Tutorials : public GameSceneFixture
{
protected:
    // Image and button of the blocker sit on one object, so pressing the blocker is how a test
    // taps the dialogue away. A null parent is accepted too: the anchor test passes one because it
    // needs no tutorial around the dialogue.
    FtuxDialogue* Dialogue(engine::Object* parent)
    {
        auto* object = Ui("Dialogue", parent);
        auto* d = object->AddComponent<FtuxDialogue>();
        d->mainText = Ui("Text", object)->AddComponent<engine::text::Label>();
        d->callToActionText = Ui("Cta", object)->AddComponent<engine::text::Label>();
        auto* blockerObject = Ui("Blocker", object);
        d->blockerImage = blockerObject->AddComponent<engine::ui::Image>();
        d->blockerBtn = blockerObject->AddComponent<engine::ui::Button>();
        d->anchor = &Rect(Ui("Anchor", object));
        return d;
    }
};

TEST(SpeedRoundTimes, HourTexts)
{
    // These are the edges of the 12-hour clock: 0 and 12 both print as 12 and differ only in AM or
    // PM, 13 becomes 13 - 12 = 1, and 23 becomes 11. Every time is at half past, so the expected
    // texts also show that minutes are dropped.
    const struct
    {
        int hour;
        const char* text;
    } cases[] = {{0, "12 AM"}, {1, "1 AM"}, {11, "11 AM"}, {12, "12 PM"}, {13, "1 PM"}, {23, "11 PM"}};
    for (const auto& c : cases)
        EXPECT_EQ(Ftux::SpeedRoundFtux::MakeTimeString(engine::DateTime(2024, 3, 15, c.hour, 30, 0)), c.text);
}

TEST_F(Tutorials, SpeedRoundEndingNamesTheDaysRoundTimes)
{
    auto* root = Ui("Ftux");
    auto* ftux = root->AddComponent<Ftux::SpeedRoundFtux>();
    ftux->ftuxDialogue = Dialogue(root);
    RT().Step(0.016f); // starts: listens to the lobby's speed-round list

    // Start times are whole seconds since the start of 1970 in UTC: the difference of the two
    // dates in ticks, divided by the ticks in a second. The expected copy shows the same hour as
    // the one passed in here, so 13 must come out as 1 PM.
    const auto at = [](int hour) {
        Objects::UserSpeedRoundData round;
        round.start_time = (engine::DateTime(2024, 3, 15, hour, 0, 0, engine::DateTime::Kind::Utc) -
                            engine::DateTime(1970, 1, 1, engine::DateTime::Kind::Utc))
                               .Ticks() /
                           engine::TimeSpan::TicksPerSecond;
        return round;
    };
    Controller::LobbyController::SpeedRoundDataLoaded.Invoke({at(9), at(13), at(20)});
    EXPECT_EQ(ftux->SpeedRoundTimesCopy(), "9 AM, 1 PM, and 8 PM!");
    // A new list replaces the copy made from the one before: after three rounds, an empty list
    // leaves an empty string and not the earlier times.
    Controller::LobbyController::SpeedRoundDataLoaded.Invoke({});
    EXPECT_EQ(ftux->SpeedRoundTimesCopy(), ""); // an empty day adds nothing
    Controller::LobbyController::SpeedRoundDataLoaded.Invoke({at(0)});

    ftux->StartFtux();
    EXPECT_TRUE(Ftux::SpeedRoundFtux::InProgress);
    int callbacks = 0;
    // By the time the blocker has been pressed, the callback has run exactly once. The same press
    // also clears the static InProgress flag, finishes the tutorial and sets the finished mark in
    // the persistent data.
    ftux->EndingStep([&] { ++callbacks; });
    EXPECT_EQ(ftux->ftuxDialogue->Text(), "Amazing! Come back to play Speed Rounds every day at and 12 AM!");
    ftux->ftuxDialogue->blockerBtn->Press();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Ftux::SpeedRoundFtux::InProgress);
    EXPECT_TRUE(ftux->IsFinished());
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().speedRoundFtuxFinished);

    Controller::LobbyController::SpeedRoundDataLoaded.Invoke({at(9)}); // no longer listening
    EXPECT_EQ(ftux->SpeedRoundTimesCopy(), "and 12 AM!");
}

TEST_F(Tutorials, HomeTutorialRoutesToTheLevelOrTheLobby)
{
    // The real host (disabled: no boot; its routing is seen through its hand-over log line), the
    // real lobby with a level feature whose play button the intro takes over, and a bare coaching
    // board whose finish hands back to the tutorial.
    AddHost();
    std::vector<VorbalinaScenes> routes;
    // The previous sink is kept because this lambda captures the local routes by reference, so it
    // has to be replaced again before the test returns. While it is installed, messages are only
    // inspected and not passed on.
    engine::Log::Sink previous = engine::Log::SetSink([&](engine::Log::Level, std::string_view message) {
        // The scene is the text after the prefix: the prefix followed by LevelGame adds
        // VorbalinaScenes::LevelGame, and a tail that names no scene is ignored. substr clamps to
        // the message's length, so a shorter message simply compares unequal.
        const std::string_view prefix = Controller::QorFrameworkController::CoachingFinishedLog;
        if (message.substr(0, prefix.size()) == prefix)
            if (auto scene = engine::EnumParse<VorbalinaScenes>(message.substr(prefix.size())))
                routes.push_back(*scene);
    });
    Controller::LobbyController* lobby = AddLobby();
    auto* feature = Ui("LevelFeature")->AddComponent<LobbyComponents::LobbyLevelFeature>();
    feature->levelFeaturePlayBtn = Ui("Play", &feature->GetObject())->AddComponent<engine::ui::Button>();
    lobby->levelFeature = feature;
    auto* board = Ui("Coaching")->AddComponent<Controller::UserCoachingController>();

    auto* root = Ui("Home");
    auto* ftux = root->AddComponent<Ftux::HomeFtux>();
    ftux->startingDialogue = Dialogue(root);
    RT().Step(0.016f); // starts and shows its first step
    EXPECT_EQ(ftux->startingDialogue->Text(), Ftux::HomeFtux::LETS_GO_TEXT);

    PersistentData::LevelInfo::CurrentLevel = 1;
    PersistentData::LevelInfo::CurrentLevelCode = "L1";
    feature->levelFeaturePlayBtn->Press();
    ASSERT_TRUE(board->CoachingFinished);
    // Calling a copy keeps the function object alive even if the handler clears or replaces
    // board->CoachingFinished while it runs.
    const std::function<void()> coachingDone = board->CoachingFinished;
    coachingDone();
    EXPECT_TRUE(ftux->IsFinished());
    // The whole vector is compared, so a second hand-over, or one to another scene before the
    // level, would fail here.
    EXPECT_EQ(routes, std::vector<VorbalinaScenes>{VorbalinaScenes::LevelGame});

    // Skipping is tried on a tutorial that has already finished. Only the last route is compared,
    // so this checks where the skip ends up and not how many hand-overs it makes.
    ftux->SkipFtux();
    EXPECT_EQ(routes.back(), VorbalinaScenes::Lobby);
    engine::Log::SetSink(std::move(previous));
}

TEST_F(Tutorials, DialogueAnchorMovesAddUp)
{
    auto* d = Dialogue(nullptr);
    d->anchor->SetAnchors({0.2f, 0.4f}, {0.8f, 0.6f});
    // Each move shifts both anchors by the same amount from where they are now: the lower one goes
    // 0.4, 0.15, -0.1 and the upper one 0.6, 0.35, 0.1. The height stays 0.2, and the result is
    // not clamped at 0.
    d->MoveAnchor(0, -0.25f);
    d->MoveAnchor(0, -0.25f);
    EXPECT_NEAR(d->anchor->AnchorMin().y, -0.1f, 1e-6);
    EXPECT_NEAR(d->anchor->AnchorMax().y, 0.1f, 1e-6);

    // The blocker is switched on first so that Clear has something to undo: it must both stop
    // catching taps and turn fully transparent.
    d->SetBlockerActive(true);
    d->Clear();
    EXPECT_FALSE(d->blockerImage->RaycastTarget());
    EXPECT_FLOAT_EQ(d->blockerImage->GetColor().a, 0);
}

TEST_F(Tutorials, EarnMoreLiftsTheBoosterAndDropsItAgain)
{
    auto* root = Ui("Earn");
    auto* ftux = root->AddComponent<Ftux::EarnHintsFtux>();
    ftux->startingDialogue = Dialogue(root);
    auto* booster = Ui("HintBtn");
    auto* button = booster->AddComponent<engine::ui::Button>();
    int boosterTaps = 0;
    button->onClick.AddListener([&] { ++boosterTaps; });
    RT().Step(0.016f);

    ftux->InitFtux("Watch a video for more hints!", FtuxDialogue::AvatarImageName::LookingUp, booster);
    // The booster was created with a button only, so the canvas found below was added by this
    // step. Its sorting order of 1000 is what lifts the booster over canvases with lower orders.
    ftux->ClickForMoreStep();
    EXPECT_TRUE(ftux->InProgress());
    ASSERT_NE(booster->GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(booster->GetComponent<engine::ui::Canvas>()->SortingOrder(), 1000);

    // One press reaches two listeners, the booster's own and the tutorial's hide handler. The
    // booster must keep working while it is lifted, hence the tap count of 1.
    button->Press();
    EXPECT_EQ(boosterTaps, 1);
    EXPECT_FALSE(ftux->InProgress());
    // The canvas is looked up again only after a step, so the test does not demand that it is gone
    // within the press itself.
    RT().Step(0.016f);
    EXPECT_EQ(booster->GetComponent<engine::ui::Canvas>(), nullptr);
    button->Press();
    EXPECT_EQ(boosterTaps, 2); // the hide handler is gone

    // Hiding the hint ended the progress flag, but the persistent mark is checked only after this
    // separate call.
    ftux->FinishFtux();
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().earnHintsFtuxFinished);
}

TEST_F(Tutorials, NoMoreLevelsPromptTexts)
{
    auto* root = Ui("Prompt");
    auto* prompt = root->AddComponent<GameObjects::NoMoreLevelsPrompt>();
    prompt->screenCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    prompt->headerLabel = Ui("Header", root)->AddComponent<engine::text::Label>();
    prompt->buttonLabel = Ui("Caption", root)->AddComponent<engine::text::Label>();
    prompt->confirmBtn = Ui("Confirm", root)->AddComponent<engine::ui::Button>();
    RT().Step(0.016f);

    int callbacks = 0;
    // The current level chooses the prompt's behaviour: at 0 the button says ok and runs the
    // callback, at 3 it offers to close the app and raises QuitRequested instead.
    PersistentData::LevelInfo::CurrentLevel = 0;
    prompt->ShowScreen([&] { ++callbacks; });
    EXPECT_EQ(prompt->headerLabel->Text(), "Check back tomorrow for more levels!");
    EXPECT_EQ(prompt->buttonLabel->Text(), "ok");
    // Full opacity is expected only after half a second, which leaves room for a fade.
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(prompt->screenCanvasGroup->Alpha(), 1);
    prompt->confirmBtn->Press();
    EXPECT_EQ(callbacks, 1);
    // A closed prompt must let taps through to what lies under it.
    EXPECT_FALSE(prompt->screenCanvasGroup->BlocksRaycasts());

    int quits = 0;
    Controller::ErrorController::QuitRequested += [&] { ++quits; };
    PersistentData::LevelInfo::CurrentLevel = 3;
    prompt->ShowScreen([&] { ++callbacks; });
    EXPECT_EQ(prompt->buttonLabel->Text(), "close app now");
    prompt->confirmBtn->Press();
    EXPECT_EQ(quits, 1);
    // The count is still the 1 from the first showing, so the quit path did not run the second
    // callback.
    EXPECT_EQ(callbacks, 1);
}

} // namespace

namespace
{

// The registration tutorial's and the token-cap screen's register buttons open the account flow's
// default form (FULL_REG_GOLD unless the settings pick a mini level).
TEST_F(Tutorials, RegisterButtonsOfTheTutorialAndTheTokenCapOpenTheDefaultForm)
{
    qor::Controller::GetInstance();
    engine::Object* canvas = Ui("Framework Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* flow = qor::UserFlowScene::UserFlowTemplate().Instantiate(canvas)->GetComponent<qor::UserFlow>();
    auto guest = std::make_shared<qor::Objects::QorUser>();
    qor::QorUserService::User = guest;
    RT().Step(0.016f);

    auto* tutorialObject = Ui("Registration Tutorial");
    auto* tutorial = tutorialObject->AddComponent<Ftux::RegistrationFtux>();
    tutorial->ftuxDialogue = Dialogue(tutorialObject);
    auto* registerObject = Ui("Register", tutorialObject);
    registerObject->AddComponent<engine::ui::Image>();
    tutorial->registerBtn = registerObject->AddComponent<engine::ui::Button>();
    RT().Step(0.016f);
    tutorial->UpsellStep(); // shows the tutorial's buttons
    tutorial->registerBtn->Press();
    // The form is read a step after the press, so the flow gets a frame in which to open it.
    RT().Step(0.016f);
    EXPECT_EQ(flow->CurrentForm(), qor::UserFlow::RegForms::FullReg);
    EXPECT_EQ(flow->DestinationLevel(), qor::Qor::UserRegLevels::FULL_REG_GOLD);

    // The first half left the same flow on FullReg, so the MiniReg seen below can come only from
    // the second click. The settings object is shared, so the change has to be made before that
    // click.
    qor::QorSettings::Instance().defaultRegSignUp = qor::Qor::UserRegLevels::MINI_REG;
    auto* capObject = Ui("Cap");
    auto* cap = capObject->AddComponent<AnimationSequences::TokenCap>();
    cap->mainCanvasGroup = capObject->AddComponent<engine::ui::CanvasGroup>();
    RT().Step(0.016f);
    cap->RegisterBtnClick();
    RT().Step(0.016f);
    EXPECT_EQ(flow->CurrentForm(), qor::UserFlow::RegForms::MiniReg);
    EXPECT_EQ(flow->DestinationLevel(), qor::Qor::UserRegLevels::MINI_REG);
}

} // namespace
