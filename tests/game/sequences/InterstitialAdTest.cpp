#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/sequences/InterstitialAd.h"

#include "framework/core/Qor.h"

#include "engine/time/TimeSpan.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace
{

using AnimationSequences::InterstitialAd;
using PersistentData::GameEndInfo;

class InterstitialAdTest : public GameSceneFixture
{
};

// Placements count the day's ads of each location and type, the current ad included, and start
// again at 1 the next day.
TEST_F(InterstitialAdTest, PlacementsCountTheDaysAdsPerLocation)
{
    std::vector<std::string> placements;
    for (int i = 0; i < 3; ++i)
        placements.push_back(InterstitialAd::NextPlacement("SpeedRound", "Interstitial"));
    placements.push_back(InterstitialAd::NextPlacement("LevelGame", "Interstitial"));
    EXPECT_EQ(placements,
              (std::vector<std::string>{"SpeedRound_Interstitial_1", "SpeedRound_Interstitial_2",
                                        "SpeedRound_Interstitial_3", "LevelGame_Interstitial_1"}));
    _clock->Advance(engine::TimeSpan::FromDays(1));
    EXPECT_EQ(InterstitialAd::NextPlacement("SpeedRound", "Interstitial"), "SpeedRound_Interstitial_1");
}

// After a level the step asks for one ad; without a loaded ad the ad manager reports a failure at
// once, which ends the step like a shown ad would, exactly once, with both outcomes unhooked.
TEST_F(InterstitialAdTest, ALevelStepEndsOnTheAdOutcomeOnce)
{
    auto* object = Ui("Interstitial Ad");
    auto* step = object->AddComponent<InterstitialAd>();
    step->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
    RT().Step(0.016f);
    GameEndInfo::Type = GameEndInfo::GameType::Level;
    for (int showing = 1; showing <= 2; ++showing)
    {
        QueueProbe probe;
        probe.Start(*step);
        EXPECT_EQ(probe.ends, 1) << showing;
        EXPECT_FALSE(step->IsShowing());
        EXPECT_FALSE(qor::Qor::AdCompleteEvent);
        EXPECT_FALSE(qor::Qor::AdFailedEvent);
        RT().RunFrames(3);
        EXPECT_EQ(probe.ends, 1) << showing;
    }
    EXPECT_EQ(InterstitialAd::NextPlacement("LevelGame", "Interstitial"), "LevelGame_Interstitial_3");
}

} // namespace
