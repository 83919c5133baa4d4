/*
 * Drives the screens that follow a game one at a time and checks what they claim, store and queue.
 * A test builds a bare screen with Screen<T>, fills the static game data or the HTTP answer the
 * screen will read, and steps the runtime so that starts and requests can run. Where queueing
 * matters, a QueueProbe plays the queue's owner: it hands the screen its callbacks, then records
 * pushes and counts ends. The static data has to be in place before the call that reads it,
 * because the expectations follow straight from those values.
 */
#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/sequences/BaseAnimationSequence.h"
#include "game/sequences/CollectTokens.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/RegComplete.h"
#include "game/sequences/RewardedAd.h"
#include "game/sequences/TokenCap.h"
#include "game/sequences/Zentoria.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/sequences/ZentoriaPrompt.h"

#include "framework/account/UserFlow.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"
#include "framework/records/UserStatusResponse.h"

#include "engine/culture/Culture.h"
#include "engine/ui/CanvasGroup.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace
{

using AnimationSequences::BaseAnimationSequence;
using PersistentData::GameEndInfo;

class EndScreens : public GameSceneFixture
{
protected:
    // The bodies the game client sent with PUT "/v1/game/reward", in order.
    std::vector<std::string> RewardBodies() const
    {
        std::vector<std::string> bodies;
        // The URL is matched by substring, so host and query do not matter. A PUT without a body
        // still adds an empty string, which keeps the number of entries equal to the number of
        // claims sent.
        for (const auto& request : http.sent)
            if (request.method == engine::HttpRequest::Method::Put &&
                request.url.find("/v1/game/reward") != std::string::npos)
                bodies.push_back(request.body.value_or(std::string()));
        return bodies;
    }

    // Builds the screen without its scene widgets. The canvas group is assigned by hand before the
    // runtime steps, so it is there when the screen starts; a test adds whatever further parts its
    // path through the screen needs.
    template <class T> T* Screen(const std::string& name)
    {
        auto* object = Ui(name);
        auto* screen = object->AddComponent<T>();
        screen->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        return screen;
    }
};

TEST_F(EndScreens, ShortScreensScaleTheirContent)
{
    // The expected scale is the height divided by 2847, capped at 1: 1423.5 / 2847 gives 0.5,
    // while 3000 would give about 1.05 and stays at 1. Content shrinks on a short screen but does
    // not grow on a tall one.
    const struct
    {
        float height;
        float scale;
    } cases[] = {{1423.5f, 0.5f}, {2847.0f, 1.0f}, {3000.0f, 1.0f}};
    for (const auto& c : cases)
    {
        auto* screen = Screen<AnimationSequences::LevelComplete>("Screen");
        Rect(&screen->GetObject()).SetSizeDelta({1000, c.height});
        auto* content = &Rect(Ui("Content", &screen->GetObject()));
        // Has to be set before the step below, since the scale is applied during that step.
        screen->scalableContentRect = content;
        RT().Step(0.016f);
        EXPECT_FLOAT_EQ(content->LocalScale().x, c.scale) << c.height;
        EXPECT_FALSE(screen->IsShowing()); // hidden once started
        screen->GetObject().Destroy();
    }
}

TEST_F(EndScreens, RewardClaimSendsTheTokenAndReadsTheAnswer)
{
    http.answerText = R"({"tokens":10,"previous_balance":90,"tokens_earned":10,"tokens_awarded":10,"max_tokens":true})";
    // The real lobby shows each reload by the level it takes to preload.
    Controller::LobbyController* lobby = AddLobby();
    // Set before the claim, because the lobby takes the level that is current at the moment it
    // reloads.
    PersistentData::LevelInfo::CurrentLevel = 7;

    auto* screen = Screen<AnimationSequences::LevelComplete>("Screen");
    std::vector<bool> answers;
    Responses::GameRewardResponse last;
    // A null response stands for a claim without a usable answer. The vector records one entry per
    // call, so comparing it whole catches a missing callback as well as a repeated one. The
    // response is copied out, so nothing depends on the pointer after the call.
    auto onReward = [&](const Responses::GameRewardResponse* r) {
        answers.push_back(r != nullptr);
        if (r)
            last = *r;
    };
    // The last argument asks for the lobby reload; the preload level checked below shows that it
    // happened.
    screen->StartTask(screen->GameReward("tok-1", onReward, true));
    RT().RunFrames(4, 0.016f); // the access step and the answer take a frame each
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(RewardBodies(), std::vector<std::string>{R"({"reward":"tok-1"})"});
    EXPECT_EQ(last.previous_balance, 90);
    EXPECT_TRUE(last.max_tokens);
    EXPECT_EQ(lobby->PreloadLevel(), 7);
    PersistentData::LevelInfo::CurrentLevel = 8; // a further reload would preload 8

    // Empty body, a body that is no reward answer, no client at all: null exactly once each, and
    // the lobby reloads only when asked.
    for (const char* body : {"", "[1,2]"})
    {
        // The first body has nothing to parse; the second is well-formed JSON but an array, where
        // a reward answer is an object.
        http.answerText = body;
        answers.clear();
        screen->StartTask(screen->GameReward("tok-2", onReward, false));
        RT().RunFrames(4, 0.016f); // the access step and the answer take a frame each
        EXPECT_EQ(answers, std::vector<bool>{false}) << body;
    }
    http.answerFails = true;
    answers.clear();
    screen->StartTask(screen->GameReward("tok-3", onReward, false));
    RT().RunFrames(4, 0.016f); // the access step and the answer take a frame each
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Still 7 although the current level is now 8, so none of the three claims made with false
    // reloaded the lobby.
    EXPECT_EQ(lobby->PreloadLevel(), 7);
}

TEST_F(EndScreens, RewardedOfferPaysAndQueuesTheTokenCollect)
{
    http.answerText = R"({"previous_balance":40,"tokens_awarded":25,"tokens_earned":25})";
    GameEndInfo::VideoRewardToken = "video";
    auto* rewarded = Screen<AnimationSequences::RewardedAd>("Rewarded");
    auto* collect = Screen<AnimationSequences::CollectTokens>("Collect");
    rewarded->collectTokens = collect;
    // No claim is under way yet. These frames let both screens start, and since starting hides a
    // screen, that must be over before the probe shows one.
    RT().RunFrames(4, 0.016f); // the access step and the answer take a frame each

    QueueProbe probe;
    probe.Start(*rewarded);
    rewarded->AdComplete(); // the ad manager reports a finished ad
    RT().RunFrames(4, 0.016f); // the access step and the answer take a frame each
    // The balance stored is the one before the award, 40 and not 40 + 25 = 65; the 25 tokens are
    // kept apart in TokensAwarded.
    EXPECT_EQ(GameEndInfo::TokensBalance, 40);
    EXPECT_EQ(GameEndInfo::TokensAwarded, 25);
    EXPECT_EQ(probe.queue, (std::deque<BaseAnimationSequence*>{collect}));
    EXPECT_EQ(probe.ends, 1);

    probe.Start(*rewarded);
    // A failed ad ends the screen at once, without a frame in between. The probe keeps its queue
    // and count across starts, so the single entry is still the collect screen of the first run.
    rewarded->AdFailed();
    EXPECT_EQ(probe.ends, 2);
    EXPECT_EQ(probe.queue.size(), 1u);
}

TEST_F(EndScreens, AScreenWithoutAQueueOwnerIgnoresPushes)
{
    auto* screen = Screen<AnimationSequences::LevelComplete>("Screen");
    // With no callbacks handed over yet, these three calls must neither crash nor leave anything
    // behind.
    screen->AddToAnimation(screen);
    screen->RemoveFromAnimation(screen);
    screen->EndSequence();
    EXPECT_FALSE(screen->IsShowing());
    // Nothing was kept for a later owner; once one hands its callbacks, pushes reach it.
    QueueProbe probe;
    probe.Start(*screen);
    EXPECT_TRUE(probe.queue.empty());
    EXPECT_EQ(probe.ends, 0);
    screen->AddToAnimation(screen);
    EXPECT_EQ(probe.queue, (std::deque<BaseAnimationSequence*>{screen}));
}

TEST_F(EndScreens, SpeedRoundInterstitialPlan)
{
    // Builds the plan that applies from a given day on; each triple is first game count, last game
    // count and ads to play.
    auto plan = [](int day, std::vector<std::array<int, 3>> ranges) {
        Responses::SpeedRoundAdRange r;
        r.day = day;
        for (const auto& a : ranges)
        {
            Responses::AdsToPlay e;
            e.rangeStart = a[0];
            e.rangeEnd = a[1];
            e.interstitialAdsToPlay = a[2];
            r.ranges.push_back(e);
        }
        return r;
    };
    GameEndInfo::SpeedRoundAdRanges = {plan(0, {{0, 10, 1}}), plan(3, {{0, 2, 2}, {3, 9, 3}}), plan(7, {{0, 99, 4}})};
    GameEndInfo::GamesPlayed = 5;
    auto status = std::make_shared<qor::Responses::UserStatusResponse>();
    qor::UserFlow::UserStatusResponse = status;
    // A reference into the status that UserFlow holds, so assigning to it in the loop changes what
    // the code under test reads.
    int& day = status->days_since_first_activity;
    // The plan with the highest day not above the user's day applies, then the range holding the 5
    // games played. Day 5 takes plan 3, where 5 lies in 3 to 9, giving 3 ads; day 1 falls back to
    // plan 0 and gives 1. Days 3 and 7 show that the start day itself counts. Day -1 gives the 4
    // ads of the last plan, not those of the first.
    const struct
    {
        int day;
        int ads;
    } cases[] = {{5, 3}, {1, 1}, {3, 3}, {7, 4}, {-1, 4}};
    for (const auto& c : cases)
    {
        day = c.day;
        EXPECT_EQ(AnimationSequences::InterstitialAd::GetSpeedRoundInterstitialAdsToPlay(), c.ads) << c.day;
    }

    // Falling back to the day 3 plan gives 0, as its only range ends at 2 games; the day 7 plan
    // would have given 4.
    GameEndInfo::SpeedRoundAdRanges = {plan(3, {{0, 2, 2}}), plan(7, {{0, 99, 4}})};
    day = 1; // nothing below: the first entry, whose ranges miss 5 games
    EXPECT_EQ(AnimationSequences::InterstitialAd::GetSpeedRoundInterstitialAdsToPlay(), 0);
    GameEndInfo::SpeedRoundAdRanges.clear();
    EXPECT_EQ(AnimationSequences::InterstitialAd::GetSpeedRoundInterstitialAdsToPlay(), 0);
}

TEST_F(EndScreens, TopPrizeDeclineStoresTheComeBackDay)
{
    GameEndInfo::ZentoriaDeclineTimeout = 2;
    GameEndInfo::ZentoriaRules = "https://example.test/rules";
    auto* offer = Screen<AnimationSequences::Zentoria>("Offer");
    auto* entries = Screen<AnimationSequences::ZentoriaEntries>("Entries");
    auto* prompt = Screen<AnimationSequences::ZentoriaPrompt>("Prompt");
    offer->zentoriaEntries = entries;
    offer->zentoriaPrompt = prompt;
    RT().Step(0.016f);

    offer->InitData();
    EXPECT_EQ(offer->RulesUrl(), "https://example.test/rules");

    QueueProbe probe;
    probe.Start(*offer);
    offer->Decline();
    // The date is stored as text, so the expectation uses the same culture and short date format.
    // With a timeout of 2, declining on the 10th stores the 12th.
    const auto expected =
        engine::Culture::Current().Format(engine::DateTime::Today() + engine::TimeSpan::FromDays(2), "d");
    EXPECT_EQ(Utils::DataManager::GetPersistentData().zentoriaOfferDate, expected);
    EXPECT_EQ(probe.ends, 1);

    // Below full registration, accept hands over to the registration prompt.
    probe.Start(*offer);
    offer->ShowRegPrompt();
    EXPECT_EQ(probe.queue, (std::deque<BaseAnimationSequence*>{prompt}));
    EXPECT_EQ(probe.ends, 2);
}

TEST_F(EndScreens, TokenCapQueuesRegistrationCompleteOnceUserAndLobbyReloaded)
{
    auto* cap = Screen<AnimationSequences::TokenCap>("Cap");
    auto* reg = Screen<AnimationSequences::RegComplete>("Reg");
    cap->regComplete = reg;
    RT().Step(0.016f);

    QueueProbe probe;
    probe.Start(*cap);
    // Stored as soon as the screen starts, before either event below arrives.
    EXPECT_EQ(Utils::DataManager::GetPersistentData().maxTokenShownDate,
              AnimationSequences::BaseAnimationSequence::TodayShortDate());

    qor::Objects::QorUser user;
    user.RegLevel = qor::Qor::UserRegLevels::MINI_REG_PLUS;
    // The service gets the user before the event fires, so both sources agree on the registration
    // level whichever one the screen reads.
    qor::QorUserService::User = std::make_shared<qor::Objects::QorUser>(user);
    qor::Qor::UserLoadedEvent.Invoke(user);
    EXPECT_EQ(probe.ends, 0); // waits for the lobby too
    Controller::LobbyController::LobbyInitialized.Invoke();
    EXPECT_EQ(probe.queue, (std::deque<BaseAnimationSequence*>{reg}));
    EXPECT_EQ(probe.ends, 1);
    // The event is static and outlives the screen, so the handler must be gone once the screen has
    // ended.
    EXPECT_TRUE(Controller::LobbyController::LobbyInitialized.Empty());
}

} // namespace
