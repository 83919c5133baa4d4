/*
 * Checks the hour marks of a day's speed rounds and the time shown for the next one. The fixture
 * builds the icon template and round records by hand. The test then passes a list of rounds to
 * SpeedRoundSub::Init, which fills the container with one icon per round. Expected states depend
 * on the fake clock standing at noon, so the round hours are chosen around it. A second Init on
 * the same objects shows that nothing of the first list stays behind.
 */
#include "tests/game/lobby/LobbyFixture.h"

#include "game/lobby/SpeedRoundSub.h"
#include "game/lobby/SpeedRoundSubContainer.h"
#include "game/lobby/SpeedRoundSubIcon.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace gameboot::testing
{
namespace
{

using LobbyComponents::SpeedRoundSubIcon;
using State = SpeedRoundSubIcon::IconState;

// The hours 0 and 12 are the edge cases: both must read 12, told apart only by AM and PM. From 13
// on, 12 is taken off, so 17 reads 5 PM. The line break is part of the text.
TEST(SpeedRoundTimelineHours, TwoLineHourMarks)
{
    EXPECT_EQ(SpeedRoundSubIcon::AmPmCopy(0), "12\nAM");
    EXPECT_EQ(SpeedRoundSubIcon::AmPmCopy(9), "9\nAM");
    EXPECT_EQ(SpeedRoundSubIcon::AmPmCopy(12), "12\nPM");
    EXPECT_EQ(SpeedRoundSubIcon::AmPmCopy(17), "5\nPM");
}

class SpeedRoundTimeline : public LobbyFixture
{
protected:
    // Builds an icon with its fields filled, since no scene does it here. The template must be
    // made with a RectTransform, because frameRect is fetched from the root rather than added.
    static engine::Template<SpeedRoundSubIcon> IconTemplate()
    {
        return engine::Template<SpeedRoundSubIcon>::WithTransform<engine::ui::RectTransform>("icon", [](engine::Object& root) {
            auto* icon = root.AddComponent<SpeedRoundSubIcon>();
            icon->frameRect = root.GetComponent<engine::ui::RectTransform>();
            icon->layoutElement = root.AddComponent<engine::ui::LayoutElement>();
            icon->nonCurrentDimLayer = engine::Object::Create("dim", &root)->AddComponent<engine::ui::CanvasGroup>();
            for (auto* slot : {&icon->playedRect, &icon->notPlayedRect, &icon->activeRect})
                *slot = &engine::Object::Create("graphic", &root)->GetTransform();
            engine::Object* copy = engine::Object::Create("copy", &root);
            auto* layered = copy->AddComponent<GameObjects::LayeredText>();
            layered->background = engine::Object::Create("bg", copy)->AddComponent<engine::text::Label>();
            layered->foreground = engine::Object::Create("fg", copy)->AddComponent<engine::text::Label>();
            icon->buttonTimeCopy = layered;
            for (auto* slot : {&icon->earnedLabelAda, &icon->notEarnedLabelAda, &icon->futureTimeLabelAda})
                *slot = engine::Object::Create("spoken", &root)->AddComponent<engine::access::AccessibleLabel>();
        });
    }

    // Makes a round that starts on the given hour and lasts three hours less a minute: hour 5
    // gives 5:00 to 7:59. The missing minute keeps a round from touching one that starts three
    // hours later.
    static Objects::UserSpeedRoundData Round(int hour, bool played, bool bonus)
    {
        Objects::UserSpeedRoundData round;
        round.start_time = FakeGameEndpoints::kRoundsStart + hour * 3600;
        round.end_time = round.start_time + 3 * 3600 - 60;
        round.played = played;
        round.bonus_earned = bonus;
        round.mode = "rush";
        return round;
    }
};

TEST_F(SpeedRoundTimeline, MarksShowPlayedAndFutureRoundsAndTheNextStartHour)
{
    // Now is 12:00 UTC on the fake's day (local time is UTC here).
    engine::Object* root = engine::Object::Create("Timeline");
    root->AddComponent<engine::ui::RectTransform>();
    auto* sub = root->AddComponent<LobbyComponents::SpeedRoundSub>();
    sub->speedRoundSubTime = engine::Object::Create("time", root)->AddComponent<engine::text::Label>();
    engine::Object* line = engine::Object::Create("icons", root);
    line->AddComponent<engine::ui::RectTransform>();
    line->AddComponent<engine::ui::HorizontalLayoutGroup>();
    auto* container = line->AddComponent<LobbyComponents::SpeedRoundSubContainer>();
    container->speedRoundSubIconTemplate = IconTemplate();
    container->whiteLine = engine::Object::Create("white line", root)->AddComponent<engine::ui::RectTransform>();
    sub->speedRoundSubContainer = container;
    RunFrames(1);

    // At noon these cover four cases: played with the bonus, over at 7:59 without being played,
    // running until 13:59, and not yet begun.
    const std::vector<Objects::UserSpeedRoundData> rounds = {Round(0, true, true), Round(5, false, false),
                                                             Round(11, false, false), Round(17, false, false)};
    sub->Init(rounds);
    const auto icons = container->Icons();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0]->GetIconState(), State::BonusEarned);
    EXPECT_EQ(icons[1]->GetIconState(), State::BonusNotEarned);
    // Started, not over, not played: still ahead, with its hour shown.
    EXPECT_EQ(icons[2]->GetIconState(), State::Future);
    EXPECT_EQ(icons[2]->GetTimeCopy(), "11\nAM");
    EXPECT_TRUE(icons[2]->futureTimeLabelAda->Enabled());
    EXPECT_FALSE(icons[2]->earnedLabelAda->Enabled());
    EXPECT_TRUE(icons[0]->earnedLabelAda->Enabled());
    EXPECT_TRUE(icons[0]->playedRect->GetObject().ActiveSelf());
    EXPECT_FALSE(icons[0]->activeRect->GetObject().ActiveSelf());
    // Both the 11 and 17 o'clock rounds are ahead; the earlier one is the next round, even though
    // it has already started.
    EXPECT_EQ(container->GetNextRoundIcon(), icons[2]);
    // The next round's icon is 1.4 times as wide as the others, 189 units against 135.
    EXPECT_FLOAT_EQ(icons[2]->layoutElement->PreferredWidth(), 135.0f * 1.4f);
    EXPECT_FLOAT_EQ(icons[3]->layoutElement->PreferredWidth(), 135.0f);
    EXPECT_EQ(sub->speedRoundSubTime->Text(), "11 AM");

    // A later list replaces every mark; with no round ahead the next start follows the last end.
    sub->Init({Round(0, true, false), Round(5, true, true)});
    RunFrames(1);
    ASSERT_EQ(container->Icons().size(), 2u);
    EXPECT_EQ(container->GetNextRoundIcon(), nullptr);
    // The last round runs from 5:00 to 7:59, so the following start is rounded up to 8, not shown
    // as hour 7.
    EXPECT_EQ(container->GetNextRoundStartDate().Hour(), 8);
    EXPECT_EQ(sub->speedRoundSubTime->Text(), "8 AM");
}

} // namespace
} // namespace gameboot::testing
