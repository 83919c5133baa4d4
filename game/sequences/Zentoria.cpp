/*
 * Offers a sweepstakes entry and routes the player by registration level. InitData copies the
 * links and starts the image download, Start hides the panel, and Init opens it and decides what
 * the accept button does. Fully registered players claim a reward and may go on to the entries
 * screen; others are sent to the registration prompt; declining stores a date that keeps the offer
 * away. Each route first clears the choice buttons, then queues what follows, and finishes through
 * PreEndSequence, which here also ends the sequence.
 */
#include "game/sequences/Zentoria.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/level/SceneParts.h"
#include "game/sequences/ZentoriaEntries.h"
#include "game/sequences/ZentoriaPrompt.h"

#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/ScreenReader.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTweens.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

void Zentoria::Start()
{
    BaseAnimationSequence::Start();
    ToggleScreen(0, false);
    // The links are read at the tap, not at binding, so InitData may fill them after Start. These
    // two buttons are bound once and stay live, as ClearChoiceButtons leaves them alone.
    BindButton(rulesBtn.Get(), [this] { qor::Qor::LaunchUrlClickEvent(_rulesUrl, false, false); });
    BindButton(factsBtn.Get(), [this] { qor::Qor::LaunchUrlClickEvent(_factsUrl, false, false); });
    // The panel starts hidden once; later showings open it from where the last one left it.
    if (auto* group = offerCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (auto* rect = offerRect.Get())
        rect->SetLocalScale(engine::Vector3::Zero());
}

void Zentoria::OnDestroy()
{
    qor::Qor::SpeakingComplete.RemoveAllBoundTo(this);
}

// Copies values out of GameEndInfo, so those must be filled in before this is called. The entries
// screen is prepared here too, ahead of any claim that could queue it.
void Zentoria::InitData()
{
    _rulesUrl = GameEndInfo::ZentoriaRules;
    _factsUrl = GameEndInfo::ZentoriaFacts;
    if (auto* entries = zentoriaEntries.Get())
        entries->InitData();
    ZentoriaEntries::DownloadInto(*this, GameEndInfo::zentoriaTileImagePath, offerImage, offerImageAspect);
}

void Zentoria::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    const auto user = qor::Qor::GetUserData();
    // Strictly above MINI_REG_PLUS. A missing user counts as not registered and gets the prompt.
    const bool fullyRegistered =
        user && static_cast<int>(user->RegLevel) > static_cast<int>(qor::Qor::UserRegLevels::MINI_REG_PLUS);
    // Decided anew on each showing, so a player who registered since the last one now gets the
    // claim.
    if (fullyRegistered)
        BindButton(acceptBtn.Get(), [this] { ShowEntries(); });
    else
        BindButton(acceptBtn.Get(), [this] { ShowRegPrompt(); });
    BindButton(declineBtn.Get(), [this] { Decline(); });
    qor::Qor::SpeakText(offerCopy);
    ToggleScreen(1, true);
    // Once per showing, and only until the offer text has been spoken.
    qor::Qor::SpeakingComplete -= engine::Bind(this, &Zentoria::OfferSpoken);
    qor::Qor::SpeakingComplete += engine::Bind(this, &Zentoria::OfferSpoken);
    if (auto* group = offerCanvasGroup.Get())
    {
        // Set at once while the fade and scale take OpenSeconds, so the panel responds to touches
        // before it is fully open.
        group->SetBlocksRaycasts(true);
        engine::ui::UiTweens::Fade(*group, 1.0f, OpenSeconds).SetEase(engine::Ease::Linear);
    }
    if (auto* rect = offerRect.Get())
        engine::Tweens::Scale(*rect, 1.0f, OpenSeconds).SetEase(engine::Ease::Linear);
}

void Zentoria::OfferSpoken()
{
    // Removed on the first call, so later speech elsewhere in the game does not pull the reader
    // back to the accept button.
    qor::Qor::SpeakingComplete -= engine::Bind(this, &Zentoria::OfferSpoken);
    auto& reader = engine::access::ScreenReader::Instance();
    // The reader is resumed before the accept button is selected, which puts the player on the
    // choice right after hearing the offer.
    reader.Resume();
    if (auto* ada = acceptButtonAda.Get())
        reader.SelectElement(ada);
}

// Shared by all three choices: it stops further taps and also drops the speech listener, so speech
// ending after a choice cannot select a button on a screen that is closing.
void Zentoria::ClearChoiceButtons()
{
    for (auto* button : {acceptBtn.Get(), declineBtn.Get()})
        if (button)
            button->onClick.RemoveAllListeners();
    qor::Qor::SpeakingComplete -= engine::Bind(this, &Zentoria::OfferSpoken);
}

void Zentoria::ShowEntries()
{
    // One claim per showing; a decline while the claim is under way would end the screen twice.
    ClearChoiceButtons();
    // Tracked when the claim is sent, before its answer is known.
    qor::Qor::Track("SweepsEntry_Earned", {{"Name", GameEndInfo::zentoriaRewardKey}});
    auto onReward = [this](const Responses::GameRewardResponse* response) { OnGameReward(response); };
    StartTask(GameReward(GameEndInfo::FirstGameplayToken, std::move(onReward), false));
}

void Zentoria::OnGameReward(const Responses::GameRewardResponse* response)
{
    // Without a response the entries screen is not queued, but the sequence still ends, so a
    // failed claim does not hold the player here.
    if (response)
        AddToAnimation(zentoriaEntries.Get());
    PreEndSequence();
}

void Zentoria::ShowRegPrompt()
{
    ClearChoiceButtons();
    // Queued before PreEndSequence, because that call ends this screen.
    AddToAnimation(zentoriaPrompt.Get());
    PreEndSequence();
}

void Zentoria::Decline()
{
    ClearChoiceButtons();
    // The last day the offer stays hidden: the queue owner offers it again once that day is past.
    const engine::DateTime lastHiddenDay =
        engine::DateTime::Today().AddDays(GameEndInfo::ZentoriaDeclineTimeout);
    auto& stored = Utils::DataManager::GetPersistentData();
    // Written in the current culture's short date format, so code that reads it back has to parse
    // that same format.
    stored.zentoriaOfferDate = engine::Culture::Current().Format(lastHiddenDay, "d");
    Utils::DataManager::SavePersistentData(stored);
    qor::Qor::Track("SweepsEntry_Dismissed", {});
    PreEndSequence();
}

// Callers must queue any following screen before calling this, and must not call EndSequence
// afterwards.
void Zentoria::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

void Zentoria::BuildLayout()
{
    using namespace Controller::SceneParts;
    engine::Object* panel = Placed("Offer Panel", &GetObject(), {960, 1500}, {0, 0});
    // The rect and the canvas group belong to the same panel, so the opening scale and fade cover
    // everything placed under it.
    offerRect = &Rect(panel);
    offerCanvasGroup = panel->AddComponent<engine::ui::CanvasGroup>();
    Picture(Stretched("Panel Background", panel));
    engine::Object* imageObject = Placed("Offer Image", panel, {860, 860}, {0, 200});
    offerImage = imageObject->AddComponent<engine::ui::RawImage>();
    // The picture is decoration, so it must not catch touches.
    offerImage->SetRaycastTarget(false);
    offerImageAspect = imageObject->AddComponent<engine::ui::AspectRatioFitter>();
    // The width stays at 860 and the height follows the image's ratio: a picture twice as wide as
    // it is high becomes 430 high.
    offerImageAspect->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    auto button = [panel](std::string name, engine::Vector2 size, engine::Vector2 position, const char* label)
    {
        engine::ui::Button* b = ButtonObject(std::move(name), panel, size, position);
        Text("Label", &b->GetObject())->SetText(label);
        return b;
    };
    acceptBtn = button("Accept Button", {500, 150}, {0, -400}, "CLAIM ENTRY");
    // The reader gets its own element under the button, with wording in normal case instead of the
    // label's capitals.
    acceptButtonAda =
        Ui("Accept Ada", &acceptBtn->GetObject())->AddComponent<engine::access::AccessibleButton>();
    acceptButtonAda->SetText("Claim entry");
    declineBtn = button("Decline Button", {400, 110}, {0, -570}, "NO THANKS");
    rulesBtn = button("Rules Button", {200, 70}, {-150, -690}, "Rules");
    factsBtn = button("Facts Button", {200, 70}, {150, -690}, "Facts");
    // This text is only spoken, as no label here shows it; Init passes it to SpeakText, so it must
    // be set before the first showing.
    offerCopy = "You've earned a free entry into the Zentoria sweepstakes! Claim your entry?";
}

} // namespace AnimationSequences
