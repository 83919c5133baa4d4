/*
 * Drives the level-up wheel against fake endpoints from loading a game to closing the result. A
 * load makes a get call and then a start call that passes on the get answer's token. A win builds
 * the reel, and the spin sends the end call with the start answer's token while the reel is still
 * turning. Two pieces of wheel state decide whether a refresh loads again: the level already
 * loaded and whether the wheel is available. The bar supplies configuration and level, so tests
 * that change either must reload the bar before they load the wheel.
 */
#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/framework/FakeLevelUpEndpoints.h"

#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/LevelUpGameEnd.h"
#include "framework/rewards/LevelUpGameScreen.h"
#include "framework/rewards/LevelUpGameView.h"
#include "framework/rewards/LevelUpPrize.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace
{

using qor::LevelUpGame;
using qor::Uninav;
using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeLevelUpEndpoints;
using L = qor::Qor::UserRegLevels;
using Levels = qor::Qor::UserRewardsLevels;

// Builds a wheel and a navigation bar for a signed-in gold user who meets every condition for a
// spin. Tests then take away single conditions or replace single answers.
class LevelUpGameTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // The culture is process-wide and is saved here for TearDown. The expected texts use comma
        // grouping such as "2,500", which en-US gives whatever the machine's own setting is.
        _culture = engine::Culture::Current();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        levelUp = std::make_unique<FakeLevelUpEndpoints>(fake);
        // The fake's answers are set before LoadBar at the end of this method, because that is
        // when the bar fetches them.
        SetConfig(true, {100, 250, 500});
        SetLevel("gold", true);

        engine::Object* canvas = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* root = engine::Object::Create<engine::ui::RectTransform>("Level Up Game", canvas);
        wheel = qor::LevelUpGameScreen::Build(*root);
        bar = engine::Object::Create("Bar")->AddComponent<Uninav>();
        // One frame runs between building the objects and signing the user in.
        Frames(1);
        user = SignIn(L::MINI_REG);
        user->FirstName = "Ada";
        user->RewardsLevel = Levels::gold;
        LoadBar();
    }

    void TearDown() override
    {
        // The reader, the audio backend and the culture outlive the test, so they are put back
        // before the base class tears down the rest.
        engine::access::ScreenReader::Instance().SetEnabled(false);
        engine::audio::AudioListener::SetBackend(nullptr);
        engine::Culture::SetCurrent(_culture);
        NavigationFixture::TearDown();
    }

    // Replaces two keys of the default configuration and keeps the others. A test that calls this
    // after SetUp follows it with LoadBar, so that the bar works from the new values.
    void SetConfig(bool native, const std::vector<int>& values)
    {
        engine::json::Value config = qor::testsupport::FakeNavigationEndpoints::DefaultConfig();
        engine::json::Value params = config.Get("app_params");
        params.Set("enableNativeLevelUp", native);
        engine::json::Value list = engine::json::Value::EmptyArray();
        for (int v : values)
            list.Push(v);
        params.Set("levelUpTokenValues", list);
        config.Set("app_params", params);
        Navigation().SetConfig(config);
    }

    // Takes the first level of the default feature as a template, so that default must hold at
    // least one. The list is replaced by this single entry, which leaves no other level to match.
    void SetLevel(const char* name, bool spin)
    {
        engine::json::Value feature = qor::testsupport::FakeNavigationEndpoints::DefaultFeature();
        engine::json::Value uninav = feature.Get("uninav");
        engine::json::Value levels = uninav.Get("rewards_level");
        engine::json::Value level = levels.At(0);
        level.Set("level_name", name);
        level.Set("has_rewards_spin", spin);
        engine::json::Value list = engine::json::Value::EmptyArray();
        list.Push(level);
        uninav.Set("rewards_level", list);
        feature.Set("uninav", uninav);
        Navigation().SetFeature(feature);
    }

    // The bar's configuration and level as the refresh leaves them.
    void LoadBar()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on after the failure has been recorded.
        ASSERT_TRUE(Run(bar->LoadConfig()));
        ASSERT_TRUE(Run(bar->LoadUninavData()));
        // Pending work has to finish before the clearing below. A request still under way could
        // otherwise be counted by the test that follows.
        ASSERT_TRUE(Settle());
        qor::Controller::ClearQueue();
        Uninav::Actions.clear();
        fake.ClearRequests();
    }

    // Loads a game and lets the start call and the refreshes it asks for run dry.
    void Load()
    {
        ASSERT_TRUE(Run(wheel->LoadLevelUpGame()));
        ASSERT_TRUE(Settle());
    }

    // Counts since the last ClearRequests, so the expected number depends on where a test or
    // LoadBar last cleared.
    std::size_t Gets() const { return fake.CountOf("GET", FakeLevelUpEndpoints::kGetPath); }

    static std::string Text(const engine::Handle<engine::text::Label>& label) { return label ? label->Text() : "(none)"; }
    static std::string CellText(const qor::LevelUpPrize* prize)
    {
        auto* label = prize->tokenContainer->GetComponentInChildren<engine::text::Label>(true);
        return label ? label->Text() : "(none)";
    }
    // The spin moves the container and not the cells, so this one number tells where the reel
    // stands. It is compared with StopTarget.
    float ReelY() const { return wheel->prizeRollContainer->LocalPosition().y; }

    std::unique_ptr<FakeLevelUpEndpoints> levelUp;
    LevelUpGame* wheel = nullptr;
    Uninav* bar = nullptr;
    std::shared_ptr<qor::Objects::QorUser> user;
    engine::Culture _culture = engine::Culture::Current();
};

TEST_F(LevelUpGameTest, AWinnerGetsAReelOfEightPassesWithTheWinningCellThird)
{
    levelUp->SetStart(FakeLevelUpEndpoints::Win(2500, "start-token-1"));
    Load();
    EXPECT_EQ(wheel->UserLevelLoaded, "gold");
    EXPECT_TRUE(wheel->LevelUpAvailable);
    EXPECT_EQ(wheel->itemId, "game-1");
    EXPECT_EQ(wheel->winningPrizeValue, 2500);
    // The start call carries the get answer's token; the bar reloads after a win.
    const auto start = fake.LastRequestTo("POST", FakeLevelUpEndpoints::kStartPath);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->body, R"({"item_id":"game-1","security_token":"get-token-1"})");
    // A lower bound is enough, because the test needs the reload to happen and does not care how
    // many feature calls it takes.
    EXPECT_GE(fake.CountOf("POST", "/v2/feature"), 1u);

    // Three token values repeated in eight passes give 24 cells, and the inserted winning cell
    // makes 25.
    ASSERT_EQ(wheel->prizeList.size(), 25u);
    std::map<std::string, int> counts;
    // Index 2 is skipped because it holds the prize. The remaining 24 cells must show each
    // configured value exactly eight times.
    for (std::size_t i = 0; i < wheel->prizeList.size(); ++i)
        if (i != 2)
            ++counts[CellText(wheel->prizeList[i].Get())];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"100", 8}, {"250", 8}, {"500", 8}}));
    EXPECT_EQ(CellText(wheel->prizeList[2].Get()), "2,500");
    // Cells are the reel's children in list order, evenly spaced around its pivot.
    auto* reel = &wheel->prizeRollContainer->GetObject();
    // Child order matters as well as list order, since the checks below tie a cell's index to its
    // position.
    ASSERT_EQ(reel->ChildCount(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(reel->GetChild(i), &wheel->prizeList[i]->GetObject()) << i;
    // With 25 evenly spaced cells, index 12 sits on the pivot, index 2 is ten steps above it and
    // index 22 ten steps below. The stop target is therefore both the negative of cell 2 and the
    // position of cell 22.
    const float cell2 = wheel->prizeList[2]->GetTransform().LocalPosition().y;
    EXPECT_GT(cell2, 0);
    EXPECT_FLOAT_EQ(wheel->StopTarget(), -cell2);
    EXPECT_FLOAT_EQ(wheel->StopTarget(), wheel->prizeList[22]->GetTransform().LocalPosition().y);

    // A second refresh for the same level makes no second get call.
    ASSERT_TRUE(Run(wheel->LoadLevelUpGame()));
    // The level is already loaded, so the count stays at the one call made by the first load.
    EXPECT_EQ(Gets(), 1u);
}

TEST_F(LevelUpGameTest, GuardsKeepTheGetCallFromBeingMade)
{
    struct Case
    {
        const char* name;
        L reg;
        bool native;
        bool spin;
    };
    // The guest and silver cases vary only the registration level, and the other two switch off
    // one flag each. A call that slips through therefore names the guard that let it pass.
    for (const Case& c : {Case{"guest", L::Guest, true, true}, Case{"silver", L::FULL_REG_SILVER, true, true},
                          Case{"native off", L::MINI_REG, false, true}, Case{"no spin", L::MINI_REG, true, false}})
    {
        user->RegLevel = c.reg;
        SetConfig(c.native, {100});
        SetLevel("gold", c.spin);
        // Reloading hands the bar this case's values and also clears the request log, so the zero
        // below belongs to this case alone.
        LoadBar();
        ASSERT_TRUE(Run(wheel->LoadLevelUpGame()));
        EXPECT_EQ(Gets(), 0u) << c.name;
        EXPECT_TRUE(wheel->UserLevelLoaded.empty()) << c.name;
    }
    // Every registered level from MINI_REG up gets the wheel.
    user->RegLevel = L::FULL_REG_GOLD;
    // With every guard open the same steps make exactly one call, which shows that the zeros above
    // came from the guards and not from a fake that never answers.
    SetConfig(true, {100});
    SetLevel("gold", true);
    LoadBar();
    Load();
    EXPECT_EQ(Gets(), 1u);
    EXPECT_EQ(wheel->UserLevelLoaded, "gold");
}

TEST_F(LevelUpGameTest, ALosingOrFailedStartMakesTheWheelUnavailableUntilTheReset)
{
    struct Case
    {
        const char* name;
        std::string body;
        FakeAppServices::Failure failure;
    };
    // Four different ways to end without a prize: no winner, a winner flag with an empty win list,
    // a server error and an unreadable body. All of them must leave the same state.
    for (const Case& c : {Case{"no winner", FakeLevelUpEndpoints::NoWin("t"), FakeAppServices::Failure::None},
                          Case{"winner without a win", R"({"is_winner":true,"wins":[],"security_token":"t"})",
                               FakeAppServices::Failure::None},
                          Case{"server error", FakeLevelUpEndpoints::Win(500, "t"), FakeAppServices::Failure::ServerError},
                          Case{"malformed", FakeLevelUpEndpoints::Win(500, "t"), FakeAppServices::Failure::Malformed}})
    {
        // Without this reset the previous case's unavailable wheel would hold back the get call,
        // and the count of one below would fail.
        wheel->ResetLevelUpGame();
        fake.ClearFailures();
        fake.ClearRequests();
        levelUp->SetStart(c.body);
        // Only the start call is made to fail. The get call before it still succeeds, which is why
        // one get is expected in each case.
        if (c.failure != FakeAppServices::Failure::None)
            fake.Fail("POST", FakeLevelUpEndpoints::kStartPath, c.failure);
        Load();
        EXPECT_FALSE(wheel->LevelUpAvailable) << c.name;
        EXPECT_TRUE(wheel->UserLevelLoaded.empty()) << c.name;
        EXPECT_TRUE(wheel->prizeList.empty()) << c.name;
        // The bar is reloaded, and its refresh asks for no new game.
        EXPECT_GE(fake.CountOf("POST", "/v2/feature"), 1u) << c.name;
        EXPECT_EQ(Gets(), 1u) << c.name;
        // No level is recorded as loaded at this point, so the guard against loading a level twice
        // cannot be what stops this call. The wheel's unavailability has to do it, or each bar
        // refresh would start another game.
        ASSERT_TRUE(Run(wheel->LoadLevelUpGame()));
        EXPECT_EQ(Gets(), 1u) << c.name;
    }
    // The reset lets the next refresh load a new game.
    fake.ClearFailures();
    // Requests are not cleared after the last case, so the expected two gets are that case's call
    // plus this one.
    levelUp->SetStart(FakeLevelUpEndpoints::Win(100, "s"));
    wheel->ResetLevelUpGame();
    Load();
    EXPECT_EQ(Gets(), 2u);
    EXPECT_EQ(wheel->UserLevelLoaded, "gold");
}

TEST_F(LevelUpGameTest, AFailedOrUnreadableGetChangesNothing)
{
    // The get call's failures are quiet (no connection-failure prompt).
    int connectionFails = 0;
    qor::Qor::ConnectionFail += [&](const std::string&, const std::string&, bool) { ++connectionFails; };
    for (FakeAppServices::Failure failure : {FakeAppServices::Failure::ServerError, FakeAppServices::Failure::Malformed,
                                             FakeAppServices::Failure::NotFound})
    {
        // The failure is limited to one call, so the final load after the loop succeeds without
        // clearing failures.
        fake.Fail("GET", FakeLevelUpEndpoints::kGetPath, failure, 1);
        Load();
        EXPECT_TRUE(wheel->UserLevelLoaded.empty());
        // A failed get differs from a failed start in that the wheel stays available. This is what
        // lets a later refresh try again without a reset.
        EXPECT_TRUE(wheel->LevelUpAvailable);
        // Without a readable get answer there is no item id or token to send, so no start call may
        // follow.
        EXPECT_EQ(fake.CountOf("POST", FakeLevelUpEndpoints::kStartPath), 0u);
    }
    EXPECT_EQ(connectionFails, 0);
    // The next refresh tries again.
    Load();
    EXPECT_EQ(wheel->UserLevelLoaded, "gold");
}

TEST_F(LevelUpGameTest, TheSpinStopsOnTheWinningCellAndTheResultShowsTheAward)
{
    levelUp->SetStart(FakeLevelUpEndpoints::Win(1500, "start-token-9"));
    levelUp->SetEnd(FakeLevelUpEndpoints::End(13750, 1500, "You won!"));
    // This backend keeps a list of the clips it was asked to play, which the end of the test
    // compares in order.
    auto sounds = std::make_shared<engine::audio::NullAudioBackend>();
    engine::audio::AudioListener::SetBackend(sounds);
    qor::Controller::GetInstance()->SetSfxStatus(true);
    // "Other" is a clip that must not turn up in the played list.
    for (const char* name : {"SpinButtonClick", "WheelSpinning", "WheelStop", "UISelect", "Other"})
        wheel->audioHolder->audioClips.push_back(std::make_shared<engine::audio::AudioClip>(
            name, 1.0f, 1, 44100, engine::audio::AudioClip::Format::Generated));
    // The end answer carries a new balance of 13750. Having this service in place lets the test
    // see that the balance reaches the token display as well as the popup.
    auto* exchange = MakeService<qor::RedemptionCenter>("Exchange");
    qor::RedemptionCenter::IsInitialized = true;
    Load();
    // The lights chase while the game waits.
    Frames(20);
    // Counts the lamps of the left strip whose alpha is above zero. It is used twice: some must be
    // lit while the game waits, and none after the wheel is closed.
    const auto lit = [this]
    {
        int n = 0;
        for (const auto& light : wheel->leftWheelLights)
            n += light->GetColor().a > 0 ? 1 : 0;
        return n;
    };
    ASSERT_EQ(wheel->leftWheelLights.size(), static_cast<std::size_t>(qor::LevelUpGameScreen::LightsPerStrip));
    EXPECT_GT(lit(), 0);

    // Closing before the spin keeps the ready reel for the next opening.
    qor::Qor::LevelUpButtonClickedEvent.Invoke();
    // The first opening goes as far as the game panel and is then closed without a spin. The cells
    // must survive this, because the level counts as loaded and a refresh would not build them
    // again.
    wheel->playNowBtn->Press();
    Frames(40);
    wheel->closeBtn->Press();
    Frames(40);
    EXPECT_FLOAT_EQ(wheel->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(wheel->canvasGroup->BlocksRaycasts());
    EXPECT_EQ(wheel->prizeList.size(), 25u);
    engine::access::ScreenReader::Instance().SetEnabled(true);
    // Cleared before the second opening so that what the reader said earlier cannot be mistaken
    // for the announcement of the win.
    engine::access::ScreenReader::Instance().ClearSpokenLog();
    qor::Qor::LevelUpButtonClickedEvent.Invoke();
    EXPECT_EQ(Text(wheel->headerText), "GREAT JOB, Ada");
    EXPECT_EQ(Text(wheel->subHeaderText), "You have just leveled up to GOLD");
    EXPECT_EQ(Text(wheel->footerText), "Spin the GOLD LEVEL-UP WHEEL now for your chance to WIN!");
    EXPECT_EQ(Text(wheel->levelText), "GOLD LEVEL");
    EXPECT_FLOAT_EQ(wheel->canvasGroup->Alpha(), 1);
    EXPECT_TRUE(wheel->canvasGroup->BlocksRaycasts());
    EXPECT_FLOAT_EQ(wheel->overlayCanvasGroup->Alpha(), 0.9f);

    // Kept to show later that the reset brings the reel back to where it stood before the spin.
    const float start = ReelY();
    // Read while the cells still exist, since the reset at the end empties the list.
    const float target = wheel->StopTarget();
    // Drops the sounds of the first opening and closing, so the list checked at the end begins
    // with the press on play.
    sounds->Clear();
    wheel->playNowBtn->Press();
    // At 60 frames a second, 40 frames are about 0.67 s, which is enough for the panels to finish
    // fading.
    Frames(40);
    EXPECT_FLOAT_EQ(wheel->overlayCanvasGroup->Alpha(), 0);
    EXPECT_TRUE(wheel->gameCanvasGroup->BlocksRaycasts());
    wheel->spinBtn->Press();
    // No frame runs between the press and these two checks, so closing and spinning again have to
    // be blocked within the press itself.
    EXPECT_FALSE(wheel->closeBtn->Interactable());
    EXPECT_FALSE(wheel->spinBtn->GetObject().ActiveSelf());
    // The end call goes out at once, with the start answer's token.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil(
        [&] { return Text(wheel->levelUpGameEnd->winningLabel) == "You won!"; }, 200, std::chrono::milliseconds(5)));
    // The start answer's token has replaced the get answer's token by now. Sending "get-token-1"
    // here would be the wrong step of the exchange.
    const auto end = fake.LastRequestTo("POST", FakeLevelUpEndpoints::kEndPath);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->body, R"({"item_id":"game-1","security_token":"start-token-9"})");
    EXPECT_EQ(Text(wheel->levelUpGameEnd->prizeAmountLabel), "1,500 Tokens");
    Frames(2);
    EXPECT_EQ(exchange->TokenBalanceText(), "13,750");
    // The award is already in the popup's labels and in the balance while the reel is still
    // moving. The popup itself stays hidden until later, so the result is not given away.
    EXPECT_FALSE(wheel->gameOver);
    EXPECT_NE(ReelY(), target);

    // Reel at rest at 5.2 s: the winning cell at the window's centre, spoken in plain digits.
    Frames(5 * 60 + 20);
    EXPECT_TRUE(wheel->gameOver);
    EXPECT_FLOAT_EQ(ReelY(), target);
    // The reel's offset plus the cell's own offset is the cell's place in the window, so a sum
    // near zero puts it at the centre. The tolerance allows for float rounding.
    EXPECT_NEAR(ReelY() + wheel->prizeList[2]->GetTransform().LocalPosition().y, 0, 1e-3);
    const auto& spoken = engine::access::ScreenReader::Instance().SpokenLog();
    ASSERT_FALSE(spoken.empty());
    EXPECT_EQ(spoken.back(), "You have won: 1500tokens");
    // The 322 frames since the answer are about 5.4 s, and the frames spent waiting for it count
    // too. That wait must stay under about 2.6 s for the popup, due at 8 s, to be still hidden
    // here.
    EXPECT_FLOAT_EQ(wheel->levelUpGameEnd->canvas->Alpha(), 0);

    // The result popup at 8 s.
    Frames(3 * 60);
    EXPECT_FLOAT_EQ(wheel->levelUpGameEnd->canvas->Alpha(), 1);
    EXPECT_TRUE(wheel->levelUpGameEnd->canvas->BlocksRaycasts());

    // Continue: the wheel is reset and closed.
    fake.ClearRequests();
    // Pressing continue has to undo everything the spin changed: cells, reel position, locked
    // buttons, loaded level and the game-over flag. Anything left behind would carry over into the
    // next game.
    wheel->levelUpGameEnd->continueBtn->Press();
    Frames(40);
    EXPECT_TRUE(wheel->prizeList.empty());
    EXPECT_EQ(wheel->prizeRollContainer->GetObject().ChildCount(), 0);
    EXPECT_FLOAT_EQ(ReelY(), wheel->originalPrizeRollPos);
    EXPECT_FLOAT_EQ(ReelY(), start);
    EXPECT_TRUE(wheel->closeBtn->Interactable());
    EXPECT_TRUE(wheel->spinBtn->GetObject().ActiveSelf());
    EXPECT_TRUE(wheel->UserLevelLoaded.empty());
    EXPECT_FALSE(wheel->gameOver);
    EXPECT_FLOAT_EQ(wheel->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(wheel->canvasGroup->BlocksRaycasts());
    EXPECT_FLOAT_EQ(wheel->levelUpGameEnd->canvas->Alpha(), 0);
    EXPECT_EQ(lit(), 0);
    // In order, these are the press on play, the spin press, the turning reel, the stop and the
    // press on continue. Equality also rules out repeated or extra sounds.
    EXPECT_EQ(sounds->PlayedClips(),
              (std::vector<std::string>{"UISelect", "SpinButtonClick", "WheelSpinning", "WheelStop", "UISelect"}));
    // A new game may load for the same level.
    Load();
    // Requests were cleared just before continue was pressed, so this is the new game's get call.
    // It is possible because the reset emptied the loaded level.
    EXPECT_EQ(Gets(), 1u);
    EXPECT_EQ(wheel->prizeList.size(), 25u);
}

TEST_F(LevelUpGameTest, AFailedEndRaisesTheConnectionFailureAndTheResultStillOpensAndNoTokenIsLogged)
{
    // Capturing starts before the tokens are handed out, so each call that carries one is covered
    // by the log checks at the end.
    engine::LogCapture log;
    int connectionFails = 0;
    qor::Qor::ConnectionFail += [&](const std::string&, const std::string&, bool) { ++connectionFails; };
    levelUp->SetGame(FakeLevelUpEndpoints::Game("game-7", "secret-get-7"));
    levelUp->SetStart(FakeLevelUpEndpoints::Win(250, "secret-start-7"));
    // No call limit is given and the failure is not cleared, so a repeated end call would fail too
    // and raise the prompt again.
    fake.Fail("POST", FakeLevelUpEndpoints::kEndPath, FakeAppServices::Failure::ServerError);
    Load();
    qor::Qor::LevelUpButtonClickedEvent.Invoke();
    wheel->playNowBtn->Press();
    Frames(40);
    wheel->spinBtn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return connectionFails > 0; }, 300, std::chrono::milliseconds(5)));
    // Unlike the quiet get call, a failed end call is reported to the player, and only once.
    EXPECT_EQ(connectionFails, 1);
    // Nine seconds are more than the eight after which the popup opens. The game must reach its
    // result without an end answer, or the player would be stuck with the close button locked.
    Frames(9 * 60);
    EXPECT_TRUE(wheel->gameOver);
    EXPECT_FLOAT_EQ(wheel->levelUpGameEnd->canvas->Alpha(), 1);
    EXPECT_EQ(Text(wheel->levelUpGameEnd->prizeAmountLabel), "");
    // A second tap on spin sends no second end call.
    wheel->spinBtn->Press();
    // Calling the method directly goes past the button, so the protection against a second end
    // call must lie in the wheel and not only in a hidden button.
    wheel->SpinWheel();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(fake.CountOf("POST", FakeLevelUpEndpoints::kEndPath), 1u);
    // Both tokens have distinctive texts, so finding either in the log could only come from
    // writing out a request or an answer.
    EXPECT_FALSE(log.Contains("secret-get-7"));
    EXPECT_FALSE(log.Contains("secret-start-7"));
}

TEST_F(LevelUpGameTest, ASecondWheelRemovesItself)
{
    engine::Object* other = engine::Object::Create<engine::ui::RectTransform>("Second Wheel", nullptr);
    qor::LevelUpGameScreen::Build(*other);
    // The extra wheel is looked up only after two frames, which gives its removal time to take
    // effect.
    Frames(2);
    EXPECT_EQ(LevelUpGame::Instance, wheel);
    EXPECT_EQ(engine::Object::Find("Second Wheel"), nullptr);
    // The first keeps the hub's events.
    wheel->UserLevelLoaded = "gold";
    // Raised through the hub and not on the wheel itself. If the second wheel's removal had taken
    // the first one's handler with it, the level name would still be "gold".
    qor::Qor::LevelUpContinueClickedEvent.Invoke();
    EXPECT_TRUE(wheel->UserLevelLoaded.empty());
}

TEST_F(LevelUpGameTest, OpeningHidesTheBarAndTheFooterAndOnlyTheFrontPanelTakesTouches)
{
    auto* prize = MakeService<qor::DailyPrize>("DailyPrize");
    ASSERT_TRUE(qor::DailyPrize::IsInitialized);
    // Puts the footer in its full state first, so that the later change to None shows the opening
    // hid it and the change back shows it was restored.
    prize->ShowFooter(false, false);
    Frames(2);
    ASSERT_EQ(prize->GetFooterState(), qor::Qor::DailyPrizeFooterState::Full);
    Load();

    qor::Qor::LevelUpButtonClickedEvent.Invoke();
    Frames(40);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_EQ(prize->GetFooterState(), qor::Qor::DailyPrizeFooterState::None);
    // Touch blocking and the accessibility group are checked as a pair for each panel. If they
    // disagreed, the reader could reach buttons that touch cannot, or the other way round.
    EXPECT_TRUE(wheel->overlayCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(wheel->overlayGroupRoot->Enabled());
    EXPECT_FALSE(wheel->gameCanvasGroup->BlocksRaycasts());
    EXPECT_FALSE(wheel->gameGroupRoot->Enabled());
    // The glow material is driven by the opening too: 2.5 while the wheel is open and 0 once it is
    // closed.
    EXPECT_FLOAT_EQ(wheel->noiseGlowMaterial->GetFloat("_AlphaScale"), 2.5f);

    wheel->playNowBtn->Press();
    Frames(40);
    // Pressing play swaps the two panels, so at no point checked here do both take input.
    EXPECT_FALSE(wheel->overlayCanvasGroup->BlocksRaycasts());
    EXPECT_FALSE(wheel->overlayGroupRoot->Enabled());
    EXPECT_TRUE(wheel->gameCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(wheel->gameGroupRoot->Enabled());

    wheel->closeBtn->Press();
    // The wait is longer than for the other presses because the bar and the footer come back as
    // well.
    Frames(60);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(prize->GetFooterState(), qor::Qor::DailyPrizeFooterState::Full);
    EXPECT_FALSE(wheel->gameGroupRoot->Enabled());
    EXPECT_FALSE(wheel->overlayGroupRoot->Enabled());
    EXPECT_FLOAT_EQ(wheel->noiseGlowMaterial->GetFloat("_AlphaScale"), 0);
    EXPECT_FLOAT_EQ(wheel->spinBtnGlow->GetColor().a, 1);
}

TEST_F(LevelUpGameTest, TheLevelSkinPicksTheLevelsLedsAndColour)
{
    qor::LevelUpGameView* view = wheel->levelUpGameView.Get();
    std::map<std::string, std::shared_ptr<engine::ui::Sprite>> sprites;
    for (const char* name : {"silver", "gold", "yellow_diamond", "red_diamond"})
    {
        // Each level gets its own sprite object, and the check below compares pointers, so two
        // equal-looking sprites would not pass for each other.
        sprites[name] = std::make_shared<engine::ui::Sprite>();
        sprites[name]->name = name;
    }
    view->silverLed = sprites["silver"];
    view->goldLed = sprites["gold"];
    view->yellowDiamondLed = sprites["yellow_diamond"];
    view->redDiamondLed = sprites["red_diamond"];
    // Four different red values tell the levels apart, so a colour taken from the wrong level
    // shows up in this one channel.
    view->silver_r = 0.5f;
    view->gold_r = 0.9f;
    view->gold_a = 0.8f;
    view->yellowDiamond_r = 0.7f;
    view->redDiamond_r = 0.3f;
    struct Case
    {
        Levels level;
        const char* sprite;
        float red;
    };
    // Bronze has no skin of its own here and is expected to use silver's sprite and colour.
    for (const Case& c : {Case{Levels::bronze, "silver", 0.5f}, Case{Levels::silver, "silver", 0.5f},
                          Case{Levels::gold, "gold", 0.9f}, Case{Levels::yellow_diamond, "yellow_diamond", 0.7f},
                          Case{Levels::red_diamond, "red_diamond", 0.3f}})
    {
        view->Reskin(c.level);
        // Each LED image below both parents is checked, so a single lamp left with the previous
        // level's sprite fails the case.
        for (const auto* leds : {&view->leftWheelLedObj, &view->rightWheelOuterLedObj})
            for (engine::ui::Image* led : (*leds)->GetComponentsInChildren<engine::ui::Image>(true))
                EXPECT_EQ(led->GetSprite(), sprites[c.sprite]) << c.sprite;
        EXPECT_FLOAT_EQ(view->bgGlow->GetColor().r, c.red) << c.sprite;
        EXPECT_FLOAT_EQ(view->levelText->GetColor().r, c.red) << c.sprite;
        EXPECT_FLOAT_EQ(view->bgImage->GetColor().r, c.red) << c.sprite;
        // The background image takes the level's colour but keeps a faint alpha of 0.1. Gold's own
        // alpha of 0.8 must not reach it.
        EXPECT_FLOAT_EQ(view->bgImage->GetColor().a, 0.1f) << c.sprite;
    }
    // The loop ended on red diamond, so gold is applied again before its alpha is checked on the
    // glow.
    view->Reskin(Levels::gold);
    EXPECT_FLOAT_EQ(view->bgGlow->GetColor().a, 0.8f);

    // The two-word diamond levels break the level text onto a second line.
    user->RewardsLevel = Levels::yellow_diamond;
    // Called directly so that the text is rebuilt from the changed user level without opening the
    // wheel. The underscore turns into a space, and LEVEL moves to a second line, while gold stays
    // "GOLD LEVEL" on one.
    wheel->SetCopy();
    EXPECT_EQ(Text(wheel->levelText), "YELLOW DIAMOND\nLEVEL");
}

} // namespace
