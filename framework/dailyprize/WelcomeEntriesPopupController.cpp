/*
 * Runs the daily entries popup from the server's status to the stored mark of the day.
 * GetDailyRewardStatus fetches the visit streak, and from it sets the bonus, the texts and the
 * button handlers; PopUi then shows the popup, or grants a first-time user the bonus silently.
 * Claiming submits the bonus and closes the popup, while a player at the maximum is sent to the
 * max-entries popup instead. _bonusRecorded links these paths: FinishDailyRewards stores the day
 * only when it is set.
 */
#include "framework/dailyprize/WelcomeEntriesPopupController.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/ScalableObject.h"
#include "framework/ui/WelcomeEntriesData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/text/CurvedTextOnACircle.h"
#include "engine/ui/Image.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiTweens.h"

namespace qor
{
namespace
{

using Art = Objects::Controllers::DailyPrize::PrizeArt;

std::string Featured()
{
    return Uninav::ConfigResponse ? Uninav::ConfigResponse->featured_prize : std::string();
}

// Returns a pointer into the shared configuration, not a copy, so it should be used at once and
// not kept across a change of ConfigResponse. Null means that the configuration or its app
// parameters are absent.
const Responses::GetAppServicesConfigResponse::AppServicesAppConfig* AppParams()
{
    if (!Uninav::ConfigResponse || !Uninav::ConfigResponse->app_params)
        return nullptr;
    return &*Uninav::ConfigResponse->app_params;
}

// IsEligible compares this text with the one StoreToday saved, so both have to go through this one
// format.
std::string Today()
{
    return engine::Culture::Current().Format(engine::DateTime::Now(), "d");
}

} // namespace

void WelcomeEntriesPopupController::ResetStatics()
{
    // Clears only the static state; an instance's own count, bonus and flags aren't touched.
    Instance = nullptr;
    DailyRewardResponse.reset();
    _claimed = false;
}
VOR_REGISTER_STATICS("qor::WelcomeEntriesPopupController", engine::StaticState::Layer::Framework,
                     &WelcomeEntriesPopupController::ResetStatics)

void WelcomeEntriesPopupController::Awake()
{
    // The first instance wins, and a later one destroys its own object without taking over
    // Instance.
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void WelcomeEntriesPopupController::OnMaxEntriesClosed()
{
    // Unsubscribes itself, so one visit to the max-entries popup finishes the day once.
    Qor::MaxEntriesClosed -= engine::Bind(this, &WelcomeEntriesPopupController::OnMaxEntriesClosed);
    _bonusRecorded = true; // nothing to record at the maximum
    FinishDailyRewards();
}

void WelcomeEntriesPopupController::OnDestroy()
{
    Qor::MaxEntriesClosed -= engine::Bind(this, &WelcomeEntriesPopupController::OnMaxEntriesClosed);
    // The test matters when a duplicate is destroyed: it must not clear the pointer to the
    // instance that stays.
    if (Instance == this)
        Instance = nullptr;
}

void WelcomeEntriesPopupController::Start()
{
    ResetUi();
    Reskin();
    if (engine::ui::RectTransform* frame = popupTransform.Get())
        frame->SetLocalScale({0, 0, 0});
}

// Puts the popup into its closed state: invisible, letting touches through, and with the claim
// button usable again after a click disabled it. Runs at Start and at the end of the fade in
// HideUi. The frame's scale isn't set here; Start and PopUi do that.
void WelcomeEntriesPopupController::ResetUi()
{
    if (engine::ui::Button* claim = claimBtn.Get())
        claim->SetInteractable(true);
    if (engine::access::AccessibleGroupRoot* root = groupRoot.Get())
        root->SetEnabled(false);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
    {
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0);
    }
    if (engine::ui::CanvasGroup* blocker = blockerGroup.Get())
        blocker->SetAlpha(0);
}

void WelcomeEntriesPopupController::Reskin()
{
    const auto skin = Skins::WelcomeEntriesData::Resolve(QorSettings::Instance().welcomeEntriesSkin);
    if (!skin)
        return;
    Art::ApplyFont(copyLabel.Get(), skin->copyFont);
    Art::ApplyFont(rulesBtnText.Get(), skin->linksFont);
    Art::ApplyFont(factsBtnText.Get(), skin->linksFont);
    Art::ApplyFont(entriesLabel.Get(), skin->entriesFont);
    Art::ApplyFont(headerLabelBg.Get(), skin->headerBgFont);
    Art::ApplyFont(curvedHeaderLabelBg.Get(), skin->headerBgFont);
    Art::ApplyFont(headerLabelFg.Get(), skin->headerFgFont);
    Art::ApplyFont(curvedHeaderLabelFg.Get(), skin->headerFgFont);
    // Pairs each image with the skin's name for its picture. The names are pointers into the skin,
    // so the table is valid only while skin is held, as it is for the loop below.
    const std::pair<engine::ui::Image*, const std::string*> sprites[] = {
        {backgroundImage.Get(), &skin->backgroundImage},
        {backgroundEffectsImage.Get(), &skin->backgroundEffects},
        {prizeBackgroundEffectsImage.Get(), &skin->prizeBackgroundImage},
        {prizeBorderImage.Get(), &skin->prizeBorder},
        {entriesContainerImage.Get(), &skin->entriesContainer},
        {copyContainerImage.Get(), &skin->copyContainer},
        {claimBtnImage.Get(), &skin->claimEntriesBtn},
        {divider.Get(), &skin->divider},
        {prizeMask.Get(), &skin->prizeMask},
        {prizeOverlay.Get(), &skin->prizeOverlay},
        {closeBtnImage.Get(), &skin->closeBtn},
        {headerImage.Get(), &skin->headerImage},
        {entryContainerTicket.Get(), &skin->entryContainerTicket},
    };
    for (const auto& [image, name] : sprites)
        Art::ApplySprite(image, *name);
    _buttonClickSfx = skin->buttonClickSfx;
    _popOpenSfx = skin->popOpenSfx;
    _closeSfx = skin->closeSfx;
    _curvedHeader = skin->enableCurvedHeader;

    // Takes any part that has an object, since labels and images are both switched below.
    const auto show = [](auto* part, bool shown) {
        if (part)
            part->GetObject().SetActive(shown);
    };
    // Both header pairs received their fonts above, but only the pair that suits the skin is
    // shown.
    show(headerLabelBg.Get(), !_curvedHeader);
    show(headerLabelFg.Get(), !_curvedHeader);
    show(curvedHeaderLabelBg.Get(), _curvedHeader);
    show(curvedHeaderLabelFg.Get(), _curvedHeader);
    show(backgroundEffectsImage.Get(), skin->enableBackgroundEffects);
    show(headerImage.Get(), skin->enableHeaderImage);
    show(prizeOverlay.Get(), skin->enablePrizeOverlayImage);
    // With no picture named for the copy's container, the image component is switched off while
    // its object stays active.
    if (engine::ui::Image* copy = copyContainerImage.Get())
        copy->SetEnabled(!skin->copyContainer.empty());
}

void WelcomeEntriesPopupController::UpdateCurvedText(engine::Transform* textContainer)
{
    if (!textContainer)
        return;
    // Switches each curved text off and on again, so that its component is enabled afresh. All of
    // them end up active, whatever they were before.
    for (auto* curved : textContainer->GetObject().GetComponentsInChildren<engine::text::CurvedTextOnACircle>(true))
    {
        engine::Object& object = curved->GetObject();
        object.SetActive(false);
        object.SetActive(true);
    }
}

void WelcomeEntriesPopupController::PlaySoundEffect(const std::string& clipName)
{
    if (clipName.empty())
        return;
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == clipName)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

bool WelcomeEntriesPopupController::IsEligible()
{
    // Decided by the locally stored day alone; the server's claimed flag isn't consulted.
    return Utils::QorDataManager::GetAppIdData().dailyRewardsSeen != Today();
}

void WelcomeEntriesPopupController::StoreToday()
{
    Utils::QorDataManager::GetAppIdData().dailyRewardsSeen = Today();
    Utils::QorDataManager::SaveAppIdData();
}

std::optional<int> WelcomeEntriesPopupController::BonusFor(int consecutive)
{
    const auto* params = AppParams();
    // Zero or negative days are refused here, before the cast to an unsigned index below, where
    // they would become huge.
    if (!params || !params->dailyRewardsValues || params->dailyRewardsValues->empty() || consecutive <= 0)
        return std::nullopt;
    const auto& values = *params->dailyRewardsValues;
    // Days past the end of the list earn its last value. With values 5, 10 and 20, day 1 gives 5,
    // day 3 gives 20, and so does day 7.
    if (static_cast<std::size_t>(consecutive) > values.size())
        return values.back();
    return values[static_cast<std::size_t>(consecutive) - 1];
}

// Anything other than the two known names, a missing configuration included, reads as the grand
// prize.
std::string WelcomeEntriesPopupController::PrizeName(const std::string& featuredPrize)
{
    if (featuredPrize == "dailyprize")
        return "Daily Prize";
    if (featuredPrize == "weeklyprize")
        return "Weekly Grand Prize";
    return "Grand Prize";
}

engine::Task<void> WelcomeEntriesPopupController::GetDailyRewardStatus()
{
    std::string text;
    // The handler writes into a local by reference. That holds because the call is awaited before
    // this coroutine returns. The error handler does nothing, so a failed call leaves the text
    // empty and ends in the early return below.
    engine::Task<void> call = Utils::Communication::MakeServerCall(
        "GET", Utils::Communication::AppServicesUrl("/v1/reward/daily"), {}, true, true,
        [&text](const std::string& answer) { text = answer; }, [](const std::string&) {});
    co_await call;
    Responses::GetDailyRewardResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
        co_return; // the previous status, count and bonus stay
    DailyRewardResponse = answer;
    // An answer without visits counts as day 0, for which BonusFor gives nothing, so InitBonus
    // keeps the earlier amount.
    _currentDay = answer.visits ? answer.visits->consecutive : 0;
    _claimed = answer.claimed;
    InitBonus();
    InitButtons();
}

void WelcomeEntriesPopupController::InitBonus()
{
    // The labels are written even when no bonus is found, then with the amount that still stands.
    if (const auto bonus = BonusFor(_currentDay))
        _bonusAmount = *bonus;
    const std::string amount = std::to_string(_bonusAmount);
    if (engine::text::Label* label = entriesLabel.Get())
        label->SetText("\xC3\x97" + amount);
    if (engine::text::Label* label = copyLabel.Get())
        label->SetText("You've earned <size=+10><b>" + amount + " Entries</b></size>\n to win the <size=+10><b>" +
                       PrizeName(Featured()) + "</b></size>");
}

void WelcomeEntriesPopupController::InitButtons()
{
    // Copied into the claim handler, so a click judges the maximum by the entries known when the
    // buttons were wired. Newer figures count only after InitButtons runs again.
    const DailyPrize::UserEntriesInfo entries = DailyPrize::userEntriesInfo;
    if (engine::ui::Button* claim = claimBtn.Get())
    {
        // Each new status wires the buttons again; without clearing first, a single click would
        // claim several times.
        claim->onClick.RemoveAllListeners();
        claim->onClick.AddListener([this, entries] {
            // Disabled before anything else, so a second click during the closing animation can't
            // submit the bonus twice. ResetUi enables it again.
            if (engine::ui::Button* button = claimBtn.Get())
                button->SetInteractable(false);
            PlaySoundEffect(_buttonClickSfx);
            if (entries.UserMaxEntries || entries.UserMaxBonusEntries)
            {
                // Nothing to submit at the maximum: the day is done when the max-entries popup closes.
                Qor::MaxEntriesClosed -= engine::Bind(this, &WelcomeEntriesPopupController::OnMaxEntriesClosed);
                // The removal just above leaves exactly one subscription, even if an earlier one
                // was never used up.
                Qor::MaxEntriesClosed += engine::Bind(this, &WelcomeEntriesPopupController::OnMaxEntriesClosed);
                HideUi(false);
                engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> popup = maxEntriesPopupController;
                // Waits 0.35 s, past the 0.25 s at which HideUi resets this popup. The handle is a
                // copy and is tested when the time comes, in case the other popup has gone. With
                // this popup as its target, the call is also cancelled by the Kill in PopUi.
                engine::Tweens::DelayedCall(0.35f, [popup] {
                    if (popup)
                        popup->OpenModal();
                }).SetTarget(this);
                return;
            }
            // The submission isn't awaited: the popup closes while the answer is still under way,
            // and the callback sets _bonusRecorded later.
            SubmitBonus(false);
            HideUi(true);
        });
    }
    if (engine::ui::Button* close = closeBtn.Get())
    {
        close->onClick.RemoveAllListeners();
        // Closing without claiming submits nothing and doesn't bring up the prize panel.
        close->onClick.AddListener([this] { HideUi(false); });
    }
    const auto open = [](bool rules)
    {
        // Read at the click rather than when the buttons are wired, so a configuration that
        // arrives later is used. Without one the click does nothing.
        const auto* params = AppParams();
        if (!params)
            return;
        const std::string featured = Featured();
        const std::string& url = featured == "dailyprize"
                                     ? (rules ? params->DailyPrizeRules : params->DailyPrizeFacts)
                                 : featured == "weeklyprize" ? (rules ? params->WeeklyPrizeRules : params->WeeklyPrizeFacts)
                                                             : (rules ? params->GrandPrizeRules : params->GrandPrizeFacts);
        Qor::LaunchUrlClickEvent(url, false, false);
    };
    if (engine::ui::Button* rules = rulesBtn.Get())
    {
        rules->onClick.RemoveAllListeners();
        rules->onClick.AddListener([open] { open(true); });
    }
    if (engine::ui::Button* facts = factsBtn.Get())
    {
        facts->onClick.RemoveAllListeners();
        facts->onClick.AddListener([open] { open(false); });
    }
}

void WelcomeEntriesPopupController::SubmitBonus(bool updateEntries)
{
    // Cleared first, so an earlier success can't count for this bonus. If there is no DailyPrize
    // it stays false, and FinishDailyRewards leaves the day open.
    _bonusRecorded = false;
    if (!DailyPrize::Instance)
        return;
    // The answer may come after this popup is destroyed, so the callback holds a handle and tests
    // it instead of using this.
    engine::Handle<WelcomeEntriesPopupController> self(this);
    DailyPrize::Instance->SubmitPrizeBonus(_bonusAmount, updateEntries, [self](int) {
        if (self)
            self->_bonusRecorded = true;
    });
}

void WelcomeEntriesPopupController::PopUi(float delay, bool forceShow)
{
    if (const auto& texture = DailyPrize::currentPrizeTexture)
    {
        if (engine::ui::RawImage* image = prizeImage.Get())
        {
            image->SetTexture(engine::ui::ToUiTexture(*texture));
        }
        if (engine::ui::AspectRatioFitter* fitter = prizeAspectRatio.Get(); fitter && texture->Height() > 0)
            fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
    }
    if (Qor::IsFirstTimeUser() && !forceShow)
    {
        // A first-time user gets the bonus without the popup; the day is marked once the server has
        // recorded it.
        _bonusRecorded = false;
        engine::Handle<WelcomeEntriesPopupController> self(this);
        if (DailyPrize::Instance)
            DailyPrize::Instance->SubmitPrizeBonus(_bonusAmount, true, [self](int) {
                if (self)
                    self->_bonusRecorded = true;
                StoreToday();
            });
        // Announced at once, without waiting for the server's answer. StoreToday belongs to the
        // callback and needs no live popup.
        if (Qor::DailyRewardsFinished)
            Qor::DailyRewardsFinished.Invoke();
        return;
    }
    if (Qor::DailyRewardsStarted)
        Qor::DailyRewardsStarted.Invoke();
    if (engine::access::AccessibleGroupRoot* root = groupRoot.Get())
        root->SetEnabled(true);
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    // Touches are caught from the call onwards, even while the popup waits invisibly for its
    // delay.
    if (group)
        group->SetBlocksRaycasts(true);
    engine::ui::RectTransform* frame = popupTransform.Get();
    if (frame)
        frame->SetLocalScale({0, 0, 0});
    // Stops a closing animation still under way; otherwise its callback would run ResetUi and hide
    // the popup just opened.
    engine::Tweens::Kill(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<engine::ui::CanvasGroup> canvas = canvasGroup;
    // All steps shift with the delay. For 0.5 s the popup becomes visible at 0.5, sounds at 0.6,
    // begins to grow at 0.75, and the blocker fades from 0.9 to 1.4.
    sequence.InsertCallback(delay, [canvas] {
        if (canvas)
            canvas->SetAlpha(1);
    });
    sequence.InsertCallback(delay + 0.1f, [this] { PlaySoundEffect(_popOpenSfx); });
    // The scaling may yield an empty tween, which must not be inserted.
    if (Utils::ScalableObject* scalable = popupScalableObject.Get())
        if (engine::Tween scale = scalable->ScaleObject(0.4f, 1, popOpen))
            sequence.Insert(delay + 0.25f, scale);
    if (_curvedHeader)
        sequence.InsertCallback(delay + 0.25f, [this] {
            if (engine::text::Label* curved = curvedHeaderLabelFg.Get())
                UpdateCurvedText(curved->GetTransform().Parent());
        });
    if (engine::ui::CanvasGroup* blocker = blockerGroup.Get())
        sequence.Insert(delay + 0.4f, engine::ui::UiTweens::Fade(*blocker, 1, 0.5f));
    // Makes the sequence one that Kill(this) can find, should PopUi be called again.
    sequence.SetTarget(this);
}

void WelcomeEntriesPopupController::HideUi(bool popPrizeUi)
{
    PlaySoundEffect(_closeSfx);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (engine::ui::RectTransform* frame = popupTransform.Get())
        sequence.Insert(0, engine::Tweens::Scale(*frame, 0.0f, 0.4f));
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 0, 0.25f));
    // Fires when the fade ends, so the reset isn't visible. The frame goes on shrinking until 0.4
    // s, by then unseen. The prize panel opens here rather than at the click, so it doesn't appear
    // over a popup still fading.
    sequence.InsertCallback(0.25f, [this, popPrizeUi] {
        ResetUi();
        if (popPrizeUi && DailyPrize::Instance)
            DailyPrize::Instance->PopUi(false, true);
    });
    sequence.SetTarget(this);
}

void WelcomeEntriesPopupController::FinishDailyRewards()
{
    // A bonus the server did not record leaves the day open: the popup is offered again.
    if (_bonusRecorded)
        StoreToday();
    // Announced whether or not the day was stored, so that listeners can carry on after a failed
    // submission too.
    if (Qor::DailyRewardsFinished)
        Qor::DailyRewardsFinished.Invoke();
}

void WelcomeEntriesPopupController::TrackVisits()
{
    // Sends the streak from the last status that could be read.
    QorUserService::UpdateUser({{"UConcurrentDays", std::int64_t{_currentDay}}});
}

} // namespace qor
