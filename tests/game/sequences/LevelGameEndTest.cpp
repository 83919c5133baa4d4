/*
 * Plays the level result screen through its timeline in simulated time and checks texts, speech,
 * sounds, the prize box claim and the queue it leaves behind. The fixture builds the screen with
 * its counters, progress bar and follow-up screens; GameEnd, Featured and StoredTutorialFinished
 * set the static data, which must happen before QueueProbe starts the screen. From there the score
 * and tokens count up, the prize entries are submitted at 2 s, and the chest part follows. About 8
 * s later the prize box is claimed, the chest screen goes to the front of the queue and the screen
 * ends.
 */
#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/data/GameEndData.h"
#include "game/level/SceneParts.h"
#include "game/sequences/AnimatedLootIcon.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/LevelGameEnd.h"
#include "game/sequences/RewardedAd.h"
#include "game/tutorials/AppPrizeFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/LevelEndAvatar.h"
#include "game/widgets/ScalableObject.h"

#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <deque>
#include <string>
#include <vector>

namespace
{

using AnimationSequences::BaseAnimationSequence;
using AnimationSequences::LevelGameEnd;
using Objects::GameEndData;
using PersistentData::GameEndInfo;

class LevelResult : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        // The root and its canvas must exist before BuildScreen, which reads the canvas from the
        // root and hands it to the screen.
        root = Ui("Scene");
        root->AddComponent<engine::ui::Canvas>();
        screen = BuildScreen(root);
        RT().Step(0.016f); // the widgets record where they start
    }
    void TearDown() override
    {
        // Both values are static and set by some of these tests. Left alone, they would switch on
        // the daily prize or its wording in the next test.
        qor::DailyPrize::IsInitialized = false;
        qor::Uninav::ConfigResponse.reset();
        GameSceneFixture::TearDown();
    }

    template <class T> T* Screen(const std::string& name, engine::Object* parent)
    {
        auto* object = Ui(name, parent);
        auto* s = object->AddComponent<T>();
        s->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        return s;
    }
    // Builds a counter at the given height with separate labels for value and title, so a test can
    // check the counted number and the prize name independently. The position is set before SetUp
    // steps the runtime, because the counter records its starting place then.
    GameObjects::DynamicNumberContainer* Counter(const std::string& name, engine::Object* parent, float y)
    {
        auto* object = Ui(name, parent);
        Rect(object).SetAnchoredPosition({0, y});
        auto* counter = object->AddComponent<GameObjects::DynamicNumberContainer>();
        counter->containerRect = &Rect(object);
        counter->label = Ui("Value", object)->AddComponent<engine::text::Label>();
        counter->titleFg = Ui("Title", object)->AddComponent<engine::text::Label>();
        return counter;
    }
    engine::ui::RectTransform* Point(const std::string& name, engine::Object* parent, engine::Vector2 at)
    {
        auto* object = Ui(name, parent);
        Rect(object).SetAnchoredPosition(at);
        return &Rect(object);
    }

    LevelGameEnd* BuildScreen(engine::Object* parent)
    {
        auto* result = Screen<LevelGameEnd>("Result", parent);
        engine::Object* object = &result->GetObject();
        result->headerCopy = Ui("Header", object)->AddComponent<engine::text::Label>();
        // The shadow is not assigned to any field of the screen; it is a child of the header
        // label. A header change therefore has to reach it through the hierarchy, which the first
        // test checks by comparing both texts.
        shadow = Ui("Shadow", &result->headerCopy->GetObject())->AddComponent<engine::text::Label>();
        result->scoreContainer = Counter("Score", object, 400);
        result->tokensContainer = Counter("Tokens", object, 200);
        result->entriesContainer = Counter("Entries", object, -200);
        // The flight points match the counters' heights: tokens leave from the score at 400 and
        // land beside the tokens counter at 200, while the entries' target lies beside their
        // counter at -200.
        result->tokenStartPoint = Point("Token Start", object, {0, 400});
        result->tokenEndPoint = Point("Token End", object, {-300, 200});
        result->entriesEndPoint = Point("Entries End", object, {-300, -200});
        result->tokenImage = Ui("Token Image", object)->AddComponent<engine::ui::Image>();
        result->entriesImage = Ui("Entries Image", object)->AddComponent<engine::ui::Image>();
        // The template wires the icon's own rect, canvas group and image, so an icon made from it
        // needs nothing further from the screen.
        result->itemIconObject = engine::Template<GameObjects::AnimatedLootIcon>::WithTransform<engine::ui::RectTransform>(
            "Icon", [](engine::Object& icon) {
                auto* loot = icon.AddComponent<GameObjects::AnimatedLootIcon>();
                loot->rect = &icon.TransformAs<engine::ui::RectTransform>();
                loot->canvasGroup = icon.AddComponent<engine::ui::CanvasGroup>();
                loot->iconImage = icon.AddComponent<engine::ui::Image>();
            });
        result->canvas = root->GetComponent<engine::ui::Canvas>();
        result->chestBg = Ui("Chest Bg", object)->AddComponent<engine::ui::Image>();
        auto* barObject = Ui("Bar", object);
        result->progressBar = barObject->AddComponent<engine::ui::Slider>();
        result->progressBarScalableObject = barObject->AddComponent<GameObjects::ScalableObject>();
        result->progressFill = Ui("Fill", barObject)->AddComponent<engine::ui::Image>();
        result->levelProgress = Ui("Progress", barObject)->AddComponent<engine::text::Label>();
        result->chestScalableObject = Ui("Chest", object)->AddComponent<GameObjects::ScalableObject>();
        auto* avatarObject = Ui("Avatar", object);
        auto* avatar = avatarObject->AddComponent<GameObjects::LevelEndAvatar>();
        avatar->avatarRect = &Rect(avatarObject);
        avatar->avatarImage = avatarObject->AddComponent<engine::ui::Image>();
        result->avatar = avatar;
        result->avatarTarget = Point("Avatar Target", object, {-300, -500});
        chest = Screen<AnimationSequences::LevelComplete>("Chest", parent);
        rewarded = Screen<AnimationSequences::RewardedAd>("Rewarded", parent);
        // The result screen is given no reference to this one. It serves as a queue entry of
        // another type, to show which entries a claim leaves in place.
        interstitial = Screen<AnimationSequences::InterstitialAd>("Interstitial", parent);
        result->levelComplete = chest;
        result->rewardedAd = rewarded;
        result->audioClips = Controller::SceneParts::NamedClips<Controller::AudioController::GameEndSounds>();
        // Only the template is handed over here. The screen makes the tutorial from it when it is
        // needed, so AppPrizeFtuxObj stays null until then.
        result->appPrizeFtux = engine::Template<Ftux::AppPrizeFtux>::WithTransform<engine::ui::RectTransform>(
            "Prize Tutorial", [](engine::Object& t) {
                auto* ftux = t.AddComponent<Ftux::AppPrizeFtux>();
                ftux->canvas = t.AddComponent<engine::ui::Canvas>();
                ftux->canvasGroup = t.AddComponent<engine::ui::CanvasGroup>();
                auto* bubbleObject = engine::Object::Create<engine::ui::RectTransform>("Bubble", &t);
                auto* bubble = bubbleObject->AddComponent<Ftux::FtuxDialogue>();
                auto* blocker = engine::Object::Create<engine::ui::RectTransform>("Blocker", bubbleObject);
                bubble->blockerImage = blocker->AddComponent<engine::ui::Image>();
                // Pressing this button is how a test dismisses the tutorial.
                bubble->blockerBtn = blocker->AddComponent<engine::ui::Button>();
                bubble->mainText = engine::Object::Create<engine::ui::RectTransform>("Text", bubbleObject)
                                       ->AddComponent<engine::text::Label>();
                ftux->startingDialogue = bubble;
            });
        return result;
    }

    // The game-end figures of a level puzzle.
    static void GameEnd(int tokens, int earnedPlays, int neededPlays, const std::string& prizeBox = "box")
    {
        // Score and balance are fixed so that expectations can be written out: 90 points spoken,
        // and a balance of 100 plus the tokens. An empty prize box token means there is nothing to
        // claim, which keeps requests out of tests about other parts.
        GameEndInfo::Score = 90;
        GameEndInfo::TokensBalance = 100;
        GameEndInfo::PrizeBoxToken = prizeBox;
        GameEndData::TokensAwarded = tokens;
        GameEndData::ChestPlaysEarned = earnedPlays;
        GameEndData::ChestPlaysNeeded = neededPlays;
    }
    static void StoredTutorialFinished(bool finished)
    {
        // The flag is changed on the stored record and then saved, so the other stored values are
        // kept.
        auto& stored = Utils::DataManager::GetPersistentData();
        stored.appPrizeFtuxFinished = finished;
        Utils::DataManager::SavePersistentData(stored);
    }
    static void Featured(const std::string& prize)
    {
        // Replaces the whole configuration, so no other setting carries over from an earlier call.
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = prize;
        qor::Uninav::ConfigResponse = config;
    }
    int RewardClaims() const { return http.CountTo("/v1/game/reward"); }
    bool Spoke(const std::string& text) const
    {
        // Compares the whole text, so spaces and punctuation count too.
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    }
    static bool SoundPlayed(Controller::AudioController::GameEndSounds sound)
    {
        // Looks for a source that exists now, under the sound's enum name. It has to be asked
        // while the sound should be playing, since a sound that has finished may no longer be
        // found.
        return Controller::AudioController::GetInstance()->SoundEffectSource(std::string(engine::EnumName(sound))) !=
               nullptr;
    }
    int FlyingIcons(engine::ui::RectTransform* start) const
    {
        // Counts the icons below the start point, where they hang during their flight. A null
        // point counts as no icons.
        return start ? static_cast<int>(start->GetObject().GetComponentsInChildren<GameObjects::AnimatedLootIcon>().size())
                     : 0;
    }

    // These pointers are filled in SetUp and refer to parts of the scene, which the fixture does
    // not delete itself.
    engine::Object* root = nullptr;
    LevelGameEnd* screen = nullptr;
    engine::text::Label* shadow = nullptr;
    AnimationSequences::LevelComplete* chest = nullptr;
    AnimationSequences::RewardedAd* rewarded = nullptr;
    AnimationSequences::InterstitialAd* interstitial = nullptr;
    std::vector<std::string> spoken;
    QueueProbe probe;
};

// From Init through the submission at 2 s and the chest progress to the claim and the next screen,
// with the daily prize off (it reports no entries and completes at once).
TEST_F(LevelResult, PlaysScoreTokensAndChestThenClaimsTheBoxAndHandsOverToTheChest)
{
    // A tutorial that has been seen stays away, so it cannot lengthen the timeline measured here.
    StoredTutorialFinished(true);
    GameEnd(9, 2, 3);
    http.answerText = R"({"tokens_awarded":5,"hints_awarded":1,"entries_awarded":2})";
    std::vector<double> posted;
    // The clock moves on after each step, so an event raised inside a step is stamped up to 0.02 s
    // early. The tolerance of 0.05 around 2.0 covers that.
    double clock = 0;
    qor::Qor::PrizeEntriesPosted += [&](std::int32_t, std::int32_t) { posted.push_back(clock); };

    // An entry is already waiting, so the final order can show that the chest screen goes in front
    // of it and not behind.
    probe.queue = {rewarded};
    probe.Start(*screen);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_EQ(screen->headerCopy->Text(), "GREAT JOB!");
    EXPECT_EQ(shadow->Text(), "GREAT JOB!");
    // 100 + 9: the balance is raised when the screen starts, before any icon has flown.
    EXPECT_EQ(GameEndInfo::TokensBalance, 109);

    // Takes a time since the start, not a duration: going from 0.3 to 1.6 runs about 65 steps of
    // 0.02 s. Times must therefore rise from call to call, as an earlier one does nothing.
    const auto runTo = [&](double t) {
        while (clock < t)
        {
            RT().Step(0.02f);
            clock += 0.02;
        }
    };
    runTo(0.3);
    EXPECT_TRUE(SoundPlayed(LevelGameEnd::Sounds::WellDone)); // sounds are checked while they play
    runTo(1.6);
    // The leading space belongs to the spoken text.
    EXPECT_TRUE(Spoke(" You earned: 90 points!"));
    EXPECT_GT(FlyingIcons(screen->tokenStartPoint.Get()), 0); // the token flight is on
    EXPECT_TRUE(posted.empty());
    runTo(2.1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_NEAR(posted[0], 2.0, 0.05);
    // At once when the chest part starts: the bar shows the plays before this one.
    EXPECT_EQ(screen->levelProgress->Text(), "1 / 3");
    // The bar moves by a tenth per play here and does not show the fraction 1/3: 0.1 for the one
    // earlier play, 0.2 once the second is counted.
    EXPECT_FLOAT_EQ(screen->progressBar->Value(), 0.1f);
    runTo(4.0);
    EXPECT_EQ(FlyingIcons(screen->tokenStartPoint.Get()), 0); // every icon landed and went
    EXPECT_EQ(screen->tokensContainer->label->Text(), "9");
    EXPECT_TRUE(Spoke("9 tokens!"));
    EXPECT_EQ(RewardClaims(), 0);
    runTo(4.3);
    EXPECT_EQ(screen->headerCopy->Text(), "WELL DONE!");
    runTo(5.5);
    EXPECT_TRUE(SoundPlayed(LevelGameEnd::Sounds::LevelProgressBar));
    // The progress sound and the unlock sound exclude each other. With 2 of 3 plays the chest is
    // still locked, so the first one plays.
    EXPECT_FALSE(SoundPlayed(LevelGameEnd::Sounds::Unlock));
    runTo(8.5);
    EXPECT_EQ(screen->levelProgress->Text(), "2 / 3");
    EXPECT_NEAR(screen->progressBar->Value(), 0.2f, 1e-4);
    // 3 needed less 2 earned leaves 1, hence the singular.
    EXPECT_TRUE(Spoke("Complete 1 more game to unlock your treasure chest"));
    EXPECT_EQ(probe.ends, 0);
    runTo(10.5); // 8 s after the chest part began, then the claim's answer
    EXPECT_EQ(RewardClaims(), 1);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(probe.queue, (std::deque<BaseAnimationSequence*>{chest, rewarded}));
    ASSERT_TRUE(GameEndInfo::PrizeBoxData); // absent in the game end, filled by the paid box
    EXPECT_EQ(GameEndInfo::PrizeBoxData->tokens, 5);
    EXPECT_EQ(GameEndInfo::PrizeBoxData->hints, 1);
    EXPECT_EQ(GameEndInfo::PrizeBoxData->entries, 2);
    EXPECT_FALSE(GameEndInfo::MaxTokens);
    // The screen ended once, and the daily prize's panel events no longer reach it.
    EXPECT_FALSE(qor::Qor::DailyPrizeSwivelOpened);
    // Running on well past the end would expose a second claim or a second end.
    RT().RunFor(5.0);
    EXPECT_EQ(RewardClaims(), 1);
    EXPECT_EQ(probe.ends, 1);
}

TEST_F(LevelResult, EntriesCountIntoTheirCounterTitledByTheFeaturedPrize)
{
    StoredTutorialFinished(true);
    // Tokens decide where the entries counter goes and whether tokens are spoken; the entry count
    // decides between singular and plural. The featured prize picks the title alone.
    const struct
    {
        const char* featured;
        int tokens;
        int entries;
        const char* title;
        const char* spokenEntries;
    } cases[] = {
        {"dailyprize", 9, 1, "Daily Prize Entries", "1 entry!"},
        {"weeklyprize", 9, 3, "Weekly Prize Entries", "3 entries!"},
        {"monthlyprize", 0, 2, "Grand Prize Entries", "2 entries!"},
        {"bogus", 0, 2, "unchanged", "2 entries!"}, // no such category: the title stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.featured);
        Featured(c.featured);
        GameEnd(c.tokens, 1, 5, "");
        // The last two cases expect the same "2 entries!", so a text kept from the case before
        // would satisfy the check by mistake.
        spoken.clear();
        // A known title, so that the unknown category can be seen to leave it alone, and not to
        // keep the title of the case before.
        screen->entriesContainer->SetTitle("unchanged");
        QueueProbe queue;
        queue.Start(*screen);
        RT().RunFor(0.3);
        // The first argument is the number of entries won, which is spoken and returned by
        // Entries. The second is the figure the counter ends on, 10 in every case.
        qor::Qor::PrizeEntriesPosted.Invoke(c.entries, 10); // as the daily prize reports a submission
        EXPECT_EQ(screen->Entries(), c.entries);
        const engine::Vector3 start = screen->entriesContainer->GetInitialPos();
        const engine::Vector3 at = screen->entriesContainer->containerRect->LocalPosition();
        // Without tokens the entries take the tokens counter's upper place.
        EXPECT_FLOAT_EQ(at.y, start.y + (c.tokens > 0 ? 0.0f : LevelGameEnd::EntriesUpperOffset));
        EXPECT_EQ(screen->entriesContainer->titleFg->Text(), c.title);
        RT().RunFor(1.6); // before the hub's own (empty) report at 2 s
        EXPECT_EQ(screen->entriesContainer->label->Text(), "10");
        EXPECT_TRUE(Spoke(c.spokenEntries));
        EXPECT_EQ(Spoke("9 tokens!"), c.tokens > 0);
        if (c.tokens == 0)
        {
            EXPECT_FLOAT_EQ(screen->tokensContainer->containerRect->LocalScale().x, 0.0f); // never popped
        }
        // This reaches 11.9 s, past the end at about 10 s. The probe is new in each case, so
        // exactly one end is expected each time.
        RT().RunFor(10);
        EXPECT_EQ(queue.ends, 1);
    }
}

TEST_F(LevelResult, ChestWordingAndUnlockedChest)
{
    // Zero and negative counts share the unlocked wording, so earning more plays than needed is no
    // special case.
    const struct
    {
        int left;
        const char* text;
    } cases[] = {{2, "Complete 2 more games to unlock your treasure chest"},
                 {1, "Complete 1 more game to unlock your treasure chest"},
                 {0, "You've unlocked your treasure chest!"},
                 {-1, "You've unlocked your treasure chest!"}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelGameEnd::ChestText(c.left), c.text) << c.left;

    StoredTutorialFinished(true);
    // 3 of 3 plays leave none to go, which selects the unlock sound and text. The empty prize box
    // keeps the claim out of it.
    GameEnd(0, 3, 3, "");
    probe.Start(*screen);
    RT().RunFor(5.5);
    EXPECT_TRUE(SoundPlayed(LevelGameEnd::Sounds::Unlock));
    EXPECT_FALSE(SoundPlayed(LevelGameEnd::Sounds::LevelProgressBar));
    RT().RunFor(1.0);
    EXPECT_EQ(screen->levelProgress->Text(), "3 / 3");
    EXPECT_TRUE(Spoke("You've unlocked your treasure chest!"));
}

TEST_F(LevelResult, PrizeBoxAnswersDecideTheFollowUpScreens)
{
    GameEndInfo::PrizeBoxToken = "box";
    // The rewarded screen is queued twice in the first case, so removing just one of its entries
    // would show.
    const struct
    {
        const char* answer;
        std::deque<BaseAnimationSequence*> before;
        std::deque<BaseAnimationSequence*> after;
        bool maxTokens;
    } cases[] = {
        // The token maximum drops every queued rewarded step before the chest plays.
        {R"({"max_tokens":true,"tokens_awarded":5})", {rewarded, interstitial, rewarded}, {chest, interstitial}, true},
        // A box without tokens still brings the chest screen.
        {R"({"tokens_awarded":0})", {interstitial, rewarded}, {chest, interstitial, rewarded}, false},
        // No answer: nothing is queued, the queue goes on.
        {"", {rewarded}, {rewarded}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        http.answerText = c.answer;
        // Recognisable values, so that an answer which must not touch the data can be told from
        // one that overwrites it.
        GameEndInfo::PrizeBoxData = Responses::PrizeBoxData{3, 3, 3, 3};
        QueueProbe queue;
        queue.queue = c.before;
        queue.Start(*screen);
        // Called right after the start, so the claim is tested without waiting for the timeline
        // that normally leads to it.
        screen->GoToNextLevel();
        RT().RunFrames(4, 0.016f); // the access step and the answer take a frame each
        EXPECT_EQ(queue.queue, c.after);
        EXPECT_EQ(queue.ends, 1);
        EXPECT_EQ(GameEndInfo::MaxTokens, c.maxTokens);
        if (*c.answer)
            EXPECT_EQ(GameEndInfo::PrizeBoxData->tokens, c.maxTokens ? 5 : 0);
        else
            EXPECT_EQ(GameEndInfo::PrizeBoxData->tokens, 3); // untouched without an answer
    }
    // One claim for each of the three cases; the one with the empty answer was sent as well and is
    // not repeated.
    EXPECT_EQ(RewardClaims(), 3);

    // No prize box: nothing to claim, no request, and the screen ends at once.
    GameEndInfo::PrizeBoxToken.clear();
    probe.Start(*screen);
    screen->GoToNextLevel();
    // Checked before any frame runs: with nothing to claim, the end comes within the call itself.
    EXPECT_EQ(probe.ends, 1);
    RT().RunFrames(4, 0.016f);
    EXPECT_EQ(RewardClaims(), 3);
}

TEST_F(LevelResult, AnOpenPrizePanelHoldsTheChestTimeline)
{
    StoredTutorialFinished(true);
    GameEnd(0, 1, 4, "");
    probe.Start(*screen);
    RT().RunFor(2.5); // the submission is over: the chest part plays
    // The hold below means something only if the chest timeline is already running, about 0.5 s in
    // at this point.
    ASSERT_TRUE(screen->ChestTimeline().IsActive());
    qor::Qor::DailyPrizeSwivelOpened.Invoke();
    // More than twice the 8 s the chest part needs, so the screen would have ended by now if the
    // open panel did not hold it.
    RT().RunFor(20);
    EXPECT_EQ(probe.ends, 0);
    EXPECT_EQ(screen->levelProgress->Text(), "0 / 4"); // held before the bar grows
    qor::Qor::DailyPrizeSwivelClosed.Invoke();
    // The timeline goes on from where it stopped: 0.5 + 5 = 5.5 s is enough for the bar to grow
    // but short of the 8 s at which the screen ends. Another 3.5 s brings it to 9 s and past the
    // end.
    RT().RunFor(5);
    EXPECT_EQ(screen->levelProgress->Text(), "1 / 4");
    EXPECT_EQ(probe.ends, 0);
    RT().RunFor(3.5);
    EXPECT_EQ(probe.ends, 1);
}

TEST_F(LevelResult, FirstResultWithTheDailyPrizeShowsThePrizeTutorialOnce)
{
    // The stored flag is left unset here, in contrast to the tests above, so the tutorial still
    // counts as unseen.
    Featured("dailyprize");
    GameEnd(0, 1, 4, "");
    // The daily prize is up, without a controller here: the hub reports the submission at once.
    qor::DailyPrize::IsInitialized = true;
    probe.Start(*screen);
    RT().RunFor(2.1);
    Ftux::AppPrizeFtux* tutorial = screen->AppPrizeFtuxObj();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(&tutorial->GetTransform().Parent()->GetObject(), root); // under the scene's canvas
    RT().RunFor(0.8); // started 0.75 s after it was made, shown half a second later
    EXPECT_EQ(tutorial->startingDialogue->Text(), Ftux::AppPrizeFtux::DailyDialogueText);
    // The canvas is already raised above the others while the tutorial is still transparent, so it
    // is on top from the first visible moment of its fade.
    EXPECT_TRUE(tutorial->canvas->OverrideSorting());
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 0.0f);
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 1.0f);
    // One press finishes the tutorial within the call: the flag is stored, the canvas turns
    // transparent and its sorting goes back to normal, without a frame between.
    tutorial->startingDialogue->blockerBtn->Press();
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().appPrizeFtuxFinished);
    EXPECT_FLOAT_EQ(tutorial->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(tutorial->canvas->OverrideSorting());
    // The tutorial adds the attract animation and 2 s: the end comes 10 s after the chest part began.
    RT().RunFor(8.0); // t = 11.4
    EXPECT_EQ(probe.ends, 0);
    // The chest part began at 2 s and now lasts 10 s, so the end falls at about 12 s, between the
    // checks at 11.4 and 12.4.
    RT().RunFor(1.0);
    EXPECT_EQ(probe.ends, 1);

    // Next time the tutorial is finished: no new one.
    probe.Start(*screen);
    // Long enough for the normal end at about 10 s but short of 12 s, so the second end also shows
    // that the tutorial's extra time is gone. The unchanged pointer shows that no new tutorial was
    // made.
    RT().RunFor(11);
    EXPECT_EQ(screen->AppPrizeFtuxObj(), tutorial);
    EXPECT_EQ(probe.ends, 2);
}

TEST_F(LevelResult, WithoutTheDailyPrizeThePrizeTutorialIsMarkedSeen)
{
    // Neither the stored flag nor the daily prize is set up here. The flag found below was
    // therefore written by the screen itself, although no tutorial was shown.
    GameEnd(0, 1, 4, "");
    probe.Start(*screen);
    RT().RunFor(2.5);
    EXPECT_EQ(screen->AppPrizeFtuxObj(), nullptr);
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().appPrizeFtuxFinished);

    // The wording follows the featured prize: daily, or weekly for anything else.
    for (const char* featured : {"weeklyprize", "", "monthlyprize"})
    {
        // The empty name and the monthly prize both fall back to the weekly text, unlike the
        // counter title, which has a wording of its own for the monthly prize.
        Featured(featured);
        EXPECT_EQ(Ftux::AppPrizeFtux::StartingDialogueString(), Ftux::AppPrizeFtux::WeeklyDialogueText) << featured;
    }
}

} // namespace
