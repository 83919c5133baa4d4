/*
 * Runs the level-up prize wheel, from asking the server for a game to closing the screen.
 * LoadLevelUpGame fetches the game and StartLevelUpGame learns the prize, so the outcome is known
 * before the reel is built and the spin merely shows it. SpinWheel reports the end of the game and
 * plays one timed sequence that leads to ReelArrived and the end popup. ContinueClicked resets the
 * state and fades the screen out. The gameOver flag ties the parts together: it bars a second spin
 * and ends the light chase.
 */
#include "framework/rewards/LevelUpGame.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetLevelUpGameResponse.h"
#include "framework/records/LevelUpRecords.h"
#include "framework/records/QorUser.h"
#include "framework/rewards/LevelUpGameEnd.h"
#include "framework/rewards/LevelUpGameView.h"
#include "framework/rewards/LevelUpPrize.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <utility>

namespace qor
{
namespace
{

using Comm = Utils::Communication;

constexpr const char* kGetPath = "/v1/rewards/levelup";
constexpr const char* kStartPath = "/v1/rewards/levelup/start";
constexpr const char* kEndPath = "/v1/rewards/levelup/end";
constexpr const char* kAlphaScale = "_AlphaScale";

void SetGroupOn(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (engine::access::AccessibleGroupRoot* root = group.Get())
        root->SetEnabled(on);
}

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

// The panel takes touches (and its reader group is on) or neither.
void SetPanelLive(engine::ui::CanvasGroup* group, const engine::Handle<engine::access::AccessibleGroupRoot>& root,
                  bool live)
{
    if (group)
    {
        group->SetInteractable(live);
        group->SetBlocksRaycasts(live);
    }
    SetGroupOn(root, live);
}

} // namespace

// --- lifecycle ---------------------------------------------------------------------------------------

void LevelUpGame::Awake()
{
    // One wheel for the whole run: a second screen object removes itself.
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    // From here on this object is the one that Start and OnDestroy accept; the others leave the
    // shared events alone.
    Instance = this;
}

void LevelUpGame::Start()
{
    if (Instance != this)
        return;
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
    {
        // The screen stays active but unseen, and lets touches through to what lies below until
        // ShowUi.
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    // Assignment replaces whatever handler was set before, whereas OnDestroy takes away just this
    // object's binding.
    Qor::LevelUpButtonClickedEvent = engine::Bind(this, &LevelUpGame::ShowUi);
    Qor::LevelUpContinueClickedEvent = engine::Bind(this, &LevelUpGame::ContinueClicked);
    BindButton(playNowBtn.Get(), SoundEffects::UISelect, &LevelUpGame::HideOverlayUi);
    ToggleCloseButton(true);
    BindButton(closeBtn.Get(), SoundEffects::UISelect, &LevelUpGame::HideUi);
    BindButton(spinBtn.Get(), SoundEffects::SpinButtonClick, &LevelUpGame::SpinWheel);
    GatherLights();
    LevelUpAvailable = true;
    prizeList.clear();
    UserLevelLoaded.clear();
}

void LevelUpGame::OnDestroy()
{
    if (Instance != this)
        return;
    Qor::LevelUpButtonClickedEvent -= engine::Bind(this, &LevelUpGame::ShowUi);
    Qor::LevelUpContinueClickedEvent -= engine::Bind(this, &LevelUpGame::ContinueClicked);
    _spin.Kill();
    Instance = nullptr;
}

void LevelUpGame::BindButton(engine::ui::Button* button, SoundEffects sound, void (LevelUpGame::*action)())
{
    if (!button)
        return;
    // Clearing first keeps one press from running the action twice if the button is bound again.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(
        [self = engine::Handle<LevelUpGame>(this), sound, action]
        {
            // The listener belongs to the button, which may outlive the wheel, so the handle is
            // tested before use.
            if (!self)
                return;
            self->PlaySoundEffect(sound);
            (self.Get()->*action)();
        });
}

void LevelUpGame::GatherLights()
{
    // Emptied first so that gathering again does not list a light twice. The index matters: light
    // i of the left strip is lit together with light i of the right one.
    leftWheelLights.clear();
    rightWheelLights.clear();
    if (engine::Object* strip = leftWheelLightObj.Get())
        for (engine::ui::Image* image : strip->GetComponentsInChildren<engine::ui::Image>(true))
            leftWheelLights.emplace_back(image);
    if (engine::Object* strip = rightWheelLightObj.Get())
        for (engine::ui::Image* image : strip->GetComponentsInChildren<engine::ui::Image>(true))
            rightWheelLights.emplace_back(image);
}

void LevelUpGame::PlaySoundEffect(SoundEffects clipName)
{
    if (Objects::Controllers::AudioHolder* holder = audioHolder.Get())
        holder->PlayClip(engine::EnumName(clipName));
}

// --- server calls --------------------------------------------------------------------------------------

engine::Task<void> LevelUpGame::LoadLevelUpGame()
{
    const auto& config = Uninav::ConfigResponse;
    if (!config || !config->app_params || !config->app_params->enableNativeLevelUp)
        co_return;
    const Qor::UserPtr user = QorUserService::User;
    // Compares by declaration order, so FULL_REG_SILVER is turned away along with Guest.
    if (!user || user->RegLevel < Qor::UserRegLevels::MINI_REG)
        co_return;
    if (!Uninav::Instance || !Uninav::Instance->RewardsLevelData || !Uninav::Instance->RewardsLevelData->has_rewards_spin)
        co_return;
    // Copied before the wait, because the navigation bar may hold another level by the time the
    // answer arrives.
    const std::string levelName = Uninav::Instance->RewardsLevelData->level_name;
    // Stops a second request for a level whose game has already been loaded, and any request after
    // a start call that brought no win.
    if (UserLevelLoaded == levelName || !LevelUpAvailable)
        co_return;

    std::string text;
    engine::Task<void> call = Comm::MakeServerCall(
        "GET", Comm::AppServicesUrl(kGetPath), {}, true, true, [&text](const std::string& answer) { text = answer; },
        [](const std::string&) {});
    // The load runs on the host's queue, not on the wheel: the wheel may be gone by the answer.
    const engine::Handle<LevelUpGame> self(this);
    engine::Task<void> onHost = Controller::RunOnHost(std::move(call));
    co_await onHost;
    if (!self)
        co_return;

    Responses::GetLevelUpGameResponse answer;
    // The user is tested again because a sign-out may have happened during the wait.
    if (text.empty() || !engine::json::FromJson(text, answer) || !QorUserService::User)
        co_return;
    itemId = answer.id;
    _getLevelGameSecurityToken = answer.security_token;
    // Set only once the answer could be read, so a failed load can be tried again for the same
    // level.
    UserLevelLoaded = levelName;
    StartTask(StartLevelUpGame());
}

engine::Task<void> LevelUpGame::StartLevelUpGame()
{
    Payloads::LevelUpPayload payload;
    payload.item_id = itemId;
    // Moves the token out and leaves the member empty, so one token goes into one start call. The
    // answer to that call brings a different token, which the end call uses.
    payload.security_token = std::exchange(_getLevelGameSecurityToken, {});
    std::string text;
    std::string error;
    engine::Task<void> call = Comm::MakeServerCall(
        "POST", Comm::AppServicesUrl(kStartPath), engine::json::ToJson(payload), true, true,
        [&text](const std::string& answer) { text = answer; }, [&error](const std::string& body) { error = body; });
    co_await call;

    Responses::LevelUpWinnerResponse answer;
    const bool parsed = !text.empty() && engine::json::FromJson(text, answer);
    // A winner without a win has nothing to show: treated like a losing answer.
    if (parsed && answer.is_winner && answer.wins && !answer.wins->empty())
    {
        if (Uninav::Instance)
            Uninav::Instance->LoadUninav(false);
        _startLevelGameSecurityToken = answer.security_token;
        // Just the first win is shown; with wins of 50 and 20 the wheel lands on 50.
        winningPrizeValue = answer.wins->front().value;
        PopulateWheel();
        // An older chase must stop first, or two loops would fade the same lights.
        _lightChase.Stop();
        _lightChase = StartTask(AnimateWheelLights());
        co_return;
    }
    // Blocks further loads until Start or ResetLevelUpGame sets it again.
    LevelUpAvailable = false;
    UserLevelLoaded.clear();
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
}

engine::Task<void> LevelUpGame::EndLevelUpGame()
{
    Payloads::LevelUpPayload payload;
    payload.item_id = itemId;
    // Taken the same way as the start token, so a repeated end call could not send it twice.
    payload.security_token = std::exchange(_startLevelGameSecurityToken, {});
    engine::Task<std::string> call =
        Comm::ServerCallText("POST", Comm::AppServicesUrl(kEndPath), engine::json::ToJson(payload), true, true);
    const std::string text = co_await call;
    Responses::LevelUpGameEndResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
        co_return;
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    // Fills in the texts only. The popup is opened by the spin sequence at its own time, whether
    // or not this answer has come.
    if (Objects::LevelUpGameEnd* popup = levelUpGameEnd.Get())
        popup->SetCopy(answer);
}

// --- the reel ------------------------------------------------------------------------------------------

LevelUpPrize* LevelUpGame::MakePrize(std::int32_t amount)
{
    engine::ui::RectTransform* reel = prizeRollContainer.Get();
    if (!reel || !prizePrefab)
        return nullptr;
    // Created as a child of the reel, which is what makes the reel's layout place it.
    LevelUpPrize* prize = prizePrefab.Instantiate(&reel->GetObject(), reel->Position());
    if (prize)
        SetPrizeAmount(*prize, amount);
    return prize;
}

void LevelUpGame::SetPrizeAmount(LevelUpPrize& prize, std::int32_t amount)
{
    engine::Object* container = prize.tokenContainer.Get();
    if (!container)
        return;
    // Grouped for the player's culture: 1500 reads "1,500" in US English. The same text goes into
    // all labels of the container.
    const std::string text = engine::Culture::Current().FormatInteger(amount, "n0");
    for (engine::text::Label* label : container->GetComponentsInChildren<engine::text::Label>(true))
        label->SetText(text);
}

void LevelUpGame::SetPrizeSlot(const std::vector<std::int32_t>& prizeValues)
{
    for (std::int32_t value : prizeValues)
        if (LevelUpPrize* prize = MakePrize(value))
            prizeList.emplace_back(prize);
}

void LevelUpGame::RandomizePrizeList()
{
    const int count = static_cast<int>(prizeList.size());
    // A shuffle in place: step i swaps in a cell picked from i to the end, and a cell may stay
    // where it is. The picked index must be below count, so this relies on Range leaving out its
    // upper bound.
    engine::Random& random = engine::Runtime::Current().Random();
    for (int i = 0; i < count; ++i)
        std::swap(prizeList[i], prizeList[random.Range(i, count)]);
}

void LevelUpGame::SetWinningPrizeSlot(std::int32_t prize)
{
    if (prizeList.size() < 3)
        return;
    // Goes in after the shuffle, so its place is fixed: it becomes the third cell and the later
    // ones move up by one. Twelve cells become thirteen, with the prize at index 2.
    if (LevelUpPrize* cell = MakePrize(prize))
        prizeList.insert(prizeList.begin() + 2, engine::Handle<LevelUpPrize>(cell));
}

void LevelUpGame::PopulateWheel()
{
    engine::ui::RectTransform* reel = prizeRollContainer.Get();
    if (!reel)
        return;
    std::vector<std::int32_t> values;
    const auto& config = Uninav::ConfigResponse;
    // Without configured values the list stays empty, no winning cell is added and SpinWheel does
    // nothing.
    if (config && config->app_params && config->app_params->levelUpTokenValues)
        values = *config->app_params->levelUpTokenValues;
    // Keeps the first values and drops the rest, which bounds the number of cells built.
    if (values.size() > MaxTokenValues)
        values.resize(MaxTokenValues);

    // Each pass adds the full set once more, so 5 values give 5 cells per pass. Cells are
    // appended, so prizeList must be empty on entry; Start and ResetLevelUpGame see to that.
    for (int pass = 0; pass < PrizePasses; ++pass)
        SetPrizeSlot(values);
    RandomizePrizeList();
    SetWinningPrizeSlot(winningPrizeValue);

    const engine::Vector3 scale = reel->LocalScale();
    for (const auto& handle : prizeList)
        if (LevelUpPrize* prize = handle.Get())
        {
            // The shuffle and the insertion changed just the vector. Moving the cells to the end
            // one after another gives the children the same order, which the layout then follows.
            prize->GetObject().SetAsLastSibling();
            prize->GetTransform().SetLocalScale(scale);
        }
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*reel);
    // Taken before the reel has moved; ResetLevelUpGame puts the reel back to this height for the
    // next game.
    originalPrizeRollPos = reel->LocalPosition().y;
}

float LevelUpGame::StopTarget() const
{
    if (prizeList.size() < 3)
        return originalPrizeRollPos;
    // Reads the third cell from the end, while the prize is the third from the start. When equal
    // cells lie evenly about the reel's pivot, these two heights are opposite, so moving the reel
    // to the one brings the other to the centre. With 13 cells these are indexes 10 and 2.
    const LevelUpPrize* stop = prizeList[prizeList.size() - 3].Get();
    return stop ? stop->GetTransform().LocalPosition().y : originalPrizeRollPos;
}

void LevelUpGame::SpinWheel()
{
    engine::ui::RectTransform* reel = prizeRollContainer.Get();
    // One spin per game, and only of a built reel (the end call closes the game on the server).
    if (!reel || prizeList.empty() || gameOver || _spin.IsActive())
        return;
    // Stays off through the spin and the popup until ResetLevelUpGame turns it on again.
    ToggleCloseButton(false);
    StartTask(EndLevelUpGame());
    // The target is read from a cell's position, so the layout has to be up to date before
    // StopTarget runs.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*reel);
    const float target = StopTarget();
    if (engine::ui::Button* button = spinBtn.Get())
        button->GetObject().SetActive(false);

    const engine::Handle<LevelUpGame> self(this);
    engine::Tween move = engine::Tweens::LocalMoveY(*reel, target, SpinSeconds)
                             .OnComplete(
                                 [self]
                                 {
                                     if (self)
                                         self->ReelArrived();
                                 });
    _spin = engine::Tweens::CreateSequence();
    // The times count from the start of the sequence. The reel arrives at SpinStartSeconds plus
    // SpinSeconds, and the popup time has to lie after that for the win to be seen first.
    _spin.Insert(SpinStartSeconds, move)
        .InsertCallback(SpinSoundSeconds,
                        [self]
                        {
                            if (self)
                                self->PlaySoundEffect(SoundEffects::WheelSpinning);
                        })
        .InsertCallback(EndPopupSeconds,
                        [self]
                        {
                            if (self)
                                self->PopEndGameUi();
                        })
        .SetTarget(this);
}

void LevelUpGame::ReelArrived()
{
    // Blinks without end; ResetLevelUpGame kills it and hides the glow.
    if (engine::ui::Image* glow = prizeGlow.Get())
        engine::ui::UiTweens::Fade(*glow, 1.0f, 0.4f)
            .SetEase(engine::Ease::Flash)
            .SetLoops(-1, engine::Tween::LoopType::Yoyo);
    PlaySoundEffect(SoundEffects::WheelStop);
    // Speaks the value from the start answer, not one read off the reel.
    engine::access::ScreenReader::Instance().Speak(
        "You have won: " + std::to_string(winningPrizeValue) + "tokens", true);
    // From now on SpinWheel refuses, and the light chase ends after its current pass.
    gameOver = true;
}

void LevelUpGame::PopEndGameUi()
{
    if (Objects::LevelUpGameEnd* popup = levelUpGameEnd.Get())
        popup->Show();
}

// --- lights ----------------------------------------------------------------------------------------------

engine::Task<void> LevelUpGame::AnimateWheelLights()
{
    // Strips of 12 and 10 lights chase 10 pairs. The two left over still join the closing blink,
    // which goes through each strip in full.
    const std::size_t count = std::min(leftWheelLights.size(), rightWheelLights.size());
    // Nothing to chase (and no wait to make between passes).
    if (count == 0)
        co_return;
    // Tested between passes only, so with 10 pairs the closing blink can start up to a second
    // after the reel stops.
    while (!gameOver)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            for (const auto* strip : {&leftWheelLights, &rightWheelLights})
                if (engine::ui::Image* light = (*strip)[i].Get())
                {
                    // A light brightens for 0.5 s and starts to dim at 0.4 s, so it is dark again
                    // after 0.7 s. The next pair starts 0.1 s later, which gives a trail of about
                    // seven lights. The light is set as the target so that ResetWheelLights can
                    // kill the sequence.
                    engine::Sequence chase = engine::Tweens::CreateSequence();
                    chase.Insert(0.0f, engine::ui::UiTweens::Fade(*light, 1.0f, 0.5f))
                        .Insert(0.4f, engine::ui::UiTweens::Fade(*light, 0.0f, 0.3f))
                        .SetTarget(light);
                }
            co_await engine::WaitSeconds{0.1f};
        }
    }
    AnimateEndOfGameLights();
}

void LevelUpGame::AnimateEndOfGameLights()
{
    // Ends the fades of the chase and darkens the lights, so that they all blink in step from the
    // same level.
    ResetWheelLights();
    for (const auto* strip : {&leftWheelLights, &rightWheelLights})
        for (const auto& handle : *strip)
            if (engine::ui::Image* light = handle.Get())
                engine::ui::UiTweens::Fade(*light, 1.0f, 0.3f)
                    .SetEase(engine::Ease::Flash)
                    .SetLoops(-1, engine::Tween::LoopType::Yoyo);
}

void LevelUpGame::ResetWheelLights()
{
    for (const auto* strip : {&leftWheelLights, &rightWheelLights})
        for (const auto& handle : *strip)
            if (engine::ui::Image* light = handle.Get())
            {
                // Killed before the alpha is set, or a running fade would overwrite the zero.
                engine::Tweens::Kill(light);
                light->SetAlpha(0);
            }
}

// --- screens ------------------------------------------------------------------------------------------------

void LevelUpGame::ToggleCloseButton(bool enable)
{
    if (engine::ui::Button* button = closeBtn.Get())
        button->SetInteractable(enable);
}

void LevelUpGame::SetCopy()
{
    const Qor::UserPtr user = QorUserService::User;
    const engine::Culture& culture = engine::Culture::Current();
    const std::string level = culture.ToUpper(QorUserService::GetRewardsName());
    SetText(headerText, "GREAT JOB, " + (user ? user->FirstName : std::string()));
    SetText(subHeaderText, "You have just leveled up to " + level);
    SetText(footerText, "Spin the " + level + " LEVEL-UP WHEEL now for your chance to WIN!");
    if (engine::ui::RawImage* icon = levelIcon.Get())
        icon->SetTexture(engine::ui::ToUiTexture(Uninav::RewardIconImageTexture));
    // "YELLOW DIAMOND" puts LEVEL on a second line. Plain "DIAMOND" has no space in front of the
    // word, so it stays on one line.
    SetText(levelText, level + (level.find(" DIAMOND") != std::string::npos ? "\nLEVEL" : " LEVEL"));
}

void LevelUpGame::ShowOverlayUi()
{
    engine::ui::CanvasGroup* overlay = overlayCanvasGroup.Get();
    if (overlay)
    {
        // A fade left from HideOverlayUi would go on lowering the alpha and then switch the panels
        // over.
        engine::Tweens::Kill(overlay);
        overlay->SetAlpha(0.9f);
    }
    // One panel is live at a time, so neither touches nor the screen reader reach the wheel behind
    // the overlay.
    SetPanelLive(overlay, overlayGroupRoot, true);
    SetPanelLive(gameCanvasGroup.Get(), gameGroupRoot, false);
}

void LevelUpGame::HideOverlayUi()
{
    engine::ui::CanvasGroup* overlay = overlayCanvasGroup.Get();
    if (!overlay)
        return;
    engine::Tweens::Kill(overlay);
    // The panels change over when the fade is done; until then the overlay keeps the touches.
    engine::ui::UiTweens::Fade(*overlay, 0.0f, FadeSeconds)
        .OnComplete(
            [self = engine::Handle<LevelUpGame>(this)]
            {
                if (!self)
                    return;
                SetPanelLive(self->overlayCanvasGroup.Get(), self->overlayGroupRoot, false);
                SetPanelLive(self->gameCanvasGroup.Get(), self->gameGroupRoot, true);
            });
}

void LevelUpGame::ShowUi()
{
    ShowOverlayUi();
    SetCopy();
    if (LevelUpGameView* view = levelUpGameView.Get())
        view->Reskin(QorUserService::User ? QorUserService::User->RewardsLevel : Qor::UserRewardsLevels::bronze);
    if (Uninav::Instance)
        Uninav::Instance->HideUi(0);
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group)
    {
        // Stops a closing fade still under way, whose end would call Closed on the screen now
        // being opened.
        engine::Tweens::Kill(group);
        group->SetAlpha(1);
    }
    if (DailyPrize::Instance && DailyPrize::IsInitialized)
        DailyPrize::Instance->HideFooter(true);
    if (group)
        group->SetBlocksRaycasts(true);
    if (engine::fx::ParticleSystem* stars = starsParticleSystem.Get())
        stars->Play();
    if (noiseGlowMaterial)
    {
        noiseGlowMaterial->SetColor("_Color", engine::Color::White());
        // Grows from the material's current value to 2.5; Closed sets it to 0, so the next opening
        // grows from nothing again.
        engine::Tweens::To<float>([material = noiseGlowMaterial] { return material->GetFloat(kAlphaScale); },
                                  [material = noiseGlowMaterial](float v) { material->SetFloat(kAlphaScale, v); },
                                  2.5f, 0.2f)
            .SetTarget(this);
    }
    if (engine::Transform* glow = noiseGlowTransform.Get())
        engine::Tweens::Scale(*glow, 3.0f, 0.2f);
    if (engine::ui::Image* glow = spinBtnGlow.Get())
    {
        // The pulse of an earlier opening is ended first, so that two do not run on one glow.
        engine::Tweens::Kill(glow);
        engine::ui::UiTweens::Fade(*glow, 0.0f, 0.5f)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::Tween::LoopType::Yoyo);
    }
}

void LevelUpGame::HideUi()
{
    // The navigation bar returns at once, while the footer and the effects wait for the fade to
    // end in Closed.
    if (Uninav::Instance)
        Uninav::Instance->ShowUi(0);
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 0.0f, FadeSeconds)
        .OnComplete(
            [self = engine::Handle<LevelUpGame>(this)]
            {
                if (self)
                    self->Closed();
            });
}

void LevelUpGame::Closed()
{
    if (DailyPrize::Instance && DailyPrize::IsInitialized)
        DailyPrize::Instance->ShowFooter(true, false);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
        group->SetBlocksRaycasts(false);
    if (engine::fx::ParticleSystem* stars = starsParticleSystem.Get())
        stars->Stop();
    if (engine::Transform* glow = noiseGlowTransform.Get())
    {
        // Without this a running scale tween would undo the zero, and the next opening would not
        // grow from it.
        engine::Tweens::Kill(glow);
        glow->SetLocalScale(engine::Vector3::Zero());
    }
    if (noiseGlowMaterial)
        noiseGlowMaterial->SetFloat(kAlphaScale, 0);
    if (engine::ui::Image* glow = spinBtnGlow.Get())
    {
        engine::Tweens::Kill(glow);
        // Back to full, because the pulse in ShowUi fades from the current alpha down to 0.
        glow->SetAlpha(1);
    }
    if (engine::ui::CanvasGroup* overlay = overlayCanvasGroup.Get())
        overlay->SetBlocksRaycasts(false);
    // Both reader groups go off, so the screen reader cannot reach a hidden wheel.
    SetGroupOn(overlayGroupRoot, false);
    SetGroupOn(gameGroupRoot, false);
}

void LevelUpGame::ResetLevelUpGame()
{
    gameOver = false;
    // Together with the cleared level name this lets LoadLevelUpGame ask for a game again, even at
    // the same level.
    LevelUpAvailable = true;
    UserLevelLoaded.clear();
    // Has to stop here: with gameOver false again the chase would otherwise go on looping and
    // relight the strips.
    _lightChase.Stop();
    ResetWheelLights();
    if (engine::ui::Image* glow = prizeGlow.Get())
    {
        engine::Tweens::Kill(glow);
        glow->SetAlpha(0);
    }
    if (engine::ui::Button* button = spinBtn.Get())
        button->GetObject().SetActive(true);
    ToggleCloseButton(true);
    _spin.Kill();
    // With no cells built there is no stored height to go back to, so the reel is left alone.
    if (prizeList.empty())
        return;
    for (const auto& handle : prizeList)
        if (LevelUpPrize* prize = handle.Get())
            prize->GetObject().Destroy();
    prizeList.clear();
    if (engine::ui::RectTransform* reel = prizeRollContainer.Get())
    {
        // Ends a move of the reel before its height is set, so that nothing pulls it away again.
        engine::Tweens::Kill(reel);
        engine::Vector3 at = reel->LocalPosition();
        at.y = originalPrizeRollPos;
        reel->SetLocalPosition(at);
    }
}

void LevelUpGame::ContinueClicked()
{
    // Resets first, so the state is ready for a new game before the fade has ended.
    ResetLevelUpGame();
    HideUi();
}

VOR_REGISTER_STATICS("qor::LevelUpGame", engine::StaticState::Layer::Framework, &LevelUpGame::ResetStatics)

} // namespace qor
