/*
 * Plays the speed round's result screen through its two showings and checks what is seen, spoken,
 * heard and sent. The first start of the screen plays the tally of words, entries and tokens,
 * which ends with the collect button. The next start plays the confirmation, where a round with
 * entries also offers to double them through a rewarded ad. Round data and the featured prize live
 * in static state, so a test sets them before it starts the tally. The tests then step a simulated
 * clock to chosen moments and count in the probe how often the screen has ended.
 */
#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/level/SceneParts.h"
#include "game/sequences/AnimatedLootIcon.h"
#include "game/sequences/DailyChallengeGameEnd.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/AppServicesAuth.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleButton.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace
{

using AnimationSequences::DailyChallengeGameEnd;
using PersistentData::GameEndInfo;

// Builds the whole screen in code, wired as the sequence expects it, and offers helpers that read
// its state. A test usually calls Round, StartTally, presses collect, then StartConfirmation; the
// order matters because the screen itself remembers which part comes next.
class SpeedResult : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Records each spoken text instead of needing a real screen reader, so that Spoke can look
        // for it later.
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        root = Ui("Scene");
        root->AddComponent<engine::ui::Canvas>();
        screen = BuildScreen(root);
        RT().Step(0.016f); // the widgets record where they start
    }
    void TearDown() override
    {
        // These values are static or belong to a singleton and would outlive the test. A prize
        // left initialized or a leftover config would change the next test's titles and bonus
        // path, and a tally cut short could leave the reader paused.
        qor::DailyPrize::IsInitialized = false;
        qor::Uninav::ConfigResponse.reset();
        engine::access::ScreenReader::Instance().Resume();
        GameSceneFixture::TearDown();
    }

    // The height of 100 matters: the screen spaces its rows by 2.1 row heights, so the positions
    // expected in the tests, 210 units apart, follow from it.
    engine::ui::RectTransform* Row(const std::string& name, engine::Object* parent)
    {
        auto* object = Ui(name, parent);
        Rect(object).SetSizeDelta({700, 100});
        return &Rect(object);
    }
    // Puts the counter on the row's own object, so scaling the counter and scaling the row are the
    // same thing. The tests read the scale through either one.
    GameObjects::DynamicNumberContainer* Counter(engine::ui::RectTransform* row)
    {
        auto* counter = row->GetObject().AddComponent<GameObjects::DynamicNumberContainer>();
        counter->containerRect = row;
        counter->label = Ui("Value", &row->GetObject())->AddComponent<engine::text::Label>();
        counter->titleFg = Ui("Title", &row->GetObject())->AddComponent<engine::text::Label>();
        return counter;
    }
    engine::ui::Button* Button(const std::string& name, engine::Object* parent)
    {
        auto* object = Ui(name, parent);
        object->AddComponent<engine::ui::Image>();
        return object->AddComponent<engine::ui::Button>();
    }

    // Fills the fields that a scene would otherwise supply. The object is made under the canvas
    // root, and SetUp steps one frame afterwards so the widgets can record their starting places
    // before any showing moves them.
    DailyChallengeGameEnd* BuildScreen(engine::Object* parent)
    {
        auto* object = Ui("Speed Result", parent);
        auto* result = object->AddComponent<DailyChallengeGameEnd>();
        result->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        result->headerRect = &Rect(Ui("Header", object));
        result->wordsCountRect = Row("Words", object);
        result->wordsCount = Counter(result->wordsCountRect.Get());
        // The words label is the counter's own label, not a second one, so text set through either
        // field shows in the same place.
        result->wordsCountLabel = result->wordsCount->label;
        result->entriesCountRect = Row("Entries", object);
        result->entriesCount = Counter(result->entriesCountRect.Get());
        result->tokensCountRect = Row("Tokens", object);
        result->tokensCount = Counter(result->tokensCountRect.Get());
        // Going through pointers to the fields lets one loop assign all four points, each with an
        // object of its own.
        for (auto* point : {&result->entriesAnimationStartPoint, &result->entriesAnimationEndPoint,
                            &result->tokensAnimationStartPoint, &result->tokensAnimationEndPoint})
            *point = &Rect(Ui("Point", object));
        result->entriesAnimationIcon = Ui("Entry Icon", object)->AddComponent<engine::ui::Image>();
        result->tokensAnimationIcon = Ui("Token Icon", object)->AddComponent<engine::ui::Image>();
        // The flying loot icons are made from this template. Rect, canvas group and image all sit
        // on the icon's root object, so moving or fading the root affects the whole icon.
        result->lootAnimationIconObject =
            engine::Template<GameObjects::AnimatedLootIcon>::WithTransform<engine::ui::RectTransform>(
                "Icon",
                [](engine::Object& icon)
                {
                    auto* loot = icon.AddComponent<GameObjects::AnimatedLootIcon>();
                    loot->rect = &icon.TransformAs<engine::ui::RectTransform>();
                    loot->canvasGroup = icon.AddComponent<engine::ui::CanvasGroup>();
                    loot->iconImage = icon.AddComponent<engine::ui::Image>();
                });
        engine::ui::Button* collect = Button("Collect", object);
        collect->GetObject().AddComponent<engine::ui::CanvasGroup>();
        collectAda = collect->GetObject().AddComponent<engine::access::AccessibleButton>();
        result->collectBtn = collect;
        result->multiplierAcceptBtn = Button("Accept", object);
        result->multiplierDenyBtn = Button("Decline", object);
        result->multiplierBadge = Ui("Badge", object)->AddComponent<engine::ui::Image>();
        result->btnShine = Ui("Shine", object)->AddComponent<engine::ui::Image>();
        result->rewardedCopy = &Ui("Copy", object)->GetTransform();
        result->scoreConfirmedHeaderRect = &Rect(Ui("Confirmed Header", object));
        result->scoreConfirmedFooterRect = &Rect(Ui("Confirmed Footer", object));
        result->scoreConfirmedEntriesBadgeRect = &Rect(Ui("Entries Badge", object));
        result->scoreConfirmedTokensBadgeRect = &Rect(Ui("Tokens Badge", object));
        result->fireworks = Ui("Fireworks", object);
        result->audioClips =
            Controller::SceneParts::NamedClips<Controller::AudioController::DailyChallengeSounds>();
        return result;
    }

    // Sets the result that the next tally reads. The three token amounts are added up by the
    // screen: 200, 40 and 10 are shown as 250. The bonus amounts are written even when left at 0,
    // so that no earlier round's values remain.
    static void Round(int entries, int tokens, int bonusTokens = 0, int wordTokens = 0)
    {
        GameEndInfo::Type = GameEndInfo::GameType::DailyChallenge;
        GameEndInfo::EntriesAwarded = entries;
        GameEndInfo::TokensAwarded = tokens;
        GameEndInfo::BonusTokensAwarded = bonusTokens;
        GameEndInfo::WordBonusTokensAwarded = wordTokens;
    }
    // Chooses the prize whose name heads the entries row. Call it before StartTally, as the title
    // is checked right after the start.
    static void Featured(const std::string& prize)
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = prize;
        qor::Uninav::ConfigResponse = config;
    }
    // Matches the whole text, not a part of it. The list is not cleared between the tally and the
    // confirmation, so a hit may come from either.
    bool Spoke(const std::string& text) const
    {
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    }
    // Sound effects are looked up by the name of the enum value, so the name must match the
    // clip's. A null source means the sound is not playing.
    static bool SoundPlaying(DailyChallengeGameEnd::Sounds sound)
    {
        return Controller::AudioController::GetInstance()->SoundEffectSource(
                   std::string(engine::EnumName(sound))) != nullptr;
    }
    // Reads x only, which is enough because these pops scale evenly. A scale of 0 is how the
    // screen hides a part, without deactivating its object.
    static float Scale(engine::Component* component) { return component->GetTransform().LocalScale().x; }
    static float Scale(engine::Transform* transform) { return transform->LocalScale().x; }
    // Flying icons are children of their start point, so counting them there tells the entries'
    // flight from the tokens' flight.
    int FlyingIcons(engine::ui::RectTransform* start) const
    {
        return static_cast<int>(
            start->GetObject().GetComponentsInChildren<GameObjects::AnimatedLootIcon>().size());
    }
    // Runs to a time since the last start, not for a duration: RunTo(3.3) after RunTo(0.9)
    // advances 2.4 s. A time already reached does nothing. Steps are 0.02 s, so the clock can pass
    // the target by up to a step; checks need to keep that distance from the moment they test.
    void RunTo(double t)
    {
        while (clock < t)
        {
            RT().Step(0.02f);
            clock += 0.02;
        }
    }
    // The tally, then the confirmation, as the queue plays them around the interstitial step.
    void StartTally()
    {
        // Both starters do the same thing, and the names only state what the test expects. The
        // screen picks the part itself: Played() turns true with the tally and false again with
        // the confirmation, so the two must alternate.
        clock = 0;
        probe.Start(*screen);
    }
    void StartConfirmation()
    {
        clock = 0;
        probe.Start(*screen);
    }
    int RewardedPlacementsCounted() const
    {
        auto& stored = Utils::DataManager::GetPersistentData();
        // GetCount counts one more: the day's count so far is one less than what it returns.
        return stored.adPlacementData.GetCount("SpeedRound", "Rewarded") - 1;
    }

    engine::Object* root = nullptr;
    DailyChallengeGameEnd* screen = nullptr;
    engine::access::AccessibleButton* collectAda = nullptr;
    std::vector<std::string> spoken;
    // Its count of ends adds up over the whole test. After a tally and a confirmation it stands at
    // 2, not 1.
    QueueProbe probe;
    double clock = 0;
};

// The text helpers are static, so no screen is needed. The words text comes as a string: a slash
// becomes "of", exactly "1" takes the singular, and an empty string still gets the ending. An
// unknown prize name gives an empty title.
TEST(SpeedResultTexts, WordsEntriesTokensTitlesAndBonus)
{
    const struct
    {
        const char* words;
        const char* text;
    } words[] = {{"3/5", "3 of 5 words!"}, {"1", "1 word!"}, {"7", "7 words!"}, {"", " words!"}};
    for (const auto& c : words)
        EXPECT_EQ(DailyChallengeGameEnd::WordsText(c.words), c.text) << c.words;
    EXPECT_EQ(DailyChallengeGameEnd::EntriesText(1), "1 entry!");
    EXPECT_EQ(DailyChallengeGameEnd::EntriesText(7), "7 entries!");
    EXPECT_EQ(DailyChallengeGameEnd::TokensText(1), "1 token!");
    EXPECT_EQ(DailyChallengeGameEnd::TokensText(250), "250 tokens!");
    EXPECT_EQ(DailyChallengeGameEnd::EntriesTitle("dailyprize"), "DAILY PRIZE ENTRIES");
    EXPECT_EQ(DailyChallengeGameEnd::EntriesTitle("weeklyprize"), "WEEKLY PRIZE ENTRIES");
    EXPECT_EQ(DailyChallengeGameEnd::EntriesTitle("monthlyprize"), "GRAND PRIZE ENTRIES");
    EXPECT_EQ(DailyChallengeGameEnd::EntriesTitle("bogus"), "");
    // The bonus equals the entries already won, which is what makes the offer a doubling: 7
    // entries earn 7 more and end at 14.
    for (int entries : {0, 1, 7, 1000})
        EXPECT_EQ(DailyChallengeGameEnd::BonusEntries(entries), entries);
}

// The tally of a round with entries and tokens, from Init to the collect button and the end.
TEST_F(SpeedResult, TallyCountsWordsEntriesAndTokensThenOffersTheCollectButton)
{
    Featured("weeklyprize");
    Round(7, 200, 40, 10);
    screen->InitializeWordCounter("3/5");
    EXPECT_EQ(screen->wordsCountLabel->Text(), "3/5");
    StartTally();
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_TRUE(screen->Played());
    EXPECT_EQ(screen->TokensAwarded(), 250);
    EXPECT_EQ(screen->entriesCount->titleFg->Text(), "WEEKLY PRIZE ENTRIES");
    EXPECT_TRUE(engine::access::ScreenReader::Instance().IsPaused());
    EXPECT_FLOAT_EQ(Scale(screen->headerRect.Get()), 1);
    EXPECT_FLOAT_EQ(Scale(screen->scoreConfirmedHeaderRect.Get()), 0);
    EXPECT_FLOAT_EQ(Scale(screen->collectBtn.Get()), 0);
    // Three rows of 100 units, 2.1 rows apart around the middle.
    EXPECT_FLOAT_EQ(screen->wordsCountRect->AnchoredPosition().y, 260);
    // The rows are centred on 50, not on 0: one step of 210 above gives 260 and one below gives
    // -160.
    EXPECT_FLOAT_EQ(screen->entriesCountRect->AnchoredPosition().y, 50);
    EXPECT_FLOAT_EQ(screen->tokensCountRect->AnchoredPosition().y, -160);

    RunTo(0.1);
    EXPECT_TRUE(Spoke("GREAT GAME!"));
    // By now the words have been counted and spoken, while the entries must still be hidden until
    // their turn.
    RunTo(0.9);
    EXPECT_TRUE(Spoke("3 of 5 words!"));
    EXPECT_TRUE(screen->fireworks->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(screen->entriesCount.Get()), 0); // pops at 3 s
    RunTo(3.3);
    EXPECT_TRUE(SoundPlaying(DailyChallengeGameEnd::Sounds::GreatGame));
    EXPECT_GT(Scale(screen->entriesCount.Get()), 0);
    EXPECT_GT(FlyingIcons(screen->entriesAnimationStartPoint.Get()), 0);
    RunTo(3.6);
    EXPECT_TRUE(Spoke("7 entries!"));
    EXPECT_FLOAT_EQ(Scale(screen->tokensCount.Get()), 0); // pops at 5.75 s
    RunTo(6.3);
    EXPECT_TRUE(Spoke("250 tokens!"));
    EXPECT_GT(FlyingIcons(screen->tokensAnimationStartPoint.Get()), 0);
    RunTo(9.4);
    EXPECT_EQ(screen->entriesCount->label->Text(), "7");
    EXPECT_EQ(screen->tokensCount->label->Text(), "250");
    EXPECT_FLOAT_EQ(Scale(screen->collectBtn.Get()), 0);
    // The reader stays paused through the whole tally, since the screen speaks its own lines, and
    // comes back only with the button.
    EXPECT_TRUE(engine::access::ScreenReader::Instance().IsPaused());
    // 2.75 s after the last count, the button slides in, then pulses; the reader comes back.
    RunTo(10.4);
    EXPECT_FALSE(engine::access::ScreenReader::Instance().IsPaused());
    RunTo(11.6);
    EXPECT_NEAR(Scale(screen->collectBtn.Get()), 1, 1e-4);
    EXPECT_EQ(probe.ends, 0);

    screen->collectBtn->Press();
    screen->collectBtn->Press();
    EXPECT_EQ(probe.ends, 1); // one end per showing
    EXPECT_FALSE(screen->IsShowing());
}

// Tokens without entries: two rows centred, the tokens part at 3 s; the confirmation offers nothing
// to double and ends by itself about 3 s after its buttons have come.
TEST_F(SpeedResult, TokensOnlyRoundAndAConfirmationThatEndsByItself)
{
    // Without entries the tokens take over the entries' place in the timing, at 3 s instead of
    // 5.75 s.
    Round(0, 120);
    screen->InitializeWordCounter("4");
    StartTally();
    // Two rows stay centred on 50, each half a step of 105 away: 155 and -55. The entries row is
    // left out of the layout and scaled to 0.
    EXPECT_FLOAT_EQ(screen->wordsCountRect->AnchoredPosition().y, 155);
    EXPECT_FLOAT_EQ(screen->tokensCountRect->AnchoredPosition().y, -55);
    EXPECT_FLOAT_EQ(Scale(screen->entriesCountRect.Get()), 0);
    RunTo(2.95);
    EXPECT_FLOAT_EQ(Scale(screen->tokensCount.Get()), 0);
    RunTo(3.2);
    EXPECT_GT(Scale(screen->tokensCount.Get()), 0);
    EXPECT_TRUE(SoundPlaying(DailyChallengeGameEnd::Sounds::YourTokens));
    EXPECT_TRUE(Spoke("4 words!"));
    screen->collectBtn->Press(); // not offered yet: its scale is 0, but a press still ends the tally
    EXPECT_EQ(probe.ends, 1);

    StartConfirmation();
    EXPECT_FALSE(screen->Played());
    EXPECT_FLOAT_EQ(Scale(screen->headerRect.Get()), 0);
    EXPECT_FLOAT_EQ(Scale(screen->scoreConfirmedHeaderRect.Get()), 1);
    // The collect button belongs to the tally. In the confirmation it is both transparent and not
    // interactable, so it cannot end the screen by accident.
    EXPECT_FLOAT_EQ(screen->collectBtn->GetObject().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(screen->collectBtn->IsInteractable());
    EXPECT_FALSE(screen->OfferingMultiplier());
    RunTo(2.6);
    EXPECT_NEAR(Scale(screen->multiplierDenyBtn.Get()), 1, 1e-4);
    EXPECT_NEAR(Scale(screen->scoreConfirmedTokensBadgeRect.Get()), 1, 1e-4);
    EXPECT_TRUE(Spoke("Entries and Tokens Confirmed"));
    screen->multiplierAcceptBtn->Press(); // nothing to double: no ad
    EXPECT_EQ(RewardedPlacementsCounted(), 0);
    // The two checks, 0.2 s apart, pin down the moment the screen ends by itself. The first end
    // counted here is the tally's.
    RunTo(5.4);
    EXPECT_EQ(probe.ends, 1);
    RunTo(5.6);
    EXPECT_EQ(probe.ends, 2);
    // Waiting on shows that the automatic end happens once and is not repeated.
    RunTo(10);
    EXPECT_EQ(probe.ends, 2);
}

// A failed (here: unavailable) ad pays the bonus as a completed one does. With the daily prize off
// the bonus answers 0 at once: the badge plays, the counter stays at the round's entries, the end.
TEST_F(SpeedResult, AcceptingTheOfferWithoutAnAdOrADailyPrizeStillEndsTheScreen)
{
    // Entries alone are enough for the offer; tokens are not needed and, as the tokens-only round
    // shows, do not bring it about.
    Round(7, 0);
    StartTally();
    screen->collectBtn->Press();
    StartConfirmation();
    EXPECT_TRUE(screen->OfferingMultiplier());
    RunTo(2.6);
    screen->multiplierAcceptBtn->Press();
    screen->multiplierAcceptBtn->Press(); // one ad per offer
    EXPECT_EQ(RewardedPlacementsCounted(), 1);
    // Both ad handlers are cleared once the answer has come, so a later ad result cannot pay this
    // bonus again.
    EXPECT_FALSE(qor::Qor::AdCompleteEvent);
    EXPECT_FALSE(qor::Qor::AdFailedEvent);
    EXPECT_FLOAT_EQ(Scale(screen->multiplierAcceptBtn.Get()), 0);
    EXPECT_FLOAT_EQ(Scale(screen->rewardedCopy.Get()), 0);
    screen->multiplierDenyBtn->Press(); // hidden now; the bonus's end comes on its own
    EXPECT_EQ(probe.ends, 1);
    RunTo(3.4);
    EXPECT_TRUE(SoundPlaying(DailyChallengeGameEnd::Sounds::ScoreMultiplier));
    // The accept press falls at about 2.6 s, and 5.5 s later is about 8.1 s. The checks at 8.0 and
    // 8.3 lie on either side of that.
    RunTo(8.0);
    EXPECT_EQ(screen->entriesCount->label->Text(), "7");
    EXPECT_EQ(probe.ends, 1);
    RunTo(8.3); // 5.5 s after the answer
    EXPECT_EQ(probe.ends, 2);
}

// With the daily prize running the doubled entries go to it as bonus entries, and the counter counts
// on by what it awarded; a declined offer ends at once and submits nothing.
TEST_F(SpeedResult, TheDoubledEntriesGoToTheDailyPrizeAsBonusEntries)
{
    Featured("dailyprize");
    auto* prizeObject = Ui("Daily Prize");
    prizeObject->AddComponent<qor::DailyPrize>();
    // Set by hand, this takes the bonus down the path that asks the prize service, unlike the
    // previous test, where it answers 0 at once.
    qor::DailyPrize::IsInitialized = true;
    qor::Objects::AppServicesAuth auth;
    auth.token = "token";
    // The expiry lies far ahead, so the token still counts as valid whenever the test is run.
    auth.expires_at = "12/31/2099 11:59:59 PM";
    qor::Utils::Communication::SetAuthTokenData(auth);
    frameworkHttp.answerFails = false;
    frameworkHttp.answerText = R"({"entries_awarded":7,"total_entries":30})";
    RT().Step(0.016f);
    // Drops whatever was sent during set-up, so the counts below cover only what the screen
    // causes.
    frameworkHttp.sent.clear();

    Round(7, 0);
    StartTally();
    screen->collectBtn->Press();
    StartConfirmation();
    RunTo(2.6);
    screen->multiplierAcceptBtn->Press();
    RunTo(3.0);
    // This must be an ASSERT: the next line reads the last request, which would be undefined
    // behaviour on an empty list.
    ASSERT_EQ(frameworkHttp.CountTo("/v1/prize/bonus/dailyprize"), 1);
    EXPECT_EQ(frameworkHttp.sent.back().body.value_or(""), R"({"entries":7})");
    RunTo(5.0);
    // The counter adds the 7 entries awarded to the round's own 7. The total of 30 in the answer
    // is not what it shows.
    EXPECT_EQ(screen->entriesCount->label->Text(), "14");
    EXPECT_EQ(probe.ends, 1);
    RunTo(9.0);
    EXPECT_EQ(probe.ends, 2);

    // The next round: declined.
    StartTally();
    screen->collectBtn->Press();
    StartConfirmation();
    RunTo(2.6);
    screen->multiplierDenyBtn->Press();
    // Two ends come from the first round, one from this tally and one from the decline, which ends
    // the confirmation at once rather than after a wait.
    EXPECT_EQ(probe.ends, 4);
    RunTo(8);
    // Still the single request of the first round: declining sends nothing, even after more time
    // has passed.
    EXPECT_EQ(frameworkHttp.CountTo("/v1/prize/bonus/dailyprize"), 1);
    EXPECT_EQ(probe.ends, 4);
}

} // namespace
