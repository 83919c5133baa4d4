/*
 * Plays the chain of screens around the top-prize offer: the offer itself, its award screen, its
 * registration prompt and registration-complete. Accepting the offer claims the reward and queues
 * the award screen for a fully registered user, and queues the prompt for others. The prompt waits
 * for a loaded user and the lobby before it claims or gives up, while the award screen runs on
 * time alone. The tests feed this through static game-end data, the stored user and a faked HTTP
 * layer, then read the outcome from a QueueProbe, the sent requests and the tracking queue.
 * InitData has to run before the offer is started, since it also prepares the award screen.
 */
#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/level/BaseGameController.h"
#include "game/sequences/RegComplete.h"
#include "game/sequences/Zentoria.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/sequences/ZentoriaPrompt.h"
#include "game/tutorials/RegistrationFtux.h"

#include "framework/records/QorUser.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"

#include <deque>
#include <string>
#include <vector>

namespace
{

using AnimationSequences::BaseAnimationSequence;
using AnimationSequences::RegComplete;
using AnimationSequences::Zentoria;
using AnimationSequences::ZentoriaEntries;
using AnimationSequences::ZentoriaPrompt;
using PersistentData::GameEndInfo;
using Levels = qor::Qor::UserRegLevels;

// The two addresses serve as keys into DownloadedTextures: a test that wants a picture stores a
// texture under one of them before calling InitData.
constexpr const char* TileUrl = "https://assets.test/tile.png";
constexpr const char* BannerUrl = "https://assets.test/banner.png";
// The answer for a claim that is meant to succeed. Setting answerFails makes the claim fail even
// when this text is also set.
constexpr const char* RewardAnswer =
    R"({"tokens":10,"previous_balance":0,"tokens_earned":0,"tokens_awarded":0,"max_tokens":false})";

// The offer, its award screen, its registration prompt and the registration-complete screen, laid
// out as the game scenes lay them out.
class TopPrize : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // The hook captures the fixture and gathers spoken text in order, so a test can check both
        // the wording and that it was spoken once.
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        GameEndInfo::ZentoriaRules = "https://example.test/rules";
        GameEndInfo::ZentoriaFacts = "https://example.test/facts";
        GameEndInfo::FirstGameplayToken = "first-play";
        GameEndInfo::zentoriaRewardKey = "zentoria_2x";
        GameEndInfo::zentoriaTileImagePath = TileUrl;
        GameEndInfo::zentoriaRewardImagePath = BannerUrl;
        regComplete = Screen<RegComplete>("Reg Complete");
        regComplete->BuildLayout();
        entries = Screen<ZentoriaEntries>("Zentoria Entries");
        entries->BuildLayout();
        prompt = Screen<ZentoriaPrompt>("Zentoria Prompt");
        prompt->BuildLayout();
        // These links are the pointers the screens push to the queue, which is why the tests can
        // compare the queue with the fixture's own members.
        prompt->zentoriaEntries = entries;
        prompt->regComplete = regComplete;
        offer = Screen<Zentoria>("Zentoria");
        offer->BuildLayout();
        offer->zentoriaEntries = entries;
        offer->zentoriaPrompt = prompt;
        RT().Step(0.016f); // the screens start hidden and record their places
    }

    template <class T> T* Screen(const std::string& name)
    {
        auto* object = Ui(name);
        Rect(object).SetSizeDelta({1080, 1920});
        auto* screen = object->AddComponent<T>();
        screen->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        screen->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
        return screen;
    }

    // Only stores the user and raises no event, so a test decides for itself when the screens hear
    // of the change.
    static void SetUser(Levels level)
    {
        qor::Objects::QorUser user;
        user.RegLevel = level;
        qor::QorUserService::User = std::make_shared<qor::Objects::QorUser>(user);
    }

    // Counts a claim by its PUT to the reward path. A request without a body still adds an entry,
    // so the size of the result is the number of claims since http.sent was last cleared.
    std::vector<std::string> RewardBodies() const
    {
        std::vector<std::string> bodies;
        for (const auto& request : http.sent)
            if (request.method == engine::HttpRequest::Method::Put &&
                request.url.find("/v1/game/reward") != std::string::npos)
                bodies.push_back(request.body.value_or(std::string()));
        return bodies;
    }

    // The tracked calls of `name`, each with its "Name" property ("-" when it has none).
    static std::vector<std::string> Tracked(const std::string& name)
    {
        // Reading leaves the tracking queue as it is, so in a test that loops over cases the
        // result covers all the passes so far.
        std::vector<std::string> names;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
        {
            if (call.EventName != name)
                continue;
            std::string value = "-";
            if (call.Parameters)
                for (const auto& p : *call.Parameters)
                    if (p.key == "Name")
                        value = std::get<std::string>(p.value);
            names.push_back(value);
        }
        return names;
    }

    // Runs the queue owner's handing-over: InitData, then Init.
    void ShowOffer(QueueProbe& probe)
    {
        // InitData on the offer reaches the award screen too: it sets that screen's message and
        // picture and lifts its banners to their starting places.
        offer->InitData();
        probe.Start(*offer);
    }

    static void Press(engine::ui::Button* button) { button->onClick.Invoke(); }

    std::vector<std::string> spoken;
    RegComplete* regComplete = nullptr;
    ZentoriaEntries* entries = nullptr;
    ZentoriaPrompt* prompt = nullptr;
    Zentoria* offer = nullptr;
};

TEST_F(TopPrize, OfferOpensWithItsImageLinksAndSpokenCopy)
{
    // A texture of 300 by 150 must give the image an aspect ratio of 2.
    Utils::Communication::DownloadedTextures[TileUrl] = std::make_shared<engine::Texture>(300, 150);
    std::vector<std::string> opened;
    qor::Qor::UrlClickedEvent += [&opened](const std::string& url) { opened.push_back(url); };
    engine::access::ScreenReader::Instance().SetEnabled(true);

    QueueProbe probe;
    ShowOffer(probe);
    RT().RunFrames(2, 0.016f);
    ASSERT_TRUE(offer->offerImage->GetTexture());
    EXPECT_EQ(offer->offerImage->GetTexture()->width, 300);
    EXPECT_FLOAT_EQ(offer->offerImageAspect->AspectRatio(), 2.0f);
    // The banner was not served: the award screen keeps no picture and still plays.
    EXPECT_FALSE(entries->sweepsBannerImage->GetTexture());

    EXPECT_TRUE(offer->IsShowing());
    EXPECT_EQ(spoken, std::vector<std::string>{offer->offerCopy});
    // Together with the two frames above this makes 22 frames of 0.016 s, about 0.35 s, by which
    // time the entrance has to be finished.
    RT().RunFrames(20, 0.016f);
    EXPECT_FLOAT_EQ(offer->offerCanvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(offer->offerRect->LocalScale().x, 1.0f);
    EXPECT_TRUE(offer->offerCanvasGroup->BlocksRaycasts());

    Press(offer->rulesBtn.Get());
    Press(offer->factsBtn.Get());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.test/rules", "https://example.test/facts"}));

    // Once the copy has been spoken the reader stands on the accept button, that one time only.
    qor::Qor::SpeakingComplete.Invoke();
    auto& reader = engine::access::ScreenReader::Instance();
    EXPECT_EQ(reader.CurrentFocus(), offer->acceptButtonAda.Get());
    // The focus is cleared so that a listener still bound to the event would show itself by
    // setting it again.
    reader.ClearFocus();
    qor::Qor::SpeakingComplete.Invoke();
    EXPECT_EQ(reader.CurrentFocus(), nullptr);
}

TEST_F(TopPrize, AcceptClaimsOnlyForFullRegistration)
{
    // Only FULL_REG_GOLD claims directly. MINI_REG_PLUS is sent to the prompt just as a guest is.
    const struct
    {
        Levels level;
        bool claims;
    } cases[] = {{Levels::FULL_REG_GOLD, true}, {Levels::MINI_REG_PLUS, false}, {Levels::Guest, false}};
    for (const auto& c : cases)
    {
        SetUser(c.level);
        // The request list is emptied for each pass, so the claim count below belongs to this case
        // alone. The tracking queue is not emptied.
        http.sent.clear();
        http.answerText = RewardAnswer;
        QueueProbe probe;
        ShowOffer(probe);
        Press(offer->acceptBtn.Get());
        Press(offer->acceptBtn.Get());  // a second tap claims nothing more
        Press(offer->declineBtn.Get()); // nor does a decline while the claim is under way
        // The claim is answered over the following frames, and the offer pushes the award screen
        // and ends only after that.
        RT().RunFrames(4, 0.016f);
        const auto expected = c.claims ? std::deque<BaseAnimationSequence*>{entries}
                                       : std::deque<BaseAnimationSequence*>{prompt};
        EXPECT_EQ(probe.queue, expected) << static_cast<int>(c.level);
        EXPECT_EQ(probe.ends, 1) << static_cast<int>(c.level);
        EXPECT_EQ(RewardBodies().size(), c.claims ? 1u : 0u);
        // Accepting stores no offer date, whichever screen follows; the date belongs to the
        // decline path.
        EXPECT_TRUE(Utils::DataManager::GetPersistentData().zentoriaOfferDate.empty());
    }
    EXPECT_EQ(RewardBodies(), std::vector<std::string>{}); // the last case claimed nothing
    // One event over the three passes: it comes from the fully registered user, and being sent to
    // the prompt does not count as an entry earned.
    EXPECT_EQ(Tracked("SweepsEntry_Earned"), std::vector<std::string>{"zentoria_2x"});
}

TEST_F(TopPrize, FailedClaimEndsWithoutTheAward)
{
    SetUser(Levels::FULL_REG_GOLD);
    http.answerFails = true;
    GameEndInfo::zentoriaRewardKey.clear();
    QueueProbe probe;
    ShowOffer(probe);
    Press(offer->acceptBtn.Get());
    EXPECT_EQ(probe.ends, 0); // waits for the answer
    RT().RunFrames(4, 0.016f);
    EXPECT_TRUE(probe.queue.empty());
    EXPECT_EQ(probe.ends, 1);
    // The event is tracked although the claim failed, so it marks a claim that was made and not an
    // award that was granted.
    EXPECT_EQ(Tracked("SweepsEntry_Earned"), std::vector<std::string>{""});
}

TEST_F(TopPrize, DeclineHidesTheOfferUntilTheTimeoutHasPassed)
{
    // With a timeout of 0 the offer is still held back on the day of the decline, because no whole
    // day has passed, and is due again after one day.
    GameEndInfo::ZentoriaDeclineTimeout = 0;
    QueueProbe probe;
    ShowOffer(probe);
    Press(offer->declineBtn.Get());
    Press(offer->declineBtn.Get());
    EXPECT_EQ(probe.ends, 1);
    const std::string stored = Utils::DataManager::GetPersistentData().zentoriaOfferDate;
    // The date is kept as text in the current culture's short form, and TopPrizeOfferDue is given
    // that same text.
    EXPECT_EQ(stored, engine::Culture::Current().Format(engine::DateTime::Today(), "d"));
    EXPECT_EQ(Tracked("SweepsEntry_Dismissed").size(), 1u);
    EXPECT_FALSE(Controller::BaseGameController::TopPrizeOfferDue(stored)); // not again today
    _clock->Advance(engine::TimeSpan::FromDays(1));
    EXPECT_TRUE(Controller::BaseGameController::TopPrizeOfferDue(stored)); // back tomorrow
}

TEST_F(TopPrize, AwardScreenDropsInStampsItsBadgesAndEndsByItself)
{
    // The resting places are read before InitData moves the banners away, and serve below for both
    // the starting offsets and the final positions.
    const auto titleAt = entries->titleBanner->LocalPosition();
    const auto bannerAt = entries->sweepsBanner->LocalPosition();
    Utils::Communication::DownloadedTextures[BannerUrl] = std::make_shared<engine::Texture>(400, 100);
    offer->InitData();
    RT().Step(0.016f);
    const int height = engine::ui::Screen::Height();
    // The offsets use integer division before the cast: a height of 1000 would lift the title by
    // 333, not 333.33. The screen has to round the same way for these comparisons to hold.
    EXPECT_FLOAT_EQ(entries->titleBanner->LocalPosition().y, titleAt.y + static_cast<float>(height / 3));
    EXPECT_FLOAT_EQ(entries->sweepsBanner->LocalPosition().y, bannerAt.y + static_cast<float>(height / 4));
    // The banner texture is 400 by 100, which gives a ratio of 4.
    EXPECT_FLOAT_EQ(entries->sweepsBannerAspect->AspectRatio(), 4.0f);
    EXPECT_EQ(entries->message->Text(), "2x Zentoria Entries\nComplete!");
    EXPECT_FLOAT_EQ(entries->entry1CanvasGroup->Alpha(), 0.0f);
    // The badges start hidden, and the second one at double size; stamping brings it down to scale
    // 1, as checked at 2 s.
    EXPECT_FLOAT_EQ(entries->entry2CanvasGroup->GetTransform().LocalScale().x, 2.0f);

    QueueProbe probe;
    probe.Start(*entries);
    EXPECT_TRUE(entries->IsShowing());
    auto* audio = Controller::AudioController::GetInstance();
    EXPECT_NE(audio->SoundEffectSource("BadgesIntro"), nullptr);
    RT().RunFrames(100, 0.01f); // 1 s: the title is back, the first badge has stamped
    EXPECT_NE(audio->SoundEffectSource("BadgeHit"), nullptr);
    EXPECT_EQ(spoken, std::vector<std::string>{"2x Zentoria Entries\nComplete!"});
    RT().RunFrames(100, 0.01f); // 2 s
    EXPECT_EQ(entries->titleBanner->LocalPosition(), titleAt);
    EXPECT_EQ(entries->sweepsBanner->LocalPosition(), bannerAt);
    EXPECT_FLOAT_EQ(entries->messageRect->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(entries->entry1CanvasGroup->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(entries->entry2CanvasGroup->GetTransform().LocalScale().x, 1.0f);
    EXPECT_NE(audio->SoundEffectSource("BadgeEndHit"), nullptr);
    // These frames bring the total to 470 of 0.01 s. The screen must still be up at 4.7 s and gone
    // by 4.8 s, with no button pressed, so a change to any step of its timeline can move it out of
    // this window.
    RT().RunFrames(270, 0.01f); // 4.7 s
    EXPECT_EQ(probe.ends, 0);
    RT().RunFrames(10, 0.01f); // 4.8 s
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(entries->IsShowing());
}

// Adds the framework host and its registration tutorial to the laid-out screens and has the prompt
// already showing when each test begins.
class TopPrizePrompt : public TopPrize
{
protected:
    void SetUp() override
    {
        TopPrize::SetUp();
        host = AddHost();
        tutorial = Ui("Registration Ftux")->AddComponent<Ftux::RegistrationFtux>();
        host->RegistrationFtuxObj = tutorial;
        RT().Step(0.016f);
        probe.Start(*prompt);
        // Twenty frames of 0.016 s, 0.32 s in all, carry the prompt through its entrance, so its
        // frame stands at full scale when the test starts.
        RT().RunFrames(20, 0.016f);
    }

    // Announces the user and the lobby in either order. The user is stored before both events, so
    // a listener to the first one already finds the new level.
    void Reload(Levels level, bool lobbyFirst)
    {
        SetUser(level);
        // The event is given a copy, which stays valid even if a listener replaces the stored
        // user.
        qor::Objects::QorUser user = *qor::QorUserService::User;
        if (lobbyFirst)
            Controller::LobbyController::LobbyInitialized.Invoke();
        qor::Qor::UserLoadedEvent.Invoke(user);
        if (!lobbyFirst)
            Controller::LobbyController::LobbyInitialized.Invoke();
    }

    Controller::QorFrameworkController* host = nullptr;
    Ftux::RegistrationFtux* tutorial = nullptr;
    QueueProbe probe;
};

TEST_F(TopPrizePrompt, OpensAndGivesTheChoiceBackWhenTheFlowClosesWithoutAUser)
{
    EXPECT_TRUE(prompt->IsShowing());
    EXPECT_FLOAT_EQ(prompt->frame->LocalScale().x, 1.0f);
    Press(prompt->acceptBtn.Get());
    EXPECT_TRUE(tutorial->InProgress()); // the tutorial explains the form
    // The accept button is unbound while the registration flow is open, so a second tap cannot
    // start another one.
    EXPECT_EQ(prompt->acceptBtn->onClick.ListenerCount(), 0);
    qor::Qor::UserFlowClosedEvent.Invoke(true); // a user is on its way: keep waiting
    EXPECT_EQ(prompt->acceptBtn->onClick.ListenerCount(), 0);
    qor::Qor::UserFlowClosedEvent.Invoke(false);
    // A flow closed without a user binds the button again, exactly once, and the prompt stays open
    // for another try.
    EXPECT_EQ(prompt->acceptBtn->onClick.ListenerCount(), 1);
    EXPECT_EQ(probe.ends, 0);
}

TEST_F(TopPrizePrompt, ClaimsOnceFullyRegisteredAndQueuesRegistrationCompleteFirst)
{
    const struct
    {
        Levels level;
        bool lobbyFirst;
        bool answerFails;
        // The expected queue reads from front to back. The probe pushes to the front, so
        // registration-complete standing first means it was pushed after the award screen. With a
        // failed claim it stands alone, and MINI_REG_PLUS queues nothing here, unlike at the
        // token-cap notice.
        std::deque<BaseAnimationSequence*> queue;
    } cases[] = {
        {Levels::FULL_REG_GOLD, false, false, {regComplete, entries}},
        {Levels::FULL_REG_GOLD, true, true, {regComplete}},
        {Levels::MINI_REG_PLUS, true, false, {}},
        {Levels::MINI_REG, false, false, {}},
    };
    for (const auto& c : cases)
    {
        http.sent.clear();
        http.answerText = RewardAnswer;
        http.answerFails = c.answerFails;
        // The probe is reset in place, so callbacks from an earlier start still point to a live
        // object. In the first pass the prompt is already showing from SetUp and is started again;
        // it must still end only once.
        probe = QueueProbe();
        probe.Start(*prompt);
        Press(prompt->acceptBtn.Get());
        Reload(c.level, c.lobbyFirst);
        RT().RunFrames(4, 0.016f);
        EXPECT_EQ(probe.queue, c.queue) << static_cast<int>(c.level);
        EXPECT_EQ(probe.ends, 1);
        // Full registration sends one claim even in the case where the answer fails.
        EXPECT_EQ(RewardBodies().size(), c.level == Levels::FULL_REG_GOLD ? 1u : 0u);
        // Nothing is left listening for the next user.
        qor::Qor::UserLoadedEvent.Invoke(*qor::QorUserService::User);
        EXPECT_EQ(probe.ends, 1);
    }
    // Both FULL_REG_GOLD passes count as earned, the failed claim included. The two lower levels
    // count as dismissed, although the decline button was never pressed.
    EXPECT_EQ(Tracked("SweepsEntry_Earned").size(), 2u);
    EXPECT_EQ(Tracked("SweepsEntry_Dismissed").size(), 2u);
}

TEST_F(TopPrizePrompt, DeclineEndsStoringNothing)
{
    bool skipped = false;
    tutorial->SkippedEvent += [&skipped] { skipped = true; };
    Press(prompt->declineBtn.Get());
    EXPECT_EQ(probe.ends, 1);
    EXPECT_TRUE(probe.queue.empty());
    EXPECT_TRUE(skipped);
    // Unlike a decline on the offer itself, declining the prompt leaves the offer date empty.
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().zentoriaOfferDate.empty());
    EXPECT_TRUE(Controller::LobbyController::LobbyInitialized.Empty());
    // A user who finishes registering after the decline must not end the prompt a second time.
    Reload(Levels::FULL_REG_GOLD, false);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_EQ(Tracked("SweepsEntry_Dismissed").size(), 1u);
}

} // namespace
