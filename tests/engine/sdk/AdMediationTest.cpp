/*
 * Drives the in-process ad mediation through initialising, loading and showing, and compares the
 * callbacks it fires with expected lines. A request is recorded as a call and left open; its
 * answer comes when the test calls the matching Complete method or, with auto completion on, at
 * the next main-thread drain. An ad goes from Loading to ready, then to Showing and back to Idle,
 * tracked by format and unit together. Services::Reset drops the recorded calls and the answers
 * still queued.
 */
#include "SdkFixture.h"

#include "engine/core/Log.h"
#include "engine/sdk/LocalAdMediation.h"

using namespace engine::sdk;
using Format = IAdMediation::Format;

namespace
{
class AdMediationTest : public SdkFixture
{
protected:
    // Subscribes to every callback of both formats and writes one line per callback.
    void Watch()
    {
        for (const Format format : {Format::Interstitial, Format::Rewarded})
        {
            // Copied into each handler, because f ends with this pass of the loop. The handlers
            // also hold this, so they must not fire once the fixture is gone. They share one list,
            // so comparing seen checks the order across different callbacks as well as their
            // contents.
            const std::string f = IAdMediation::FormatName(format);
            auto& events = ads.Events(format);
            events.loaded.Add([this, f](const std::string& unit, const AdInfo&)
                              { seen.push_back(f + " loaded " + unit); });
            events.loadFailed.Add(
                [this, f](const std::string& unit, const AdError& e) {
                    seen.push_back(f + " loadFailed " + unit + " " + std::to_string(e.code) + " " +
                                   e.message);
                });
            events.displayed.Add([this, f](const std::string& unit, const AdInfo& info)
                                 { seen.push_back(f + " displayed " + unit + " @" + info.placement); });
            events.displayFailed.Add([this, f](const std::string& unit, const AdError& e, const AdInfo&)
                                     { seen.push_back(f + " displayFailed " + unit + " " + e.message); });
            events.hidden.Add([this, f](const std::string& unit, const AdInfo&)
                              { seen.push_back(f + " hidden " + unit); });
            // ValueText gives the short form "0.5", where std::to_string would give "0.500000".
            events.revenuePaid.Add(
                [this, f](const std::string& unit, const AdInfo& info)
                { seen.push_back(f + " revenue " + unit + " " + ValueText(Value{info.revenue})); });
            events.rewardReceived.Add(
                [this, f](const std::string& unit, const AdReward& reward, const AdInfo&) {
                    seen.push_back(f + " reward " + unit + " " + reward.label + " " +
                                   std::to_string(reward.amount));
                });
        }
    }

    // The same object that Services::AdMediation() returns, so calls made through the interface
    // can be inspected here.
    LocalAdMediation& ads = LocalAdMediation::Instance();
    std::vector<std::string> seen;
};
} // namespace

TEST_F(AdMediationTest, ServicesReachTheStandIn)
{
    EXPECT_EQ(&Services::AdMediation(), static_cast<IAdMediation*>(&ads));
}

TEST_F(AdMediationTest, StartRecordsCallsInOrderAndInitialisesWhenCompleted)
{
    int initialisedCount = 0;
    ads.initialized.Add([&](const MediationConfiguration&) { ++initialisedCount; });

    IAdMediation& sdk = Services::AdMediation();
    sdk.SetSdkKey("key-1");
    sdk.SetUserId("GUEST_device");
    sdk.SetExtraParameter("extra_key", "true");
    sdk.SetTargeting(AdTargeting{1990, "F", "", {"words", "puzzle"}, {}});
    sdk.SetDoNotSell(true);
    sdk.Initialize();

    // Empty fields keep their place in the recorded text, and the keywords are joined with a bar.
    // The Initialize line carries the key, so the key has to be set before it.
    EXPECT_EQ(ads.Calls().Lines(), (std::vector<std::string>{"SetSdkKey(key-1)", "SetUserId(GUEST_device)",
                                                             "SetExtraParameter(extra_key, true)",
                                                             "SetTargeting(1990, F, , words|puzzle, )",
                                                             "SetDoNotSell(true)", "Initialize(key-1)"}));
    // Initialize only leaves a request pending. CompleteInitialization fires the callback and
    // returns true once; the second call returns false, and the count stays at 1.
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_TRUE(ads.CompleteInitialization());
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(initialisedCount, 1);
    EXPECT_FALSE(ads.CompleteInitialization()); // nothing pending any more
    EXPECT_TRUE(ads.DoNotSell());
    EXPECT_EQ(ads.Targeting().keywords.size(), 2u);
}

TEST_F(AdMediationTest, ScriptedLoadOutcomesApplyInOrderThenLoadsSucceed)
{
    Watch();
    // One scripted failure covers one load. It falls to i-1, which is first both to be requested
    // and to be completed; with the script used up, i-2 succeeds.
    ads.FailNextLoad(204, "No fill");
    ads.Load(Format::Interstitial, "i-1");
    ads.Load(Format::Interstitial, "i-2");
    EXPECT_EQ(ads.State(Format::Interstitial, "i-1"), LocalAdMediation::AdState::Loading);

    EXPECT_TRUE(ads.CompleteLoad(Format::Interstitial, "i-1"));
    EXPECT_TRUE(ads.CompleteLoad(Format::Interstitial, "i-2"));
    EXPECT_FALSE(ads.CompleteLoad(Format::Interstitial, "i-2")); // not loading any more
    EXPECT_FALSE(ads.CompleteLoad(Format::Rewarded, "never"));

    // Just two lines: the completions that returned false fired no callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial loadFailed i-1 204 No fill",
                                              "Interstitial loaded i-2"}));
    EXPECT_FALSE(ads.IsReady(Format::Interstitial, "i-1"));
    EXPECT_TRUE(ads.IsReady(Format::Interstitial, "i-2"));
    EXPECT_FALSE(ads.IsReady(Format::Rewarded, "i-2")); // formats are separate
}

TEST_F(AdMediationTest, ShowingAReadyRewardedAdPlaysTheWholeSequence)
{
    Watch();
    ads.SetReward(AdReward{"hint", 2});
    ads.SetRevenue(0.5);
    ads.Load(Format::Rewarded, "r-1");
    ads.CompleteLoad(Format::Rewarded, "r-1");
    // Drops the "loaded" line, so that the comparison below covers the showing alone.
    seen.clear();

    ads.Show(Format::Rewarded, "r-1", "Level_End");
    EXPECT_EQ(ads.State(Format::Rewarded, "r-1"), LocalAdMediation::AdState::Showing);
    EXPECT_TRUE(seen.empty()); // nothing happens until the ad plays
    EXPECT_TRUE(ads.CompleteShow(Format::Rewarded, "r-1"));

    // Revenue and reward come after displayed and before hidden, so a hidden handler can rely on
    // the reward having been given.
    EXPECT_EQ(seen, (std::vector<std::string>{"Rewarded displayed r-1 @Level_End", "Rewarded revenue r-1 0.5",
                                              "Rewarded reward r-1 hint 2", "Rewarded hidden r-1"}));
    EXPECT_EQ(ads.State(Format::Rewarded, "r-1"), LocalAdMediation::AdState::Idle);
    EXPECT_EQ(ads.Calls().Last("Show")->Text(), "Show(Rewarded, r-1, Level_End)");
    EXPECT_FALSE(ads.CompleteShow(Format::Rewarded, "r-1"));
}

TEST_F(AdMediationTest, ShowingAnAdThatIsNotReadyFailsToDisplay)
{
    Watch();
    ads.Show(Format::Interstitial, "i-9", "");
    ads.CompleteShow(Format::Interstitial, "i-9");
    // An ad that was never loaded gives this one callback, with no displayed or hidden around it;
    // code that waits for hidden alone would wait in vain.
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial displayFailed i-9 Ad not ready"}));
}

TEST_F(AdMediationTest, ReloadStartedWhileTheAdIsOnScreenSurvivesItsHiding)
{
    // The ad manager tops its cache up from the displayed callback; the hidden callback that follows
    // must not cancel that load.
    ads.interstitial.displayed.Add([&](const std::string& unit, const AdInfo&)
                                   { ads.Load(Format::Interstitial, unit); });
    ads.Load(Format::Interstitial, "i-1");
    ads.CompleteLoad(Format::Interstitial, "i-1");
    ads.Show(Format::Interstitial, "i-1", "p");
    ads.CompleteShow(Format::Interstitial, "i-1");
    // CompleteShow ran the displayed handler, whose Load moved the unit to Loading, and then hid
    // the ad. Hiding normally ends in Idle, so it must leave the state alone when a new load has
    // begun in between.
    EXPECT_EQ(ads.State(Format::Interstitial, "i-1"), LocalAdMediation::AdState::Loading);
    EXPECT_TRUE(ads.CompleteLoad(Format::Interstitial, "i-1"));
    EXPECT_TRUE(ads.IsReady(Format::Interstitial, "i-1"));
}

TEST_F(AdMediationTest, AutoCompletionAnswersOnTheNextDrain)
{
    Watch();
    ads.SetAutoComplete(true);
    ads.SetSdkKey("key");
    ads.Initialize();
    // A load is accepted before initialisation has finished. Both answers wait in the queue, and
    // the single drain below delivers them.
    ads.Load(Format::Interstitial, "i-1");
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_TRUE(seen.empty());

    engine::MainThread::Drain();
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_EQ(seen, (std::vector<std::string>{"Interstitial loaded i-1"}));

    ads.Show(Format::Interstitial, "i-1", "Game");
    engine::MainThread::Drain();
    EXPECT_EQ(seen.back(), "Interstitial hidden i-1");
    EXPECT_EQ(seen.size(), 4u); // loaded, displayed, revenue, hidden
}

TEST_F(AdMediationTest, RestoringDropsAnswersStillQueued)
{
    ads.SetAutoComplete(true);
    ads.Load(Format::Interstitial, "i-1");
    Services::Reset();
    int loaded = 0;
    // Added after the reset, so a count of 0 means that the queued answer was dropped, not that
    // the reset removed this handler.
    ads.interstitial.loaded.Add([&](const std::string&, const AdInfo&) { ++loaded; });
    engine::MainThread::Drain();
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(ads.Calls().Empty());
}

TEST_F(AdMediationTest, ExtrasClickAndNetworksAreReported)
{
    std::string clicked;
    ads.rewarded.clicked.Add([&](const std::string& unit, const AdInfo& info)
                             { clicked = unit + "/" + info.networkName; });
    ads.SetLocalExtraParameter(Format::Rewarded, "r-1", "bid", "a=1");
    // A second value for the same key replaces the first. The key includes the format, which is
    // why the interstitial with the same unit name has none.
    ads.SetLocalExtraParameter(Format::Rewarded, "r-1", "bid", "a=2");
    ads.FireClicked(Format::Rewarded, "r-1");
    EXPECT_EQ(ads.LocalExtraParameter(Format::Rewarded, "r-1", "bid"), "a=2");
    EXPECT_EQ(ads.LocalExtraParameter(Format::Interstitial, "r-1", "bid"), "");
    EXPECT_EQ(clicked, "r-1/LocalNetwork");
    ASSERT_FALSE(ads.AvailableNetworks().empty());
    ads.ShowMediationDebugger();
    EXPECT_TRUE(ads.Calls().Contains("ShowMediationDebugger"));
}

TEST_F(AdMediationTest, CallsAreWrittenToTheEngineLog)
{
    // Has to exist before the call whose log line it is to catch.
    engine::LogCapture capture;
    ads.Load(Format::Rewarded, "r-7");
    EXPECT_TRUE(capture.Contains("[AdMediation] Load(Rewarded, r-7)"));
}
