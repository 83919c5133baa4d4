/*
 * Checks the daily reward streak from the visit count to the closing of its panel. A test puts the
 * reward values and the visit count into shared static state, then shows the streak, which builds
 * its tiles from them. Some tests call the streak directly and read the tiles; others open it
 * through the prize panel and step time to follow the animation, the close and the finished event.
 * Both inputs must be in place before the streak is shown.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/dailyprize/DailyRewardsController.h"
#include "framework/dailyprize/MaxRewardContainer.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include <set>

namespace
{

using Streak = qor::DailyRewardsController;
using Tile = qor::DailyRewardsContainer;

class StreakTest : public DailyPrizeFixture
{
protected:
    void SetUp() override
    {
        DailyPrizeFixture::SetUp();
        // Six values, one for each day of a cycle; the last, 50, is also the largest.
        Values({5, 10, 15, 20, 25, 50});
        BuildScreen();
        engine::Object* object = Node("Streak", &prize->GetObject());
        streak = object->AddComponent<Streak>();
        streak->canvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        streak->blockerCanvasGroup = Node("Blocker", object)->AddComponent<engine::ui::CanvasGroup>();
        streak->rewardsPanel = &Node("Rewards", object)->GetTransform();
        streak->transitionPanel = &Node("Transition", object)->GetTransform();
        streak->maxEntriesPopupController = maxPopup;
        streak->container = engine::Template<Tile>::WithTransform<engine::ui::RectTransform>(
            "Tile",
            [](engine::Object& root)
            {
                auto* tile = root.AddComponent<Tile>();
                tile->standardReward = Node("Standard", &root);
                tile->dayLabel = Text("Day", &root);
                tile->entriesLabel = Text("Entries", &root);
                tile->checkmarkTransform = &Node("Check", &root)->GetTransform();
                // A cycle has six tiles, so six badges are the fewest that let all of them show a
                // different one.
                for (int i = 0; i < 6; ++i)
                {
                    engine::Object* badge = Node("Badge", &root);
                    badge->AddComponent<qor::MaxRewardContainer>()->entriesValueFg = Text("Value", badge);
                    tile->maxRewardsList.emplace_back(badge);
                }
            });
        // Panels opened through the prize screen reach the streak by this pointer.
        prize->dailyRewardsController = streak;
        Frames(1);
    }

    static void Values(std::vector<std::int32_t> values)
    {
        // The whole configuration is replaced, not just the values, so parameters set earlier do
        // not survive a second call.
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = "dailyprize";
        config->app_params.emplace();
        config->app_params->dailyRewardsValues = std::move(values);
        qor::Uninav::ConfigResponse = config;
    }
    static void Consecutive(int c)
    {
        qor::Responses::GetDailyRewardResponse response;
        response.visits = qor::Responses::GetDailyRewardResponse::Visits{c};
        qor::WelcomeEntriesPopupController::DailyRewardResponse = response;
    }
    std::vector<std::string> Days() const
    {
        std::vector<std::string> days;
        for (const auto& tile : streak->Rewards())
            days.push_back(tile->dayLabel->Text());
        return days;
    }
    std::vector<bool> Collected() const
    {
        std::vector<bool> marked;
        // A checkmark counts when it is at full size, so one that is hidden or still growing reads
        // as not collected.
        for (const auto& tile : streak->Rewards())
            marked.push_back(tile->checkmarkTransform->LocalScale().x == 1.0f);
        return marked;
    }
    static int ActiveBadge(const Tile& tile)
    {
        // Gives the first active badge, or -1 when the tile shows none.
        for (int i = 0; i < tile.GetMaxRewardsCount(); ++i)
            if (tile.maxRewardsList[static_cast<std::size_t>(i)]->ActiveSelf())
                return i;
        return -1;
    }

    Streak* streak = nullptr;
};

TEST_F(StreakTest, TheVisitCountPicksTheCycleAndItsTransition)
{
    const struct
    {
        int c, start;
        bool transition;
    } cases[] = {{1, 1, false}, {6, 1, false}, {7, 1, true}, {8, 7, false}, {12, 7, false}, {13, 7, true}, {0, 1, false}, {-3, 1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.c);
        const Streak::Layout layout = Streak::LayoutFor(c.c);
        EXPECT_EQ(layout.start, c.start);
        EXPECT_EQ(layout.transition, c.transition);
    }
}

TEST_F(StreakTest, TheTilesShowTheCycleWithTheCollectedDaysMarked)
{
    Consecutive(6);
    streak->ShowUi();
    EXPECT_EQ(Days(), (std::vector<std::string>{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6"}));
    // Today's tile starts unmarked, because its checkmark belongs to the animation that follows.
    EXPECT_EQ(Collected(), (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(streak->RewardedAmount(), 50);

    // Day 7 opens a new cycle: the transition panel's six tiles come first, then the finished cycle.
    Consecutive(7);
    streak->ShowUi();
    ASSERT_EQ(streak->Rewards().size(), 12u);
    EXPECT_EQ(streak->Rewards()[0]->dayLabel->Text(), "Day 7");
    EXPECT_EQ(streak->Rewards()[0]->GetObject().Parent(), &streak->transitionPanel->GetObject());
    EXPECT_EQ(streak->Rewards()[11]->dayLabel->Text(), "Day 6");
    // Of the new cycle not even day 7 is marked yet, while the finished cycle, day 6 included, is
    // marked throughout.
    EXPECT_EQ(Collected(), (std::vector<bool>{false, false, false, false, false, false, true, true, true, true, true, true}));
}

TEST_F(StreakTest, MaximumTilesEachGetTheirOwnBadgeAndTicketsFollowTheValue)
{
    // Visit 8 shows days 7 to 12, which lie past the six configured values, and all of them pay
    // the maximum of 50.
    Consecutive(8);
    streak->ShowUi();
    std::set<int> badges;
    for (const auto& tile : streak->Rewards())
    {
        // The escaped bytes are the multiplication sign in UTF-8.
        EXPECT_EQ(tile->entriesLabel->Text(), "<size=+10>\xC3\x97</size>50");
        badges.insert(ActiveBadge(*tile));
    }
    // Six different results from six tiles mean that no badge is shared; the next check rules out
    // a tile without one being counted among them.
    EXPECT_EQ(badges.size(), 6u);
    EXPECT_EQ(badges.count(-1), 0u);

    using T = Tile::Ticket;
    // Both limits belong to the lower band: up to 60 is one ticket, up to 160 is two. The bands
    // win over the maximum, so 160 of 160 still shows two tickets, while 200 of 200 shows none.
    EXPECT_EQ(Tile::TicketFor(60, 200), T::One);
    EXPECT_EQ(Tile::TicketFor(61, 200), T::Two);
    EXPECT_EQ(Tile::TicketFor(160, 160), T::Two);
    EXPECT_EQ(Tile::TicketFor(161, 200), T::Multiple);
    EXPECT_EQ(Tile::TicketFor(200, 200), T::None);

    // Nothing configured: no tiles, no bonus.
    Values({});
    streak->ShowUi();
    EXPECT_TRUE(streak->Rewards().empty());
    EXPECT_EQ(streak->RewardedAmount(), 0);
}

TEST_F(StreakTest, ThePanelClosesAfterTodaysAnimationAndTheDayIsFinishedOnce)
{
    Consecutive(3);
    int finished = 0;
    qor::Qor::DailyRewardsFinished += [&] { ++finished; };
    // The streak listens for the panel's closing just while it is showing, so the count has to
    // return to this number. A handler left behind would finish the day again at a later close.
    const int handlersBefore = qor::Qor::DailyPrizeSwivelClosed.Count();
    prize->PopUi(false, true);
    EXPECT_EQ(streak->canvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(streak->blockerCanvasGroup->Alpha(), 1.0f);
    Advance(3.75);
    EXPECT_TRUE(prize->IsPanelOpen());
    // The two waits bracket the automatic close between 3.75 and 3.875 s.
    Advance(0.125);
    EXPECT_FALSE(prize->IsPanelOpen());
    Advance(2.0);
    EXPECT_EQ(streak->canvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelClosed.Count(), handlersBefore); // nothing left behind

    // A day-7 showing closes later, after the new cycle has slid in.
    Consecutive(7);
    prize->PopUi(false, true);
    Advance(4.4375);
    EXPECT_TRUE(prize->IsPanelOpen());
    Advance(0.125);
    EXPECT_FALSE(prize->IsPanelOpen());
    Advance(2.0);
    // One more than before: each showing finishes its day once.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelClosed.Count(), handlersBefore);
}

TEST_F(StreakTest, AtTheMaximumTheMaxPopupOpensAndOnlyItsFirstCloseFinishes)
{
    Consecutive(2);
    qor::DailyPrize::userEntriesInfo.UserMaxBonusEntries = true;
    int finished = 0, opened = 0;
    qor::Qor::DailyRewardsFinished += [&] { ++finished; };
    qor::Qor::MaxEntriesOpened += [&] { ++opened; };
    prize->PopUi(false, true);
    // Closed at 4.3 s, the footer counts for 1 s and shows the maximum for 1.76 s.
    Advance(6.75);
    EXPECT_EQ(opened, 0);
    Advance(0.5);
    EXPECT_EQ(opened, 1);
    // At the maximum the day is not finished until the player closes the popup.
    EXPECT_EQ(finished, 0);
    maxPopup->CloseModal();
    EXPECT_EQ(finished, 1);
    // The popup can be opened again for other reasons, and closing it then must not finish the day
    // twice.
    maxPopup->OpenModal();
    maxPopup->CloseModal();
    EXPECT_EQ(finished, 1);
}

} // namespace
