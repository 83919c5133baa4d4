// The treasure chest screen as its layout builds it, against the fake app-services server: the status
// check, loading the chest's bundles, showing, opening on the server, the loot presentation over the
// frame clock, closing and the once-a-day mark.

#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/framework/FakeChestEndpoints.h"

#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleManifest.h"
#include "framework/core/AssetBundleUtils.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/LocalAppId.h"
#include "framework/records/LocalStoredData.h"
#include "framework/rewards/TreasureChest.h"
#include "framework/rewards/TreasureChestAssets.h"
#include "framework/rewards/TreasureChestItem.h"
#include "framework/rewards/TreasureChestScreen.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using qor::TreasureChest;
using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeChestEndpoints;
using Assets = qor::Objects::Controllers::TreasureChest::TreasureChestAssets;
using Item = qor::Objects::Controllers::TreasureChest::TreasureChestItem;
using Icon = qor::Objects::Controllers::TreasureChest::TreasureChestItemIcon;
using Reg = qor::Qor::UserRegLevels;
using Role = qor::Utils::AppServicesHosts::Role;

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The chest's animation: it rises on "rise", marks the end of the rise, lands the gem and opens on
// "open", closes on "close" and marks the end of the closing.
constexpr const char* kChestController = R"({"name":"Chest","defaultState":"Idle",
  "states":[{"name":"Idle","loop":true},{"name":"Rise","length":0.5},{"name":"ChestReadyForOpen","loop":true},
            {"name":"GemLands","length":0.2},{"name":"Opened","loop":true},{"name":"Close","length":0.3},
            {"name":"AnimationFinished","loop":true}],
  "parameters":[{"name":"rise","type":"bool"},{"name":"open","type":"bool"},{"name":"close","type":"bool"}],
  "transitions":[{"from":"Idle","to":"Rise","conditions":[{"parameter":"rise"}]},
                 {"from":"Rise","to":"ChestReadyForOpen","hasExitTime":true},
                 {"from":"ChestReadyForOpen","to":"GemLands","conditions":[{"parameter":"open"}]},
                 {"from":"GemLands","to":"Opened","hasExitTime":true},
                 {"from":"Opened","to":"Close","conditions":[{"parameter":"close"}]},
                 {"from":"Close","to":"AnimationFinished","hasExitTime":true},
                 {"from":"AnimationFinished","to":"Idle","conditions":[{"parameter":"close","mode":"ifNot"}]}]})";
// Carries the same three flags as the chest but has no transitions, so the gem can be given those
// flags and still stays in Idle.
constexpr const char* kGemController = R"({"name":"Gem","states":[{"name":"Idle","loop":true}],
  "parameters":[{"name":"rise","type":"bool"},{"name":"open","type":"bool"},{"name":"close","type":"bool"}]})";

// Builds the real screen over the navigation fixture's fake server and clock. A test first sets
// the server's answers, then runs Check to load the chest, and then shows it. ShowChest without a
// successful check leaves the screen hidden.
class TreasureChestTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        // Day marks are stored as culture-formatted text, so the culture is pinned for the
        // comparisons and put back in TearDown; it is global and would reach other tests.
        previousCulture = engine::Culture::Current();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        chestEndpoints = std::make_unique<FakeChestEndpoints>(fake);

        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        // Bundles come from the fake server's assets host, so the manifest and bundle requests end
        // up at the routes that ServeBundles adds.
        config->app_params->newAssetBundlePath =
            "https://" + fake.Hosts().HostName(Role::Assets, qor::Qor::Env) + "/bundles/";
        qor::Uninav::ConfigResponse = config;
        qor::Utils::AssetBundleUtils::ResetStatics();
        ServeBundles();

        // The user, configuration and bundles are ready before the screen is built. The single
        // frame below lets its components start before a test touches them.
        SignIn(Reg::MINI_REG);
        engine::Object* canvas = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas");
        engine::Object* root = engine::Object::Create<engine::ui::RectTransform>("Treasure Chest", canvas);
        chest = qor::TreasureChestScreen::Build(*root);
        Frames(1);
    }

    void TearDown() override
    {
        NavigationFixture::TearDown();
        qor::Utils::AssetBundleUtils::ResetStatics();
        engine::Culture::SetCurrent(previousCulture);
    }

    void ServeBundles()
    {
        // One gem is served, the bronze one for the daily kind. The guest bundle holds two
        // controllers because a guest's common bundle stays the same while the asset path follows
        // the kind: "ftue" looks for the guest path and "daily" for the daily one.
        const std::map<std::string, std::vector<std::pair<std::string, std::string>>> bundles = {
            {"qor/treasurechest/dailycommon", {{Assets::GetChestAssetPath("daily"), kChestController}}},
            {"qor/treasurechest/firsttimecommon", {{Assets::GetChestAssetPath("firsttime"), kChestController}}},
            {"qor/treasurechest/dailytreasurechest.bronze",
             {{"assets/externalqor/clips/treasurechest/dailytreasurechest/bronze/dailybronze.overridecontroller",
               kGemController}}},
            {"qor/treasurechest/guesttreasurechest.bundle",
             {{Assets::GetChestAssetPath("guest"), kChestController},
              {Assets::GetChestAssetPath("daily"), kChestController}}},
        };
        std::map<std::string, std::string> hashes;
        for (const auto& [name, assets] : bundles)
        {
            hashes[name] = "h1";
            std::vector<qor::Utils::AssetBundle::Asset> packed;
            for (const auto& [path, text] : assets)
                packed.push_back({path, Bytes(text)});
            fake.Route("GET", "/bundles/Android/" + name,
                       engine::testsupport::Reply::Bytes(200, qor::Utils::AssetBundle::Pack(name, packed)));
        }
        // Comes after the loop, since the manifest has to list a hash for the bundles packed
        // there.
        fake.Route("GET", "/bundles/Android/Android",
                   engine::testsupport::Reply::Bytes(
                       200, qor::Utils::AssetBundle::Pack(
                                "Android", {{qor::Utils::AssetBundleUtils::kManifestAssetName,
                                             Bytes(qor::Utils::AssetBundleManifest::ToText(hashes))}})));
    }

    // Gives the short date in the current culture, the same form as the stored day marks. It reads
    // the engine's clock, so it moves along when a test moves that clock.
    static std::string Day(int daysFromToday)
    {
        return engine::Culture::Current().Format(engine::DateTime::Now().AddDays(daysFromToday), "d");
    }
    static qor::Responses::LocalStoredData& Stored() { return Store::GetStoredData(); }

    bool Check() { return Run(chest->ChestStatusServerCall()); }
    // The method tells the two calls apart: the status check is a GET, opening is a PATCH.
    std::size_t StatusCalls() const { return fake.CountOf("GET", FakeChestEndpoints::kStatusPath); }
    std::size_t OpenCalls() const { return fake.CountOf("PATCH", FakeChestEndpoints::kOpenPath); }
    engine::anim::Animator& ChestAnimator() { return *chest->chestImageAnimator; }
    float OverlayAlpha() const { return chest->canvasGroup->Alpha(); }

    // Shows the chest and waits for the open answer and the end of the rise.
    bool ShowAndArm()
    {
        // Two things run side by side after this: the open call, whose answer builds the loot, and
        // the chest's rise. Waiting for both puts the screen in the state where a tap plays the
        // loot at once.
        chest->ShowChest();
        return qor::testsupport::RunFramesUntil(
            [this] { return !chest->OpenCallRunning() && ChestAnimator().IsInState("ChestReadyForOpen"); });
    }

    // Steps the frame loop by `seconds` in frames of `dt` (no network involved).
    static void Advance(float seconds, float dt = 0.02f)
    {
        // The small margin absorbs rounding in the running sum. For 0.2 s in steps of 0.02 the sum
        // may end just under 0.2 after ten frames, and without the margin an eleventh would run
        // and shift the later timings.
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            engine::Runtime::Current().Step(dt);
    }

    // Counts the icons in flight. They are made for a loot line and removed after landing, so the
    // count falls back to 0 between lines.
    int LiveIcons() const
    {
        int count = 0;
        for (engine::Object* child : chest->treasureChest->GetObject().Children())
            count += child->GetComponent<Icon>() ? 1 : 0;
        return count;
    }

    // Looks through the queued events of the whole test so far. A check that an event is absent
    // therefore has to come before the step that sends it.
    static bool Tracked(const std::string& name)
    {
        const Calls events = QueuedEvents();
        return std::find(events.begin(), events.end(), name) != events.end();
    }

    engine::Culture previousCulture = engine::Culture::Invariant();
    std::unique_ptr<FakeChestEndpoints> chestEndpoints;
    TreasureChest* chest = nullptr;
};

TEST_F(TreasureChestTest, AWaitingChestLoadsItsAnimationAndTheGemOfARegisteredPlayer)
{
    // The odd capitals show that the status is compared without regard to case. The 7 is the
    // number the counter label displays.
    chestEndpoints->SetStatus(FakeChestEndpoints::Status("ClOsEd", "daily", 7));
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 1u);
    EXPECT_TRUE(Stored().treasureChestReady);
    // A waiting chest must not be marked as seen, or the mark would keep it from being shown the
    // same day.
    EXPECT_EQ(Stored().treasureChestSeen, "");
    ASSERT_NE(ChestAnimator().Controller(), nullptr);
    EXPECT_EQ(ChestAnimator().Controller()->name, "Chest");
    ASSERT_NE(chest->gemAnimator->Controller(), nullptr);
    EXPECT_TRUE(chest->gemAnimator->GetObject().ActiveSelf());
    EXPECT_TRUE(chest->counterLabel->GetObject().ActiveSelf());
    EXPECT_EQ(chest->counterLabel->Text(), "7");
    // Nothing shows before the navigation bar asks for it.
    EXPECT_EQ(OverlayAlpha(), 0);
    EXPECT_EQ(OpenCalls(), 0u);
}

TEST_F(TreasureChestTest, AGuestsFirstChestHasNoGemAndNoCounter)
{
    SignIn(Reg::Guest);
    chestEndpoints->SetStatus(FakeChestEndpoints::Status("closed", "ftue"));
    ASSERT_TRUE(Check());
    EXPECT_TRUE(Stored().treasureChestReady);
    EXPECT_EQ(chest->treasureChestAssets->CurrentChestBundle(), "qor/treasurechest/guesttreasurechest.bundle");
    EXPECT_EQ(chest->treasureChestAssets->CurrentGemBundle(), "");
    EXPECT_EQ(chest->gemAnimator->Controller(), nullptr);
    // The gem object is switched off as well as left without a controller, so nothing of it is
    // drawn.
    EXPECT_FALSE(chest->gemAnimator->GetObject().ActiveSelf());
    EXPECT_FALSE(chest->counterLabel->GetObject().ActiveSelf());
    // Sound is turned on first; otherwise the count of 0 after GemLands would prove nothing about
    // the missing gem.
    qor::Controller::GetInstance()->SetSfxStatus(true);
    chest->GemLands();
    EXPECT_EQ(qor::Controller::GetInstance()->SoundEffectSourceCount(), 0);
}

TEST_F(TreasureChestTest, NoChestFailuresAndBadAnswersLeaveItUnready)
{
    struct Case
    {
        const char* what;
        std::string body;
        int code;
        bool marksSeen;
        bool connectionFail;
    };
    // "none" and "OPEN" are definite answers, so the day is marked as seen. The three failures
    // leave the mark empty, which keeps a later check possible on the same day. Of these, the
    // server error alone raises ConnectionFail; a broken body or an unknown kind arrives with code
    // 200 and doesn't.
    const Case cases[] = {
        {"none today", FakeChestEndpoints::Status("none", "daily"), 200, true, false},
        {"opened already", FakeChestEndpoints::Status("OPEN", "daily"), 200, true, false},
        {"server error", FakeAppServices::kServerErrorBody, 500, false, true},
        {"unreadable", "{\"status\":\"closed\",\"type\":", 200, false, false},
        {"unknown kind", FakeChestEndpoints::Status("closed", "weekly"), 200, false, false},
    };
    int fails = 0;
    qor::Qor::ConnectionFail += [&fails](const std::string&, const std::string&, bool) { ++fails; };
    for (const Case& c : cases)
    {
        // Starts from a ready chest, so the check has to clear the mark itself and can't pass by
        // leaving an old false in place.
        Stored().treasureChestReady = true;
        Stored().treasureChestSeen.clear();
        fails = 0;
        chestEndpoints->SetStatus(c.body, c.code);
        // The task ends in the failing cases too, so a caller waiting for it isn't held up.
        ASSERT_TRUE(Check()) << c.what;
        EXPECT_FALSE(Stored().treasureChestReady) << c.what;
        EXPECT_EQ(Stored().treasureChestSeen, c.marksSeen ? Day(0) : "") << c.what;
        EXPECT_EQ(fails > 0, c.connectionFail) << c.what;
        chest->ShowChest();
        EXPECT_FALSE(chest->ChestOpening()) << c.what;
        EXPECT_EQ(OverlayAlpha(), 0) << c.what;
    }
    // The handler refers to the local counter, so it must be gone before the counter is. The event
    // is static and would keep it.
    qor::Qor::ConnectionFail = nullptr;
    EXPECT_EQ(OpenCalls(), 0u);
}

TEST_F(TreasureChestTest, TheCheckWaitsForTheDelayAndSkipsSilverOfflineAndAChestOnScreen)
{
    // A delay of three days. For a guest the age of the guest record counts: one day is less than
    // three, so no call goes out, even though the app was installed five days ago.
    qor::Uninav::ConfigResponse->app_params->guest_treasure_chest_delay = 3;
    auto& app = Store::GetAppIdData();
    app.appInstallDate = Day(-5);
    Stored().guestCreateDate = Day(-1);

    SignIn(Reg::Guest);
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 0u) << "a guest whose record is a day old waits";
    SignIn(Reg::MINI_REG);
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 1u) << "a registered player only waits after the app's first use";
    // Two days since the install is below three, so the registered player waits as well and the
    // count stays at 1.
    app.appInstallDate = Day(-2);
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 1u);
    // A date that can't be read counts as still waiting: the check ends quietly without a call.
    app.appInstallDate = "not a date";
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 1u);
    // The limit is inclusive: exactly three days is enough. Both dates are moved, since the
    // guest's record has to be old enough too.
    app.appInstallDate = Day(-3);
    Stored().guestCreateDate = Day(-3);
    SignIn(Reg::Guest);
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 2u);

    // The dates would allow a call by now, so the unchanged count comes from the silver level here
    // and from the lost connection below.
    SignIn(Reg::FULL_REG_SILVER);
    ASSERT_TRUE(Check());
    SignIn(Reg::MINI_REG);
    qor::Qor::IsConnected = false;
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 2u);

    qor::Qor::IsConnected = true;
    // The third call. It prepares the chest that is then put on screen, and the check after that
    // has to leave the count at 3.
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ShowAndArm());
    EXPECT_EQ(StatusCalls(), 3u);
    ASSERT_TRUE(Check());
    EXPECT_EQ(StatusCalls(), 3u) << "no check while the chest is on screen";
}

TEST_F(TreasureChestTest, ShowingRaisesTheChestAndOpensItOnTheServer)
{
    // Five prizes with hints first, so that a skipped prize would leave a gap at the top if lines
    // were numbered by their place in the answer.
    chestEndpoints->SetOpen(FakeChestEndpoints::Opened(
        R"([{"type":"hints","value":"2"},{"type":"entries","value":"5"},{"type":"tokens","value":"1250"},)"
        R"({"type":"zentorias","value":"3"},{"type":"tokens","value":"9"}])"));
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ShowAndArm());
    EXPECT_TRUE(chest->ChestOpening());
    EXPECT_EQ(OverlayAlpha(), 1);
    EXPECT_TRUE(chest->canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(chest->groupRoot->IsOn());
    EXPECT_TRUE(ChestAnimator().GetBool("rise"));
    EXPECT_TRUE(Tracked("TreasureChest_Start"));
    EXPECT_FALSE(Tracked("TreasureChest_Complete"));
    EXPECT_EQ(OpenCalls(), 1u);
    // The ready mark goes as soon as the chest is opened on the server, before the tap; the seen
    // mark waits for the tap.
    EXPECT_FALSE(Stored().treasureChestReady);
    // Only the tapped chest counts as seen.
    EXPECT_EQ(Stored().treasureChestSeen, "");

    // The hints are no loot line; the indexes count only the lines made.
    const auto& items = TreasureChest::Items();
    ASSERT_EQ(items.size(), 4u);
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item->itemNameLabel->Text());
    EXPECT_EQ(names, (std::vector<std::string>{"GRAND PRIZE ENTRIES", "TOKENS", "ZENTORIA ENTRIES", "TOKENS"}));
    // Positions are built from the line's actual height h: the centre of line i lies at -i * (h +
    // 100) - h / 2, so the second one is a full line and a gap of 100 lower.
    const float h = items[0]->rect->Height();
    EXPECT_FLOAT_EQ(items[0]->rect->AnchoredPosition().y, -h / 2);
    EXPECT_FLOAT_EQ(items[1]->rect->AnchoredPosition().y, -(h + 100) - h / 2);
    EXPECT_FLOAT_EQ(items[1]->rect->AnchoredPosition().x, 1600);
    // The sentence uses the raw value, "1250" without a comma, and takes the first tokens prize;
    // the later 9 and the zentorias aren't mentioned.
    EXPECT_EQ(chest->accessiblePrizeLabel->Text(), "You won 1250 tokens and 5 entries.");
    // The loot sequence is built when the answer arrives but stands still until the tap starts it.
    EXPECT_TRUE(TreasureChest::ChestSequence().IsActive());
    EXPECT_FALSE(TreasureChest::ChestSequence().IsPlaying());
    EXPECT_TRUE(chest->OpenButtonSequence().IsActive());
    // Exactly one listener per button, so a single tap can't start the opening twice.
    EXPECT_EQ(chest->openBtn->onClick.ListenerCount(), 1);
    EXPECT_EQ(chest->openChestBtn->onClick.ListenerCount(), 1);

    // A second show while it is up does nothing.
    chest->ShowChest();
    // Lets outstanding calls finish, so a second open request would have reached the server before
    // the count is read.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(OpenCalls(), 1u);
}

TEST_F(TreasureChestTest, AnOverlongLootListIsCutShort)
{
    std::string loot = "[";
    // 500 prizes are more than kMaxLootLines allows. The surplus is dropped and the lines within
    // the limit are still built.
    for (int i = 0; i < 500; ++i)
        loot += std::string(i ? "," : "") + R"({"type":"tokens","value":"1"})";
    chestEndpoints->SetOpen(FakeChestEndpoints::Opened(loot + "]"));
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ShowAndArm());
    EXPECT_EQ(TreasureChest::Items().size(), TreasureChest::kMaxLootLines);
}

TEST_F(TreasureChestTest, TheTapPlaysTheLootLineByLineAndTheChestClosesAndHides)
{
    qor::Controller::GetInstance()->SetSfxStatus(true);
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ShowAndArm());
    // A copy of the handles. The static list is emptied when the chest closes, and the copy then
    // shows that the lines themselves were destroyed.
    const auto items = TreasureChest::Items();
    ASSERT_EQ(items.size(), 2u);
    auto* banner = chest->treasureGainedItem.Get();

    // Either button opens the chest, and the press disarms both at once, before a frame has
    // passed, so a second tap has nothing to trigger. The screen reader's buttons give way to the
    // prize label in the same step.
    chest->openChestBtn->Press();
    EXPECT_EQ(chest->openBtn->onClick.ListenerCount(), 0);
    EXPECT_EQ(chest->openChestBtn->onClick.ListenerCount(), 0);
    EXPECT_FALSE(chest->accessibleOpenButton->Enabled());
    EXPECT_FALSE(chest->accessibleChestButton->Enabled());
    EXPECT_TRUE(chest->accessiblePrizeLabel->Enabled());

    Advance(0.02f); // the queued opening runs
    EXPECT_TRUE(Tracked("TreasureChest_Complete"));
    EXPECT_EQ(Stored().treasureChestSeen, Day(0));
    EXPECT_TRUE(ChestAnimator().GetBool("open"));
    EXPECT_FALSE(ChestAnimator().GetBool("rise"));

    // First line: the banner slides in, then the line.
    Advance(0.2f);
    // About 0.22 s after the tap the banner is between its parking place at 1600 and its goal at
    // 0, while the line hasn't left 1600.
    EXPECT_GT(banner->GetTransform().LocalPosition().x, 1);
    EXPECT_LT(banner->GetTransform().LocalPosition().x, 1599);
    EXPECT_EQ(banner->itemNameLabel->Text(), "TOKENS");
    EXPECT_NEAR(items[0]->rect->AnchoredPosition().x, 1600, 1);
    // At about 0.92 s both have arrived. No icon has set off yet, because a pause comes first.
    Advance(0.7f);
    EXPECT_NEAR(banner->GetTransform().LocalPosition().x, 0, 1);
    EXPECT_NEAR(items[0]->rect->AnchoredPosition().x, 0, 1);
    EXPECT_EQ(LiveIcons(), 0);
    // After the pause the icons fly out one after another; the first to land rolls the digits.
    Advance(0.35f);
    EXPECT_GT(LiveIcons(), 0);
    // Fewer than ten in the air at once, as they leave one after another. The digits wait for the
    // first landing, which comes during the next 0.4 s.
    EXPECT_LT(LiveIcons(), 10);
    EXPECT_FALSE(items[0]->AnimationStarted());
    Advance(0.4f);
    EXPECT_TRUE(items[0]->AnimationStarted());
    EXPECT_FALSE(items[1]->AnimationStarted());
    // The banner leaves; the second line comes.
    Advance(1.0f);
    EXPECT_EQ(LiveIcons(), 0);
    // The banner leaves to the left, past -1599, and for the second line it comes in from the
    // right again. UpdateContent puts it back there together with the new text.
    EXPECT_LT(banner->GetTransform().LocalPosition().x, -1599);
    EXPECT_NEAR(items[1]->rect->AnchoredPosition().x, 1600, 1);
    Advance(1.3f);
    EXPECT_EQ(banner->itemNameLabel->Text(), "GRAND PRIZE ENTRIES");
    EXPECT_NEAR(items[1]->rect->AnchoredPosition().x, 0, 1);
    Advance(1.0f);
    EXPECT_TRUE(items[1]->AnimationStarted());
    EXPECT_TRUE(chest->ChestOpening());

    // After the last line the chest closes; the end of its closing hides everything.
    Advance(2.5f);
    EXPECT_FALSE(chest->ChestOpening());
    // The controller returns from AnimationFinished to Idle only when "close" is off, so clearing
    // the flag readies the chest for another rise.
    EXPECT_FALSE(ChestAnimator().GetBool("close"));
    EXPECT_FALSE(chest->groupRoot->IsOn());
    EXPECT_FALSE(chest->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(chest->OpenButtonSequence().IsActive());
    EXPECT_TRUE(TreasureChest::Items().empty());
    EXPECT_FALSE(items[0]);
    // The gem landed and the icons and the banner played their sounds.
    EXPECT_EQ(qor::Controller::GetInstance()->SoundEffectSourceCount(), 4);
    // The overlay fades and so is still partly visible when the rest has been put away. It already
    // lets touches through during the fade.
    Advance(0.2f);
    EXPECT_EQ(OverlayAlpha(), 0);
}

TEST_F(TreasureChestTest, AChestOpenedTodayIsNotShownAgainUntilTomorrow)
{
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ShowAndArm());
    // Uses the other button than the test before, which covers both ways to open.
    chest->openBtn->Press();
    // The two default loot lines and the closing take about 7.5 s, so ten seconds leave the chest
    // hidden again.
    Advance(10);
    ASSERT_FALSE(chest->ChestOpening());

    // Even a ready mark does not bring today's chest back.
    Stored().treasureChestReady = true;
    chest->ShowChest();
    EXPECT_FALSE(chest->ChestOpening());
    EXPECT_EQ(OpenCalls(), 1u);

    // The seen mark holds yesterday's date after this and no longer blocks. A new check is still
    // needed to load the chest and make it ready.
    clock->SetUtcNow(clock->UtcNow().AddDays(1));
    ASSERT_TRUE(Check());
    chest->ShowChest();
    EXPECT_TRUE(chest->ChestOpening());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(OpenCalls(), 2u);
}

TEST_F(TreasureChestTest, OpeningRefreshesTheDailyPrize)
{
    MakeService<qor::DailyPrize>("Daily Prize");
    ASSERT_TRUE(qor::DailyPrize::IsInitialized);
    ASSERT_TRUE(Check());
    ASSERT_TRUE(ShowAndArm());
    ASSERT_TRUE(Settle());
    // Cleared once the showing has settled, so a prize status request found below must come from
    // the tap.
    fake.ClearRequests();
    chest->openBtn->Press();
    ASSERT_TRUE(Settle());
    const Calls calls = Requests();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("GET /v1/prize/status/"); }))
        << ::testing::PrintToString(calls);
}

TEST_F(TreasureChestTest, AReadyMarkFromAnEarlierRunWithoutThisRunsLoadShowsNothing)
{
    // The ready mark is stored and survives a restart, but the loaded bundles don't. Being offline
    // keeps this run's check from loading them, and ShowChest has to notice that.
    Stored().treasureChestReady = true;
    qor::Qor::IsConnected = false;
    ASSERT_TRUE(Check());
    chest->ShowChest();
    EXPECT_FALSE(chest->ChestOpening());
    EXPECT_EQ(OverlayAlpha(), 0);
    // The overlay's parts are made only once a chest loads.
    EXPECT_FALSE(chest->openBtn);
}

TEST_F(TreasureChestTest, AFailedOpenBuildsNothingAndTheTapPutsTheChestAway)
{
    struct Case
    {
        const char* what;
        std::string body;
        int code;
    };
    // One answer fails outright, one is well formed but says the chest is still closed, and one
    // can't be parsed. The screen treats them alike: no loot lines and no sequence.
    const Case cases[] = {
        {"server error", FakeAppServices::kServerErrorBody, 500},
        {"not opened", FakeChestEndpoints::Status("closed", "daily"), 200},
        {"unreadable", "{\"status\":", 200},
    };
    for (const Case& c : cases)
    {
        chestEndpoints->SetOpen(c.body, c.code);
        Stored().treasureChestSeen.clear();
        // Each round needs a new check, because the showing clears the ready mark even when the
        // open call fails.
        ASSERT_TRUE(Check()) << c.what;
        ASSERT_TRUE(ShowAndArm()) << c.what;
        EXPECT_FALSE(Stored().treasureChestReady) << c.what;
        EXPECT_TRUE(TreasureChest::Items().empty()) << c.what;
        EXPECT_FALSE(TreasureChest::ChestSequence().IsActive()) << c.what;

        // Without a loot sequence the tap has nothing to play and simply dismisses the chest.
        // "rise" is cleared so that the next round can raise it again.
        chest->openBtn->Press();
        Advance(0.02f);
        EXPECT_FALSE(chest->ChestOpening()) << c.what;
        EXPECT_FALSE(chest->canvasGroup->BlocksRaycasts()) << c.what;
        EXPECT_FALSE(ChestAnimator().GetBool("rise")) << c.what;
        EXPECT_FALSE(Tracked("TreasureChest_Complete")) << c.what;
        Advance(0.2f);
        EXPECT_EQ(OverlayAlpha(), 0) << c.what;
        // Not seen: a later check may offer the chest again.
        EXPECT_EQ(Stored().treasureChestSeen, "") << c.what;
    }
}

TEST_F(TreasureChestTest, ATapBeforeTheOpenAnswerWaitsForIt)
{
    // Slows the server's answers so that the chest finishes rising while the open call is still
    // running, which the assertion before the tap confirms.
    fake.answerDelayMs = 300;
    ASSERT_TRUE(Check());
    chest->ShowChest();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([this] { return ChestAnimator().IsInState("ChestReadyForOpen"); }));
    ASSERT_TRUE(chest->OpenCallRunning());
    // The tap comes before there is any loot. It is kept, not dropped: once the answer has built
    // the two lines, the sequence starts without a second press.
    chest->openBtn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([] { return Tracked("TreasureChest_Complete"); }));
    EXPECT_EQ(TreasureChest::Items().size(), 2u);
    EXPECT_TRUE(TreasureChest::ChestSequence().IsPlaying());
    fake.answerDelayMs = 0;
}

TEST_F(TreasureChestTest, TheNavigationBarsDropdownStepChecksAndShowsTheChest)
{
    // The configuration switch is looked at before the status check, so no request is made at all.
    qor::Uninav::ConfigResponse->app_params->skip_daily_treasure_chest = true;
    ASSERT_TRUE(Run(qor::Uninav::ShowTreasureChest()));
    EXPECT_EQ(StatusCalls(), 0u);
    EXPECT_FALSE(chest->ChestOpening());

    qor::Uninav::ConfigResponse->app_params->skip_daily_treasure_chest = false;
    // This one step covers both the check and the showing. It ends while the open call may still
    // be on its way, hence the Settle before that call is counted.
    ASSERT_TRUE(Run(qor::Uninav::ShowTreasureChest()));
    EXPECT_EQ(StatusCalls(), 1u);
    EXPECT_TRUE(chest->ChestOpening());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(OpenCalls(), 1u);
}

TEST_F(TreasureChestTest, ASecondChestScreenDestroysItself)
{
    // The second screen has to go without taking the first one's static state along: Instance
    // still points to the first, and IsInitialized stays true after the newcomer is destroyed.
    engine::Object* other = engine::Object::Create<engine::ui::RectTransform>("Treasure Chest 2");
    qor::TreasureChestScreen::Build(*other);
    Frames(1);
    EXPECT_EQ(TreasureChest::Instance, chest);
    EXPECT_TRUE(TreasureChest::IsInitialized);
}

TEST(TreasureChestPrizeLabel, NamesTheFirstTokensAndEntries)
{
    using Prize = qor::Responses::TreasureChestResponse::Prize;
    const auto prize = [](const char* type, const char* value) {
        Prize p;
        p.type = type;
        p.value = value;
        return p;
    };
    // Tokens are named before entries whatever the order of the list, and amounts aren't added up:
    // the first tokens prize gives 20, not 27.
    EXPECT_EQ(TreasureChest::PrizeLabelText({prize("entries", "5"), prize("tokens", "20"), prize("tokens", "7")}),
              "You won 20 tokens and 5 entries.");
    EXPECT_EQ(TreasureChest::PrizeLabelText({prize("tokens", "20")}), "You won 20 tokens.");
    // With neither tokens nor entries among the prizes, the sentence falls back to a general
    // wording, so the label is never left empty in this case.
    EXPECT_EQ(TreasureChest::PrizeLabelText({prize("zentorias", "2")}), "You won a treasure chest.");
}

} // namespace
