/*
 * Runs the treasure chest from the server check to the closing animation. ChestStatusServerCall
 * asks for a chest and LoadChest fetches its animation; ShowChest raises the overlay and sends the
 * open request, whose answer BuildPresentation turns into a paused timeline. Animator states arm
 * the buttons, a tap leads through OpenChest to OpenChestCall, which plays the timeline, and its
 * end starts the closing that AnimationFinished completes. `_chestOpening` spans the time from
 * showing to teardown, while `_chestLoaded` and the stored ready mark gate the showing. Coroutines
 * and tween callbacks check their handles again, since objects may be gone by then.
 */
#include "framework/rewards/TreasureChest.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/LocalAppId.h"
#include "framework/records/LocalStoredData.h"
#include "framework/records/QorUser.h"
#include "framework/rewards/TreasureChestAssets.h"
#include "framework/rewards/TreasureChestItem.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor
{

using Objects::Controllers::TreasureChest::TreasureChestItem;
using Store = Utils::QorDataManager;
using Comm = Utils::Communication;

namespace
{

// Times are in seconds. The banner and a loot line share this slide time, and an interval of the
// same length stands in when there is nothing to slide.
constexpr float kSlideTime = 0.42f;
constexpr float kBannerOffX = -1600;
// Icons start this far apart, so the one with index 3 starts 0.126 seconds after the first.
constexpr float kIconStagger = 0.042f;
constexpr float kIconFlightTime = 0.42f;
constexpr float kIconFadeTime = 0.042f;
constexpr float kOverlayFadeTime = 0.12f;

// Accepts null, so callers can pass a handle's Get() straight in.
void SetOn(engine::Component* component, bool on)
{
    if (component)
        component->SetEnabled(on);
}

} // namespace

// --- lifecycle ---------------------------------------------------------------------------------------

void TreasureChest::Awake()
{
    // The first chest keeps the role. A later one destroys itself and leaves Instance alone, which
    // is why Start and OnDestroy test for it again.
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void TreasureChest::Start()
{
    if (Instance != this)
        return;
    if (auto* group = canvasGroup.Get())
    {
        // The overlay starts invisible and lets touches through until ShowChest turns these three
        // settings round.
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    PrepareOverlay();
    // Opens the gate for ChestStatusServerCall, which does nothing before this.
    IsInitialized = true;
}

void TreasureChest::PrepareOverlay()
{
    SetOn(groupRoot.Get(), false);
    SetOn(accessiblePrizeLabel.Get(), false);
    auto* animator = chestImageAnimator.Get();
    // This runs from Start and again after the overlay is built. Remembering the animator keeps
    // OnChestState from being subscribed twice to the same one, which would handle its states
    // twice.
    if (animator && _listenedAnimator.Get() != animator)
    {
        animator->stateEntered += engine::Bind(this, &TreasureChest::OnChestState);
        _listenedAnimator = animator;
    }
}

void TreasureChest::EnsureOverlay()
{
    if (_overlayBuilt)
        return;
    // Set before the work, so a later status check does not put a second overlay under this
    // object.
    _overlayBuilt = true;
    if (overlayObject)
        overlayObject.Instantiate(&GetObject());
    // Repeated so that an animator which arrives with the overlay gets its listener, and the
    // overlay's screen-reader parts start switched off.
    PrepareOverlay();
}

void TreasureChest::SetLoaded(bool loaded)
{
    // The flag covers this run and the stored mark outlives it. ShowChest wants both, so they
    // change together here.
    _chestLoaded = loaded;
    SetReady(loaded);
}

void TreasureChest::OnDestroy()
{
    // A duplicate on its way out must not clear the statics, which belong to the chest that stays.
    if (Instance != this)
        return;
    // Unsubscribes from the animator that was actually subscribed, not from whatever
    // `chestImageAnimator` points to now.
    if (auto* animator = _listenedAnimator.Get())
        animator->stateEntered -= engine::Bind(this, &TreasureChest::OnChestState);
    _openBtnSequence.Kill();
    _chestSequence.Kill();
    _items.clear();
    Instance = nullptr;
    IsInitialized = false;
}

void TreasureChest::ResetStatics()
{
    // Clears just the shared state; listeners and the button pulse belong to an instance and end
    // in OnDestroy.
    Instance = nullptr;
    IsInitialized = false;
    _items.clear();
    _chestSequence = {};
}

void TreasureChest::OnChestState(const std::string& state)
{
    // The chest's animation drives the flow by its state names, so renaming a state in the
    // controller breaks the step tied to it. Other states are ignored.
    if (state == "ChestReadyForOpen")
        ChestReadyForOpen();
    else if (state == "GemLands")
        GemLands();
    else if (state == "AnimationFinished")
        AnimationFinished();
}

// --- stored marks ------------------------------------------------------------------------------------

std::string TreasureChest::Today()
{
    // The short date in the current culture. The seen mark is compared with it as text, so the
    // same format must be used for writing and comparing.
    return engine::Culture::Current().Format(engine::DateTime::Now(), "d");
}

void TreasureChest::SetReady(bool ready)
{
    Store::GetStoredData().treasureChestReady = ready;
    // Saves the whole stored record, so changes made to it just before a call go out with this
    // one.
    Store::SaveStoredData();
}

std::optional<int> TreasureChest::DaysSince(const std::string& storedDate)
{
    // The short date format is tried first and a general parse second, for dates stored in another
    // form. Text that neither can read gives no value, which the caller must tell apart from 0
    // days.
    std::optional<engine::DateTime> parsed = engine::Culture::Current().TryParseExact(storedDate, "d");
    if (!parsed)
        parsed = engine::Culture::Current().TryParseDateTime(storedDate);
    if (!parsed)
        return std::nullopt;
    return (engine::DateTime::Now() - *parsed).Days();
}

// --- status check ------------------------------------------------------------------------------------

engine::Task<void> TreasureChest::ChestStatusServerCall()
{
    const Qor::UserPtr user = QorUserService::User;
    // While a chest is on screen a new check is refused, because it would reset the animators and
    // the loaded state under the running presentation.
    if (!Qor::IsConnected || !IsInitialized || !user || user->RegLevel == Qor::UserRegLevels::FULL_REG_SILVER ||
        _chestOpening)
        co_return;

    const auto& config = Uninav::ConfigResponse;
    // Without a configuration the delay is 0, and the waiting rule is skipped altogether.
    const int delay = config && config->app_params ? config->app_params->guest_treasure_chest_delay : 0;
    if (delay > 0)
    {
        // Every player waits the delay after the app's first use; a guest also after the current
        // stored record was made (a new account starts the wait again).
        const std::optional<int> installDays = DaysSince(Store::GetAppIdData().appInstallDate);
        const bool guest = user->RegLevel == Qor::UserRegLevels::Guest;
        // Players who are not guests get 0 here, so an unreadable guest date cannot stop them.
        const std::optional<int> guestDays =
            guest ? DaysSince(Store::GetStoredData().guestCreateDate) : std::optional<int>(0);
        if (!installDays || !guestDays)
        {
            Qor::Log("Treasure chest: a stored first-use date cannot be read", Qor::DebugLevel::Warning);
            co_return;
        }
        // With a delay of 3, a guest whose app is 5 days old but whose record is 2 days old still
        // waits; a registered player on the same device goes on.
        if (*installDays < delay || (guest && *guestDays < delay))
            co_return;
    }

    // Flags left from an earlier chest are cleared before a new one is loaded, so the animation
    // does not start halfway.
    UpdateAnimators(kRise, false);
    UpdateAnimators(kOpen, false);
    UpdateAnimators(kClose, false);

    // The chest may be destroyed while the request runs. The handle turns false then, and the
    // coroutine must not touch members afterwards.
    engine::Handle<TreasureChest> self(this);
    std::string text;
    {
        engine::Task<std::string> call = Comm::ServerCallText("GET", Comm::AppServicesUrl(kStatusPath), {}, true, true);
        text = co_await call;
    }
    if (!self)
        co_return;
    // Stays null for an empty or unreadable answer. LoadChest takes null as "no chest" and clears
    // the ready mark.
    ResponsePtr answer;
    if (!text.empty())
    {
        auto parsed = std::make_shared<Responses::TreasureChestResponse>();
        if (engine::json::FromJson(text, *parsed))
            answer = std::move(parsed);
        else
            Qor::Log("Treasure chest: unreadable status answer", Qor::DebugLevel::Warning);
    }
    engine::Task<void> load = self->LoadChest(std::move(answer));
    co_await load;
}

engine::Task<void> TreasureChest::LoadChest(ResponsePtr response)
{
    if (!response)
    {
        SetLoaded(false);
        co_return;
    }
    // Case does not matter: "Closed" and "closed" both mean a chest that waits to be opened.
    if (engine::ToLowerAscii(response->status) != "closed")
    {
        // Opened already, or none today: nothing to show until tomorrow.
        Store::GetStoredData().treasureChestSeen = Today();
        // The seen date above is stored by the save inside this call, so it has to be set first.
        SetLoaded(false);
        co_return;
    }

    engine::Handle<TreasureChest> self(this);
    // The overlay is built only once a chest is known to wait, and before the label, assets and
    // animators below are looked up.
    EnsureOverlay();
    InitializeCounterLabel(*response);
    TreasureChestAssets* assets = treasureChestAssets.Get();
    if (!assets)
    {
        SetLoaded(false);
        co_return;
    }
    engine::Handle<TreasureChestAssets> assetsHandle(assets);
    const std::string type = response->type;
    {
        engine::Task<void> loading = assets->LoadAssets(type);
        co_await loading;
    }
    // Both objects can go during the wait: this one, and the assets component used for the next
    // request.
    if (!self || !assetsHandle)
        co_return;

    std::shared_ptr<const engine::anim::AnimatorController> chestController;
    {
        // The callback writes into a local of this coroutine, so the request has to be awaited
        // before that local goes out of scope.
        auto keep = [&chestController](std::shared_ptr<const engine::anim::AnimatorController> c)
        { chestController = std::move(c); };
        engine::Task<void> request = assetsHandle->GetChestController(type, std::move(keep));
        co_await request;
    }
    if (!self || !assetsHandle)
        co_return;
    // An unknown kind or a bundle that did not load gives no controller: the chest stays unready.
    if (!chestController)
    {
        SetLoaded(false);
        co_return;
    }
    if (auto* animator = self->chestImageAnimator.Get())
        animator->SetController(chestController);

    const Qor::UserPtr user = QorUserService::User;
    // The user is read after the loading, as the login may have changed meanwhile. No user counts
    // as a guest.
    const bool registered = user && user->RegLevel != Qor::UserRegLevels::Guest;
    if (registered)
    {
        std::shared_ptr<const engine::anim::AnimatorController> gemController;
        {
            auto keep = [&gemController](std::shared_ptr<const engine::anim::AnimatorController> c)
            { gemController = std::move(c); };
            engine::Task<void> request = assetsHandle->GetGemController(std::move(keep));
            co_await request;
        }
        if (!self)
            co_return;
        // For a registered player the gem is part of the show, so without it the chest stays
        // unready even though its own animation has loaded.
        if (!gemController)
        {
            SetLoaded(false);
            co_return;
        }
        if (auto* gem = self->gemAnimator.Get())
        {
            gem->GetObject().SetActive(true);
            gem->SetController(gemController);
        }
    }
    else if (auto* gem = self->gemAnimator.Get())
    {
        // This also undoes the gem of an earlier load for a registered player. UpdateAnimators and
        // GemLands skip an animator without a controller, so a guest gets no gem sound.
        gem->SetController(nullptr);
        gem->GetObject().SetActive(false);
    }
    // Comes last, because from here on ShowChest may start the animation at once.
    SetLoaded(true);
}

// --- showing and opening -----------------------------------------------------------------------------

void TreasureChest::ShowChest()
{
    const auto& stored = Store::GetStoredData();
    // A chest already on screen, one already seen today, or a missing ready mark ends the call
    // without a change.
    if (_chestOpening || stored.treasureChestSeen == Today() || !stored.treasureChestReady)
        return;
    // A ready mark left from an earlier run (this run's check ended early, offline for one) has no
    // animation behind it: the chest would never arm and its overlay would block the screen.
    if (!_chestLoaded)
        return;
    // Held until AnimationFinished; in between it refuses a second showing and a new status check.
    _chestOpening = true;
    TrackTreasureChestStart();
    if (auto* group = canvasGroup.Get())
    {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    SetOn(groupRoot.Get(), true);
    SetOn(accessibleOpenButton.Get(), true);
    SetOn(accessibleChestButton.Get(), true);
    SetOn(accessiblePrizeLabel.Get(), false);
    UpdateAnimators(kRise, true);
    // The request goes out while the chest rises, so the loot is often ready by the time the
    // player taps.
    Controller::GetInstance()->StartTask(OpenChestServerCall());
}

engine::Task<void> TreasureChest::OpenChestServerCall()
{
    // Offline, the loaded state is kept and no timeline is built.
    if (!Qor::IsConnected)
        co_return;
    // The loaded state is used up before the request goes out, so after this another showing needs
    // a fresh status check, whatever the server answers.
    SetLoaded(false);
    engine::Handle<TreasureChest> self(this);
    // Tells OpenChestCall that an answer is still to come, so that an early tap waits for it.
    _openCallRunning = true;
    std::string text;
    {
        engine::Task<std::string> call = Comm::ServerCallText("PATCH", Comm::AppServicesUrl(kOpenPath), {}, true, true);
        text = co_await call;
    }
    if (!self)
        co_return;
    // Cleared before the exits below; if one of them left it set, the waiting tap would loop frame
    // after frame.
    _openCallRunning = false;
    if (text.empty())
        co_return;
    Responses::TreasureChestResponse answer;
    if (!engine::json::FromJson(text, answer))
    {
        Qor::Log("Treasure chest: unreadable open answer", Qor::DebugLevel::Warning);
        co_return;
    }
    // Any other status builds nothing, and the tap then takes the overlay down.
    if (engine::ToLowerAscii(answer.status) != "open")
        co_return;
    BuildPresentation(answer);
    Qor::RefreshUninav();
}

void TreasureChest::BuildPresentation(const Responses::TreasureChestResponse& answer)
{
    // Stands in for an absent loot list. The timeline then holds just the closing step, so the
    // chest still opens and shuts.
    static const std::vector<Responses::TreasureChestResponse::Prize> kNoLoot;
    const auto& loot = answer.loot ? *answer.loot : kNoLoot;
    SetAccessiblePrizeLabel(loot);

    // Lines of an earlier presentation are destroyed first; their count also gives the new lines
    // their numbers.
    ClearItems();
    engine::Object* parent = treasureChest ? &treasureChest->GetObject() : &GetObject();
    const float depth = parent->GetTransform().Position().z;
    for (const auto& prize : loot)
    {
        // A loot type this code does not know is left out before it is counted. For tokens, an
        // unknown type and entries, the entries line gets index 1, leaving no gap.
        if (!engine::EnumParse<TreasureChestItem::LootType>(prize.type))
            continue;
        // Each line takes three seconds and ten icons: a runaway answer is cut short.
        if (_items.size() >= kMaxLootLines)
        {
            Qor::Log("Treasure chest: loot beyond " + std::to_string(kMaxLootLines) + " lines is not shown",
                     Qor::DebugLevel::Warning);
            break;
        }
        TreasureChestItem* item = itemObject.Instantiate(parent);
        if (!item)
            continue;
        engine::Transform& t = item->GetTransform();
        const engine::Vector3 at = t.Position();
        // Keeps the line's own x and y but moves it to its parent's depth.
        t.SetPosition({at.x, at.y, depth});
        item->Init(prize, static_cast<int>(_items.size()));
        _items.emplace_back(item);
    }

    // A timeline from an earlier answer would otherwise go on beside the new one.
    _chestSequence.Kill();
    engine::Handle<TreasureChest> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    TreasureGainedItem* banner = treasureGainedItem.Get();
    // A banner without its `rect` reference falls back to the rectangle of its transform.
    engine::ui::RectTransform* bannerRect =
        banner ? (banner->rect ? banner->rect.Get() : engine::ui::RectTransform::Of(&banner->GetTransform())) : nullptr;
    for (const auto& handle : _items)
    {
        TreasureChestItem* item = handle.Get();
        // The callbacks run seconds later and hold handles, because the line or the banner may be
        // destroyed by then.
        engine::Handle<TreasureChestItem> line = handle;
        engine::Handle<TreasureGainedItem> bannerHandle(banner);
        sequence.AppendCallback(
            [line, bannerHandle]
            {
                if (line && bannerHandle)
                    bannerHandle->UpdateContent(*line);
            });
        // Either branch takes 0.42 seconds, so sounds and later steps keep their places when there
        // is no rectangle to move.
        if (bannerRect)
            sequence.Append(engine::Tweens::LocalMoveX(*bannerRect, 0, kSlideTime).SetEase(engine::Ease::OutCubic));
        else
            sequence.AppendInterval(kSlideTime);
        sequence.AppendCallback([] { PlaySoundEffectStatic(kBannerArrivesSound); });
        engine::ui::RectTransform* lineRect =
            item->rect ? item->rect.Get() : engine::ui::RectTransform::Of(&item->GetTransform());
        if (lineRect)
            sequence.Append(engine::ui::UiTweens::AnchorPosX(*lineRect, 0, kSlideTime).SetEase(engine::Ease::OutCubic));
        else
            sequence.AppendInterval(kSlideTime);
        // The icons start at 0.42 + 0.42 + 0.3 = 1.14 seconds. With the wait of 1.0, the banner's
        // way out and the final pause, one line takes 3.06 seconds and two take 6.12.
        sequence.AppendInterval(0.3f);
        sequence.AppendCallback(
            [self, line]
            {
                // The icons fly on their own timeline, in parallel with the rest of this one.
                if (self && line)
                    self->AnimateItemIcons(*line.Get());
            });
        sequence.AppendInterval(1.0f);
        sequence.AppendCallback([] { PlaySoundEffectStatic(kBannerLeavesSound); });
        if (bannerRect)
            sequence.Append(
                engine::Tweens::LocalMoveX(*bannerRect, kBannerOffX, kSlideTime).SetEase(engine::Ease::InCubic));
        else
            sequence.AppendInterval(kSlideTime);
        sequence.AppendInterval(0.5f);
    }
    sequence.AppendCallback(
        [self]
        {
            if (self)
                self->CloseChest();
        });
    // Built in advance but held still: it must not run before the player opens the chest, when
    // OpenChestCall plays it.
    sequence.Pause();
    _chestSequence = sequence;
}

void TreasureChest::ChestReadyForOpen()
{
    // Should this state be entered again, the old pulse ends first, so that two do not scale the
    // same button.
    _openBtnSequence.Kill();
    if (auto* rect = openBtnRect.Get())
    {
        engine::Sequence pulse = engine::Tweens::CreateSequence();
        pulse.SetTarget(this);
        pulse.AppendInterval(1.5f);
        pulse.Append(engine::Tweens::Scale(*rect, 1.09f, 0.21f).SetEase(engine::Ease::InOutCubic));
        pulse.Append(engine::Tweens::Scale(*rect, 1.0f, 0.21f).SetEase(engine::Ease::InOutCubic));
        // Repeats without end, one round taking 1.5 + 0.21 + 0.21 = 1.92 seconds, until
        // AnimationFinished or OnDestroy kills it.
        pulse.SetLoops(-1);
        _openBtnSequence = pulse;
    }
    // The buttons work from this moment on; earlier taps on the rising chest do nothing.
    BindOpenButtons(true);
}

// The screen reader's buttons press these buttons, so they follow the binding.
void TreasureChest::BindOpenButtons(bool bind)
{
    const auto handler = engine::Bind(this, &TreasureChest::OpenChest);
    for (engine::ui::Button* button : {openBtn.Get(), openChestBtn.Get()})
    {
        if (!button)
            continue;
        // Removing first keeps the handler from being added twice. Just this one handler is taken
        // off, so other listeners on the buttons remain.
        button->onClick.RemoveListener(handler);
        if (bind)
            button->onClick.AddListener(handler);
    }
}

void TreasureChest::OpenChest()
{
    // Done at once, so a second tap cannot queue another opening while the first waits for the
    // server.
    BindOpenButtons(false);
    SetOn(accessibleChestButton.Get(), false);
    SetOn(accessibleOpenButton.Get(), false);
    // The reader's buttons are now off, so its focus moves to the prize text.
    if (auto* label = accessiblePrizeLabel.Get())
    {
        label->SetEnabled(true);
        label->Select();
    }
    Controller::AddToQueue(OpenChestCall());
}

engine::Task<void> TreasureChest::OpenChestCall()
{
    engine::Handle<TreasureChest> self(this);
    // A tap before the open answer waits for it (the call ends within its time-out).
    while (self && self->_openCallRunning)
        co_await engine::NextFrame{};
    if (!self)
        co_return;
    if (!_chestSequence.IsActive())
    {
        // Nothing to present (the open call failed or did not open the chest): the overlay goes away
        // at once rather than keep the screen blocked, whatever the chest's animation offers. It is
        // not marked as seen, so a later check may offer it again.
        AnimationFinished();
        co_return;
    }
    TrackTreasureChestOpen();
    // Rise is taken back before open is set, so the animator does not see both at once.
    UpdateAnimators(kRise, false);
    UpdateAnimators(kOpen, true);
    _chestSequence.Play();
    // The chest counts as seen from the moment its loot starts to play, and ShowChest then refuses
    // it for the rest of the day.
    Store::GetStoredData().treasureChestSeen = Today();
    Store::SaveStoredData();
    if (DailyPrize::IsInitialized && DailyPrize::Instance)
        Controller::GetInstance()->StartTask(DailyPrize::Instance->RefreshDailyPrize());
}

void TreasureChest::CloseChest()
{
    // Starts the closing animation and nothing more; the overlay goes when the animator enters
    // AnimationFinished.
    UpdateAnimators(kOpen, false);
    UpdateAnimators(kClose, true);
}

engine::Sequence TreasureChest::AnimateItemIcons(TreasureChestItem& item)
{
    engine::Handle<TreasureChest> self(this);
    engine::Handle<TreasureChestItem> line(&item);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Tied to the line and separate from the main timeline, so the icons do not lengthen it.
    sequence.SetTarget(&item);
    sequence.AppendCallback([] { PlaySoundEffectStatic(kAnimateItemsSound); });
    // One icon is launched per entry of ItemXValues, at 0, 0.042, 0.084 seconds and so on.
    for (int k = 0; k < static_cast<int>(ItemXValues.size()); ++k)
        sequence.InsertCallback(static_cast<float>(k) * kIconStagger,
                                [self, line, k]
                                {
                                    if (self && line)
                                        self->CreateItemIcon(*line.Get(), k);
                                });
    return sequence;
}

void TreasureChest::CreateItemIcon(TreasureChestItem& item, int index)
{
    engine::Object* parent = treasureChest ? &treasureChest->GetObject() : &GetObject();
    TreasureChestItemIcon* icon = treasureChestItemIcon.Instantiate(parent, parent->GetTransform().Position());
    if (!icon)
        return;
    icon->UpdateContent(item);
    engine::ui::RectTransform* iconRect =
        icon->rect ? icon->rect.Get() : engine::ui::RectTransform::Of(&icon->GetTransform());
    if (iconRect)
        iconRect->SetPivot({1, 1});
    // Shown fully at the start, since the flight ends by fading this group to 0.
    if (auto* group = icon->canvasGroup.Get())
        group->SetAlpha(1);

    // The icons head for the line's picture, or for the line itself when it has none.
    const engine::Transform& target = item.iconImage ? item.iconImage->GetTransform() : item.GetTransform();
    const engine::Vector3 end = target.Position();
    // The modulo keeps the lookup inside the table for an index beyond its length.
    const float x = ItemXValues[static_cast<std::size_t>(index) % ItemXValues.size()];
    engine::Transform& t = icon->GetTransform();
    // The middle point gives the path its bend: each index brings its own x, at half the target's
    // height, so the icons fan out before they meet.
    std::vector<engine::Vector3> path = {t.LocalPosition(), {x, end.y / 2, 0}, end};

    engine::Handle<TreasureChestItemIcon> iconHandle(icon);
    engine::Handle<TreasureChestItem> line(&item);
    engine::Sequence flight = engine::Tweens::CreateSequence();
    flight.SetTarget(icon);
    flight.Insert(0, engine::Tweens::Path(t, std::move(path), kIconFlightTime,
                                          engine::Tweens::PathType::CatmullRom, 10));
    if (auto* group = icon->canvasGroup.Get())
        flight.Insert(kIconFlightTime, engine::ui::UiTweens::Fade(*group, 0, kIconFadeTime));
    else
        flight.AppendInterval(kIconFadeTime);
    // Runs at 0.42 + 0.042 = 0.462 seconds. The line's reaction and the icon's removal are checked
    // apart, as either object may already be gone.
    flight.AppendCallback(
        [iconHandle, line]
        {
            if (line)
                line->StartAnimation();
            if (iconHandle)
                iconHandle->GetObject().Destroy();
        });
}

void TreasureChest::GemLands()
{
    if (auto* gem = gemAnimator.Get(); gem && gem->Controller())
        PlaySoundEffect(kGemLandsSound);
}

void TreasureChest::AnimationFinished()
{
    // Called by the animator's state and by OpenChestCall when there is nothing to present;
    // whichever comes second finds the flag down and stops.
    if (!_chestOpening)
        return;
    UpdateAnimators(kRise, false);
    UpdateAnimators(kOpen, false);
    UpdateAnimators(kClose, false);
    if (auto* group = canvasGroup.Get())
    {
        engine::ui::UiTweens::Fade(*group, 0, kOverlayFadeTime);
        // Touches pass through at once, without waiting for the fade of 0.12 seconds.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    SetOn(groupRoot.Get(), false);
    // From here a new status check or showing is possible again.
    _chestOpening = false;
    _openBtnSequence.Kill();
    ClearItems();
}

void TreasureChest::ClearItems()
{
    // A line that was destroyed elsewhere leaves a dead handle, which is skipped.
    for (const auto& item : _items)
        if (item)
            item->GetObject().Destroy();
    _items = {};
}

// --- helpers -------------------------------------------------------------------------------------------

void TreasureChest::UpdateAnimators(std::string_view parameter, bool value)
{
    // The three animators get the same flag so that they move together; one without a controller
    // has no parameters to set.
    for (engine::anim::Animator* animator : {chestAnimator.Get(), chestImageAnimator.Get(), gemAnimator.Get()})
        if (animator && animator->Controller())
            animator->SetBool(parameter, value);
}

std::string TreasureChest::PrizeLabelText(const std::vector<Responses::TreasureChestResponse::Prize>& prizes)
{
    const Responses::TreasureChestResponse::Prize* tokens = nullptr;
    const Responses::TreasureChestResponse::Prize* entries = nullptr;
    for (const auto& prize : prizes)
    {
        // The first prize of each type counts. Tokens 50, tokens 20 and entries 3 are read as "You
        // won 50 tokens and 3 entries.", in whatever order they come.
        if (!tokens && prize.type == "tokens")
            tokens = &prize;
        else if (!entries && prize.type == "entries")
            entries = &prize;
    }
    if (tokens && entries)
        return "You won " + tokens->value + " tokens and " + entries->value + " entries.";
    // Loot without one of the two names what it has.
    if (tokens)
        return "You won " + tokens->value + " tokens.";
    if (entries)
        return "You won " + entries->value + " entries.";
    return "You won a treasure chest.";
}

void TreasureChest::SetAccessiblePrizeLabel(const std::vector<Responses::TreasureChestResponse::Prize>& prizes)
{
    if (auto* label = accessiblePrizeLabel.Get())
        label->SetText(PrizeLabelText(prizes));
}

void TreasureChest::InitializeCounterLabel(const Responses::TreasureChestResponse& response)
{
    auto* label = counterLabel.Get();
    if (!label)
        return;
    // A chest of this type shows no visit number.
    if (response.type == "ftue")
    {
        label->GetObject().SetActive(false);
        return;
    }
    // Switched on again because an earlier answer may have hidden the label.
    label->GetObject().SetActive(true);
    label->SetText(std::to_string(response.visit));
}

void TreasureChest::TrackTreasureChestStart()
{
    Qor::Track("TreasureChest_Start", {});
}

void TreasureChest::TrackTreasureChestOpen()
{
    Qor::Track("TreasureChest_Complete", {});
}

void TreasureChest::PlaySoundEffect(std::string_view clipName) const
{
    if (auto* holder = audioHolder.Get())
        holder->PlayClip(clipName);
}

void TreasureChest::PlaySoundEffectStatic(std::string_view clipName)
{
    // The timeline's sound callbacks hold no chest of their own, so they go through Instance and
    // stay silent once it is gone.
    if (Instance)
        Instance->PlaySoundEffect(clipName);
}

// Registers the reset with the engine's framework layer, so the statics above do not carry over
// when it resets static state.
VOR_REGISTER_STATICS("qor::TreasureChest", engine::StaticState::Layer::Framework, &TreasureChest::ResetStatics)

} // namespace qor
