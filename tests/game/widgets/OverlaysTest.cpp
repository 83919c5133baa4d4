/*
 * Builds prompts, popups and an interstitial step as scene objects, shows them through their own
 * calls and checks what a player would see, hear or trigger. A test wires the child objects a
 * widget needs, starts it, advances time through the fixture's runtime and reads labels, alpha,
 * scale and counted callbacks. A check made before time advances covers what the call did at once;
 * one made after it covers the tweens. The current level and game type are static, so tests set
 * them before the call that reads them.
 */
#include "../base/GameSceneFixture.h"
#include "../sequences/QueueProbe.h"

#include "game/data/LevelInfo.h"
#include "game/data/PromoTransaction.h"
#include "game/sequences/InterstitialAd.h"
#include "game/shell/ErrorController.h"
#include "game/widgets/LayeredText.h"
#include "game/widgets/NoMoreLevelsPrompt.h"
#include "game/widgets/ProcessingTokensController.h"
#include "game/widgets/PromoPrompt.h"
#include "game/widgets/RegCompletePopup.h"
#include "game/widgets/TokenBalance.h"
#include "game/widgets/ZentoriaInfoPopup.h"

#include "framework/core/Tracker.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/sdk/Value.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace
{

using PersistentData::GameEndInfo;
using PersistentData::PromoTransaction;

// The builders return raw pointers into the scene, which owns the objects, so a pointer is good
// only until its widget destroys itself.
class Overlays : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // The hook is reached through the class, not an instance, so it captures this fixture to
        // collect each text. It is set after the base set-up so that nothing there can replace it.
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
    }

    GameObjects::LayeredText* Layered(const std::string& name, engine::Object* parent)
    {
        auto* object = Ui(name, parent);
        auto* text = object->AddComponent<GameObjects::LayeredText>();
        text->background = Ui("Bg", object)->AddComponent<engine::text::Label>();
        text->foreground = Ui("Fg", object)->AddComponent<engine::text::Label>();
        return text;
    }
    GameObjects::TokenBalance* Counter(const std::string& name, engine::Object* parent)
    {
        auto* object = Ui(name, parent);
        auto* counter = object->AddComponent<GameObjects::TokenBalance>();
        counter->label = Ui("Value", object)->AddComponent<engine::text::Label>();
        return counter;
    }

    GameObjects::NoMoreLevelsPrompt* NoMoreLevels()
    {
        auto* root = Ui("Prompt");
        auto* prompt = root->AddComponent<GameObjects::NoMoreLevelsPrompt>();
        prompt->screenCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
        prompt->frame = &Rect(Ui("Frame", root));
        prompt->headerLabel = Ui("Header", root)->AddComponent<engine::text::Label>();
        prompt->confirmBtn = Ui("Confirm", root)->AddComponent<engine::ui::Button>();
        // One 16 ms frame lets the new components run their start code before a test calls
        // ShowScreen.
        RT().Step(0.016f);
        return prompt;
    }

    // "Last Level" of every "Out_Of_Levels" sent so far.
    static std::vector<std::string> OutOfLevelsTracked()
    {
        std::vector<std::string> levels;
        // The queue is read front to back, so the last entry belongs to the newest show. Events
        // without parameters are skipped because the inner loop dereferences them.
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == "Out_Of_Levels" && call.Parameters)
                for (const auto& property : *call.Parameters)
                    if (property.key == "Last Level")
                        levels.push_back(engine::sdk::ValueText(property.value));
        return levels;
    }

    std::vector<std::string> spoken;
};

TEST_F(Overlays, NoMoreLevelsOkHidesThenRunsOnlyTheLatestCallbackAndEveryShowIsTracked)
{
    GameObjects::NoMoreLevelsPrompt* prompt = NoMoreLevels();
    // The tracked event takes the level at the moment of the show, so the value is set first: two
    // shows at 0 and one at -2 must give 0, 0, -2.
    PersistentData::LevelInfo::CurrentLevel = 0;

    std::vector<std::string> order;
    prompt->ShowScreen([&] { order.push_back("first"); });
    RT().RunFor(0.5);
    prompt->confirmBtn->Press();
    // Checked with no time step after the press: the callback runs inside the press itself and
    // does not wait for the fade to end.
    EXPECT_EQ(order, std::vector<std::string>{"first"});
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(prompt->screenCanvasGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(prompt->frame->LocalScale().x, 0);

    prompt->ShowScreen([&] { order.push_back("second"); });
    // Pressed in the same frame as the show, so the button must respond before the fade-in has
    // moved. Had the first callback been kept, the list would hold "first" twice.
    prompt->confirmBtn->Press();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

    PersistentData::LevelInfo::CurrentLevel = -2;
    prompt->ShowScreen();
    EXPECT_EQ(OutOfLevelsTracked(), (std::vector<std::string>{"0", "0", "-2"}));
}

TEST_F(Overlays, NoMoreLevelsShownRightAfterAHideEndsShown)
{
    GameObjects::NoMoreLevelsPrompt* prompt = NoMoreLevels();
    PersistentData::LevelInfo::CurrentLevel = 0;
    prompt->ShowScreen();
    RT().RunFor(0.5);

    // The hide is still fading when the next show starts.
    prompt->HideScreen();
    RT().Step(0.05f);
    // Changing the level from 0 to 5 ties the header and the last tracked value to the second
    // show, not to the first.
    PersistentData::LevelInfo::CurrentLevel = 5;
    prompt->ShowScreen();
    // By 0.6 s a leftover hide tween would also have run out, so it would show here as alpha or
    // scale 0 instead of 1.
    RT().RunFor(0.6);
    EXPECT_FLOAT_EQ(prompt->screenCanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(prompt->frame->LocalScale().x, 1);
    EXPECT_TRUE(prompt->screenCanvasGroup->BlocksRaycasts());
    EXPECT_EQ(prompt->headerLabel->Text(), "please reboot the app to refresh for today's levels.");
    EXPECT_EQ(OutOfLevelsTracked().back(), "5");
}

TEST_F(Overlays, TheLobbysLevelRequestWithALevelButNoCodeAsksForARestartThatQuits)
{
    GameObjects::NoMoreLevelsPrompt* prompt = NoMoreLevels();
    Controller::LobbyController* lobby = AddLobby();
    lobby->noMoreLevelsPrompt = prompt;
    int quits = 0;
    Controller::ErrorController::QuitRequested += [&] { ++quits; };

    PersistentData::LevelInfo::CurrentLevel = 5;
    // Level 5 with its code cleared is the case under test; both are static, so neither is left to
    // whatever value an earlier test gave it.
    PersistentData::LevelInfo::CurrentLevelCode.clear();
    lobby->LoadLevel();
    EXPECT_EQ(prompt->headerLabel->Text(), "please reboot the app to refresh for today's levels.");
    RT().RunFor(0.5);
    EXPECT_TRUE(prompt->screenCanvasGroup->BlocksRaycasts());
    prompt->confirmBtn->Press();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(OutOfLevelsTracked(), std::vector<std::string>{"5"});
}

TEST_F(Overlays, PromoPromptShowsTheAwardedCountsAndDestroysItselfOnClose)
{
    auto* root = Ui("Promo Prompt");
    auto* prompt = root->AddComponent<GameObjects::PromoPrompt>();
    prompt->screenCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    prompt->frame = &Rect(Ui("Frame", root));
    prompt->header = Layered("Header", root);
    prompt->message = Layered("Message", root);
    prompt->closeBtn = Ui("Close", root)->AddComponent<engine::ui::Button>();
    prompt->confirmBtn = Ui("Confirm", root)->AddComponent<engine::ui::Button>();
    prompt->confirmBtnLabel = Layered("Caption", root);
    prompt->hintBalance = Counter("Hints", root); // no token or shuffle counter in this template
    RT().Step(0.016f);

    PromoTransaction award;
    award.Type = PromoTransaction::TransactionType::Hints;
    // Hints is 40 and HintsAwarded is 3, so a counter reading 3 proves that the awarded amount is
    // shown and not the other field.
    award.Hints = 40;
    award.HintsAwarded = 3;
    award.HeaderCopy = "FREE HINTS!";
    award.BodyCopy = "Enjoy";
    award.ButtonCopy = "COLLECT";
    prompt->Init(award);
    EXPECT_EQ(prompt->hintBalance->label->Text(), "3");
    EXPECT_EQ(prompt->header->GetStringValue(), "FREE HINTS!");
    EXPECT_EQ(prompt->message->GetStringValue(), "Enjoy");
    EXPECT_EQ(prompt->confirmBtnLabel->GetStringValue(), "COLLECT");
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(prompt->screenCanvasGroup->Alpha(), 1);
    EXPECT_TRUE(prompt->screenCanvasGroup->BlocksRaycasts());

    engine::Handle<GameObjects::PromoPrompt> alive(prompt);
    engine::ui::Button* close = prompt->closeBtn.Get();
    engine::ui::Button* confirm = prompt->confirmBtn.Get();
    confirm->Press();
    close->Press(); // a second tap during the fade starts nothing new
    // Raycasts stop in the press itself, before any time passes. Press goes straight to the
    // button, so the second tap also tests that closing guards itself and does not lean on the
    // raycast flag.
    EXPECT_FALSE(prompt->screenCanvasGroup->BlocksRaycasts());
    RT().RunFor(0.2);
    EXPECT_TRUE(alive);
    // The prompt is still there 0.2 s after the press and gone at 0.5 s, so neither press destroys
    // it on the spot.
    RT().RunFor(0.3);
    EXPECT_FALSE(alive);
}

TEST_F(Overlays, TopPrizeInfoPopupTextAndButtons)
{
    // No frame runs between building and Init, so Init has to work on a popup whose components
    // have not started yet.
    auto makePopup = [this] {
        auto* root = Ui("Info Popup");
        auto* popup = root->AddComponent<GameObjects::ZentoriaInfoPopup>();
        popup->screenCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
        popup->frame = &Rect(Ui("Frame", root));
        popup->message = Layered("Message", root);
        popup->messageLabelAda = popup->message->GetObject().AddComponent<engine::access::AccessibleLabel>();
        popup->closeBtn = Ui("Close", root)->AddComponent<engine::ui::Button>();
        popup->playBtn = Ui("Play", root)->AddComponent<engine::ui::Button>();
        return popup;
    };

    GameObjects::ZentoriaInfoPopup* standard = makePopup();
    standard->Init("");
    EXPECT_EQ(standard->message->GetStringValue(), "Complete any\nlevel to get\n<size=120>2x Entries!</size>");
    EXPECT_EQ(engine::access::ScreenReader::Instance().StartItem(), standard->messageLabelAda.Get());
    RT().RunFor(0.5);
    EXPECT_FLOAT_EQ(standard->screenCanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(standard->frame->LocalScale().x, 1);
    engine::Handle<GameObjects::ZentoriaInfoPopup> first(standard);
    // Closing takes effect within one 16 ms frame, unlike the promo prompt above, which outlives
    // its press by at least 0.2 s.
    standard->closeBtn->Press();
    RT().Step(0.016f);
    EXPECT_FALSE(first);

    GameObjects::ZentoriaInfoPopup* custom = makePopup();
    custom->Init("Double up today");
    EXPECT_EQ(custom->message->GetStringValue(), "Double up today");
    // Play without a lobby asks nothing and still closes the popup.
    engine::Handle<GameObjects::ZentoriaInfoPopup> second(custom);
    custom->playBtn->Press();
    RT().Step(0.016f);
    EXPECT_FALSE(second);
}

TEST_F(Overlays, RegCompletePopupDefaultsAndPlayNow)
{
    auto* root = Ui("Reg Complete Popup");
    auto* popup = root->AddComponent<GameObjects::RegCompletePopup>();
    popup->screenCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    popup->message = Layered("Message", root);
    popup->buttonLabel = Layered("Caption", root);
    popup->playNowBtn = Ui("Play Now", root)->AddComponent<engine::ui::Button>();
    RT().Step(0.016f);

    // The callbacks add different amounts, so the total names the one that ran: 10 is the second
    // alone, 1 the first alone and 11 both.
    int plays = 0;
    popup->Init([&] { ++plays; }, "", "");
    EXPECT_EQ(popup->buttonLabel->GetStringValue(), "PLAY NOW");
    EXPECT_EQ(popup->message->GetStringValue(), "NOW YOU ARE READY\nTO GET IN THE GAME!");
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(popup->screenCanvasGroup->Alpha(), 1);

    popup->Init([&] { plays += 10; }, "GO", "Welcome aboard");
    EXPECT_EQ(popup->buttonLabel->GetStringValue(), "GO");
    EXPECT_EQ(popup->message->GetStringValue(), "Welcome aboard");
    popup->playNowBtn->Press();
    EXPECT_EQ(plays, 10); // the listener was replaced, not stacked
    RT().RunFor(0.3);
    EXPECT_FLOAT_EQ(popup->screenCanvasGroup->Alpha(), 1); // play-now leaves it up
}

// A speed round's interstitial step plays the processing overlay first; with speed-round
// interstitials switched off it then ends without an ad.
TEST_F(Overlays, SpeedRoundInterstitialStepWaitsForTheProcessingOverlay)
{
    auto* stepObject = Ui("Interstitial Ad");
    auto* step = stepObject->AddComponent<AnimationSequences::InterstitialAd>();
    step->mainCanvasGroup = stepObject->AddComponent<engine::ui::CanvasGroup>();
    auto* overlayObject = Ui("Processing Tokens", stepObject);
    auto* overlay = overlayObject->AddComponent<GameObjects::ProcessingTokensController>();
    overlay->frameCanvasGroup = overlayObject->AddComponent<engine::ui::CanvasGroup>();
    overlay->headerRect = &Rect(Ui("Header", overlayObject));
    overlay->footerRect = &Rect(Ui("Footer", overlayObject));
    overlay->audioClips = {engine::audio::AudioClip::Create("ProcessingTokensTransition", 1.0f)};
    step->processingTokens = overlay;
    RT().Step(0.016f);

    // Left over from an earlier show: the reset puts frame and header back to their start.
    overlay->frameCanvasGroup->SetAlpha(1);
    // DailyChallenge is the game type the step treats as a speed round. Both fields are static and
    // must be set before the probe starts the step, which picks its path from them.
    GameEndInfo::Type = GameEndInfo::GameType::DailyChallenge;
    GameEndInfo::DailyChallengeShowInterstitialAd = false;
    QueueProbe probe;
    probe.Start(*step);
    // No time has passed since the start, so the alpha of 1 set above must have been cleared by
    // the reset and not by a tween.
    EXPECT_FLOAT_EQ(overlay->frameCanvasGroup->Alpha(), 0);
    EXPECT_FLOAT_EQ(overlay->headerRect->LocalScale().x, 0);

    RT().RunFor(1.0);
    EXPECT_FLOAT_EQ(overlay->frameCanvasGroup->Alpha(), 1);
    EXPECT_FLOAT_EQ(overlay->headerRect->LocalScale().x, 1);
    EXPECT_NE(Controller::AudioController::GetInstance()->SoundEffectSource("ProcessingTokensTransition"), nullptr);
    EXPECT_EQ(spoken, std::vector<std::string>{"PROCESSING YOUR ENTRIES!"});
    RT().RunFor(2.6);
    EXPECT_EQ(probe.ends, 0); // 3.6 s: still holding
    // The total reaches 3.9 s, so the step ends between 3.6 s and 3.9 s, and exactly once.
    RT().RunFor(0.3);
    EXPECT_EQ(probe.ends, 1);
}

} // namespace
