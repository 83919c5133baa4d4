/*
 * Shows the chest at the end of a level, opens it on a tap and flies the won items into their loot
 * lines. `UpdateData` prepares a showing from the prize box: it builds the lines and the spoken
 * text and starts loading the chest's animator controller. `Init` then resets the screen,
 * `OpenChest` plays the opening, and `OpenChestAnimation` brings in the lines and schedules the
 * end. `PreEndSequence` closes the showing once, whether the timeline or the registration tutorial
 * asks. `_prepared` links preparation to showing, and `_timeline` holds the opening first and the
 * loot afterwards.
 */
#include "game/sequences/LevelComplete.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/data/LevelInfo.h"
#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/widgets/LevelEndAvatar.h"
#include "game/widgets/ScalableObject.h"
#include "game/widgets/TreasureChestLootContainer.h"

#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleUtils.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"
#include "framework/rewards/TreasureChestAssets.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;
using ChestAssets = qor::Objects::Controllers::TreasureChest::TreasureChestAssets;

namespace
{

// A clip answers to a sound when its name, in lower case without any "-", is the sound's name in
// lower case.
std::string ClipKey(std::string_view name)
{
    std::string key;
    for (char c : name)
        if (c != '-')
            key.push_back(c);
    // The invariant culture keeps the result independent of the device language: under Turkish
    // rules the "I" in "AnimateItems" would not become a plain "i". "Chest-Opening" and
    // "ChestOpening" both give "chestopening".
    return engine::Culture::Invariant().ToLower(key);
}

} // namespace

std::string LevelComplete::ChestBundlePath()
{
    return ChestAssets::GetKindBundlePath(ChestKind);
}

std::string LevelComplete::ChestControllerPath()
{
    return ChestAssets::GetChestAssetPath(ChestKind);
}

// Gives the loot lines that still exist, in the order they were made. The pointers are for
// immediate use; `_items` keeps the handles.
std::vector<GameObjects::TreasureChestLootContainer*> LevelComplete::Items() const
{
    std::vector<GameObjects::TreasureChestLootContainer*> items;
    for (const auto& item : _items)
        if (item)
            items.push_back(item.Get());
    return items;
}

// Chest, overlay and outline, in that order, leaving out those not set. Callers treat them as one
// chest: they get the same controller, open switch and active state.
std::vector<engine::anim::Animator*> LevelComplete::Animators() const
{
    std::vector<engine::anim::Animator*> animators;
    for (const auto& animator : {chestAnimator, chestOverlayAnimator, chestOutlineAnimator})
        if (animator)
            animators.push_back(animator.Get());
    return animators;
}

engine::Transform* LevelComplete::ChestObject() const
{
    return chestScalableObject ? &chestScalableObject->GetTransform() : nullptr;
}

void LevelComplete::PlaySoundEffect(Sounds name)
{
    Controller::AudioController* audio = Controller::AudioController::GetInstance();
    if (!audio)
        return;
    // The loop goes on after a match, so several clips that reduce to the same key all play.
    const std::string wanted = ClipKey(engine::EnumName(name));
    for (const auto& clip : audioClips)
        if (clip && ClipKey(clip->Name()) == wanted)
            audio->PlaySoundEffect(clip, {}, false, 1.0f);
}

// --- lifecycle -----------------------------------------------------------------------------------------

void LevelComplete::Start()
{
    BaseAnimationSequence::Start();
    if (GameObjects::LevelEndAvatar* mascot = avatar.Get())
    {
        mascot->FadeOut(0, 0.5f);
        mascot->RandomizeSprite();
    }
}

void LevelComplete::OnDestroy()
{
    // The tutorial comes from the framework controller and may outlive this screen, so its events
    // must stop pointing here.
    UnhookRegistrationFtux();
    _timeline.Kill();
    UnloadChestBundle();
}

// --- preparing the loot --------------------------------------------------------------------------------

void LevelComplete::ClearLoot()
{
    // Destroys everything under the holder, not just the lines made here, so nothing permanent may
    // be placed beneath it.
    _loot.clear();
    _items.clear();
    if (engine::ui::RectTransform* holder = itemHolderRectTransform.Get())
        holder->GetObject().DestroyChildren();
}

// Arms the chest for one tap. `OpenChest` undoes both halves, the listener and the screen-reader
// element, so each showing has to bind again.
void LevelComplete::BindChest()
{
    if (auto* ada = chestButtonAda.Get())
        ada->SetEnabled(true);
    BindButton(chestBtn.Get(), [this] { OpenChest(); });
}

// Must run before `Init` for a showing with loot. Without a box, or with no tokens in it, nothing
// is prepared even if the box holds hints, shuffles or entries; `_prepared` then stays as it was
// and the balance is untouched.
engine::Task<void> LevelComplete::UpdateData()
{
    const auto& box = GameEndInfo::PrizeBoxData;
    if (!box || box->tokens <= 0)
        co_return;
    engine::Handle<LevelComplete> self(this);
    ClearLoot();
    _prepared = true;
    // The bonus is added on every prepared call, so a second call for the same result would count
    // it twice.
    GameEndInfo::TokensBalance += GameEndInfo::BonusTokensAwarded;
    // A load still running for an earlier call is stopped before its task is replaced, so two
    // loads do not compete for the bundle.
    _loadTask.Stop();
    _loadTask = StartTask(LoadChestAsset());
    BindChest();

    // The loot list and the spoken text grow together, so they name the same prizes in the same
    // order. With 50 tokens, 0 hints, 2 shuffles and 0 entries there are two prizes, and the start
    // text is followed by "50 tokens" and "2 shuffles".
    _adaCopy = AdaCopyStart;
    const struct
    {
        const char* type;
        std::int32_t amount;
        const char* spoken;
    } kinds[] = {{"tokens", box->tokens, " tokens, "},
                 {"hints", box->hints, " hints, "},
                 {"shuffles", box->shuffles, " shuffles, "},
                 {"entries", box->entries, " prize entries, "}};
    for (const auto& kind : kinds)
    {
        if (kind.amount <= 0)
            continue;
        Prize prize;
        prize.type = kind.type;
        prize.value = std::to_string(kind.amount);
        _loot.push_back(std::move(prize));
        _adaCopy += " " + std::to_string(kind.amount) + kind.spoken;
    }

    if (engine::ui::RectTransform* holder = itemHolderRectTransform.Get(); holder && itemObject)
        for (const Prize& loot : _loot)
        {
            GameObjects::TreasureChestLootContainer* line =
                itemObject.Instantiate(&holder->GetObject(), holder->Position());
            if (!line)
                continue;
            line->GetObject().SetName(loot.type + " Item");
            // The index is the number of lines made so far, so a failed instantiation leaves no
            // gap in the numbering.
            line->Init(loot, static_cast<int>(_items.size()));
            _items.emplace_back(line);
        }

    // By the next frame Init has put the chest holder back where it was recorded.
    co_await engine::NextFrame{};
    if (!self)
        co_return;
    // Only the height changes. Written before `Init`, this value would be lost when
    // `ResetChestTransform` restores the recorded position.
    if (engine::ui::RectTransform* holder = self->chestHolderRectTransform.Get())
        holder->SetAnchoredPosition({holder->AnchoredPosition().x, -100});
}

void LevelComplete::UnloadChestBundle()
{
    // Objects already made from the bundle (the animators' controllers) stay.
    if (_treasureChestBundle)
        _treasureChestBundle->Unload();
    _treasureChestBundle.reset();
}

engine::Task<void> LevelComplete::LoadChestAsset()
{
    // The screen can be destroyed while this coroutine is suspended, so after each wait members
    // are reached through the handle and only once it has been checked.
    engine::Handle<LevelComplete> self(this);
    std::shared_ptr<qor::Utils::AssetBundle> fetched;
    {
        // The callback writes into `fetched`, which lives in the coroutine's frame and so remains
        // valid while the load is awaited.
        auto keep = [&fetched](std::shared_ptr<qor::Utils::AssetBundle> bundle)
        { fetched = std::move(bundle); };
        engine::Task<void> load =
            qor::Utils::AssetBundleUtils::LoadAssetBundle(ChestBundlePath(), std::move(keep));
        co_await load;
    }
    if (!self)
    {
        // The bundle has not been stored in the member yet, so `OnDestroy` could not have unloaded
        // it; this is the last place that holds it. After the next wait it is already a member and
        // `OnDestroy` covers it.
        if (fetched)
            fetched->Unload();
        co_return;
    }
    // A bundle of a former showing that was never unloaded goes first.
    if (self->_treasureChestBundle && self->_treasureChestBundle != fetched)
        self->_treasureChestBundle->Unload();
    self->_treasureChestBundle = fetched;

    // Reading the asset waits a frame, as an asynchronous asset load does.
    co_await engine::NextFrame{};
    if (!self)
        co_return;
    // Stays null when the bundle, the asset or its parsing fails. The null is still handed to the
    // animators, so a controller from an earlier chest does not remain in place.
    std::shared_ptr<const engine::anim::AnimatorController> controller;
    if (fetched && fetched->IsLoaded())
        if (std::optional<std::string> text = fetched->LoadAssetText(ChestControllerPath()))
        {
            auto parsed = std::make_shared<engine::anim::AnimatorController>();
            if (engine::anim::AnimatorController::FromJson(*text, *parsed))
                controller = std::move(parsed);
        }
    for (engine::anim::Animator* animator : self->Animators())
        animator->SetController(controller);
}

// --- the showing ---------------------------------------------------------------------------------------

void LevelComplete::InitTransforms()
{
    if (_initializedTransforms)
        return;
    // The layout values are recorded on the first showing only. Later showings start with the
    // header at 1500 and the chest holder at -600, where `OpenChest` left them, and recording
    // those would make them the new rest position.
    _initializedTransforms = true;
    if (engine::ui::RectTransform* target = avatarTarget.Get())
        _initialAvatarTargetPos = target->Position();
    if (engine::ui::RectTransform* header = headerTransform.Get())
        _initialPreHeaderBgAnchoredPos = header->AnchoredPosition();
    if (engine::ui::RectTransform* holder = chestHolderRectTransform.Get())
        _initialChestAnchoredPos = holder->AnchoredPosition();
    if (engine::Transform* chest = ChestObject())
        _initialChestScale = chest->LocalScale();
}

// Undoes what `OpenChest` does to the chest's scale and its holder's position. It needs the values
// from `InitTransforms`; before that call it would apply the members' initial values.
void LevelComplete::ResetChestTransform()
{
    if (engine::Transform* chest = ChestObject())
        chest->SetLocalScale(_initialChestScale);
    if (GameObjects::ScalableObject* scalable = chestScalableObject.Get())
        scalable->ScaleWithResolution(0, 1);
    if (engine::ui::RectTransform* holder = chestHolderRectTransform.Get())
        holder->SetAnchoredPosition(_initialChestAnchoredPos);
}

// The mascot moves to a point 400 below its target, then rises back between 0.5 and 1.0 seconds.
// The fade-in starts at 0.65, when the rise is already under way, so the drop is not what the
// player sees. This sequence is separate from `_timeline`.
void LevelComplete::AnimateAvatar()
{
    GameObjects::LevelEndAvatar* mascot = avatar.Get();
    if (!mascot)
        return;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    const engine::Vector3 lowered = _initialAvatarTargetPos - engine::Vector3{0, 400, 0};
    sequence.Insert(0, mascot->MoveAvatar(lowered, 0.5f));
    sequence.Insert(0.5f, mascot->MoveAvatar(_initialAvatarTargetPos, 0.5f));
    sequence.Insert(0.65f, mascot->FadeIn(1, 0.5f));
    sequence.SetTarget(mascot);
}

void LevelComplete::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    // What a former showing left running must not play into this one.
    _timeline.Kill();
    // `PreEndSequence` returns at once while `_ending` is set, so a reused screen could not end
    // without this reset. A leftover `_upsellInProgress` would likewise keep the timeline from
    // ending it.
    _ending = false;
    _upsellInProgress = false;
    // Unhooking goes through `_registrationFtux`, so it must come before the handle is cleared.
    UnhookRegistrationFtux();
    _registrationFtux = nullptr;

    InitTransforms();
    for (engine::anim::Animator* animator : Animators())
        animator->GetObject().SetActive(true);
    ToggleScreen(1, true);
    if (engine::ui::CanvasGroup* tapHeader = tapHeaderCanvasGroup.Get())
        tapHeader->SetAlpha(1);
    if (engine::ui::Image* glow = chestGlowOverlay.Get())
        glow->SetAlpha(0.25f);
    if (engine::ui::RectTransform* header = headerTransform.Get())
        header->SetAnchoredPosition(_initialPreHeaderBgAnchoredPos);
    ResetChestTransform();
    AnimateAvatar();
    if (auto* label = preHeaderLabelAda.Get())
        label->SetEnabled(false);

    // A box that paid no tokens was not prepared: the chest still opens, with no loot lines, so that
    // the screen can end, and nothing of a former showing comes back.
    if (!_prepared)
    {
        ClearLoot();
        _adaCopy = AdaCopyStart;
        BindChest();
    }

    const auto& box = GameEndInfo::PrizeBoxData;
    // The level reported is one below the current one: with `CurrentLevel` at 13 the event carries
    // 12. A missing box reports 0 tokens and 0 entries.
    TrackLevelEnd(LevelInfo::CurrentLevel - 1, box ? box->tokens : 0, box ? box->entries : 0);
    // Set as soon as the screen is shown, not when the player taps the chest.
    LevelInfo::LevelEndChestCollected = true;
}

void LevelComplete::TrackLevelEnd(std::int32_t level, std::int32_t tokensWon, std::int32_t entriesEarned)
{
    const qor::Qor::Properties properties{{"Level", static_cast<std::int64_t>(level)},
                                          {"TokensWon", static_cast<std::int64_t>(tokensWon)},
                                          {"EntriesEarned", static_cast<std::int64_t>(entriesEarned)}};
    qor::Qor::TrackTargeted(qor::Qor::AllTrackers, LevelCompleteEvent, properties);
    // Levels up to and including `AcquisitionLastLevel` send a second event to two of the
    // trackers. The level is part of its name, so level 3 ends the name in "3", and the properties
    // are the same.
    if (level <= AcquisitionLastLevel)
        qor::Qor::TrackTargeted(
            {qor::Qor::SupportedTrackers::AppsFlyer, qor::Qor::SupportedTrackers::Firebase},
            AcquisitionEventPrefix + std::to_string(level), properties);
}

// Starts the opening on the chest tap. The header, hint and mascot leave in the first half second,
// the chest shrinks and sinks from 0.5 to 1.0, the lid opens at 1.25 and the loot follows at 2.0.
void LevelComplete::OpenChest()
{
    // The listener goes first, so a second tap cannot restart the opening.
    if (engine::ui::Button* button = chestBtn.Get())
        button->onClick.RemoveAllListeners();
    if (auto* ada = chestButtonAda.Get())
        ada->SetEnabled(false);
    if (auto* label = preHeaderLabelAda.Get())
        label->SetEnabled(false);

    // The callbacks below run later from the tween system, so they hold a handle and check it
    // instead of relying on `this`.
    engine::Handle<LevelComplete> self(this);
    _timeline.Kill();
    _timeline = engine::Tweens::CreateSequence();
    if (GameObjects::LevelEndAvatar* mascot = avatar.Get())
        _timeline.Insert(0, mascot->FadeOut(0, 0.5f));
    _timeline.InsertCallback(0.5f,
                             [self]
                             {
                                 if (self && self->chestScalableObject)
                                     self->chestScalableObject->ScaleWithResolution(0.5f, 0.7f);
                             });
    if (engine::ui::RectTransform* holder = chestHolderRectTransform.Get())
        _timeline.Insert(
            0.5f, engine::ui::UiTweens::AnchorPosY(*holder, -600, 0.5f).SetEase(engine::Ease::OutCubic));
    if (engine::ui::CanvasGroup* tapHeader = tapHeaderCanvasGroup.Get())
        _timeline.Insert(0, engine::ui::UiTweens::Fade(*tapHeader, 0, 0.5f).SetEase(engine::Ease::OutCubic));
    if (engine::ui::RectTransform* header = headerTransform.Get())
        _timeline.Insert(
            0, engine::ui::UiTweens::AnchorPosY(*header, 1500, 0.5f).SetEase(engine::Ease::OutCubic));
    _timeline.InsertCallback(1.25f,
                             [self]
                             {
                                 if (!self)
                                     return;
                                 self->PlaySoundEffect(Sounds::ChestOpening);
                                 for (engine::anim::Animator* animator : self->Animators())
                                     animator->SetBool(OpenSwitch, true);
                             });
    if (engine::ui::Image* glow = chestGlowOverlay.Get())
        _timeline.Insert(1.25f, engine::ui::UiTweens::Fade(*glow, 0.05f, 0.5f));
    // This must remain the last entry. The glow fade ends at 1.75, so nothing of this timeline is
    // still to come when `OpenChestAnimation` puts a new sequence into `_timeline`.
    _timeline.InsertCallback(2.0f,
                             [self]
                             {
                                 if (self)
                                     self->OpenChestAnimation();
                             });
    _timeline.SetTarget(this);
}

void LevelComplete::OpenChestAnimation()
{
    // The whole prize list is spoken at once, ahead of the lines' arrival. Without prepared loot
    // it is just the start text.
    qor::Qor::SpeakText(_adaCopy);

    engine::Handle<LevelComplete> self(this);
    _timeline = engine::Tweens::CreateSequence();
    // The lines come one after another, each taking 0.42 + 0.3 + 1.0 = 1.72 seconds: slide in,
    // pause, then the icons' flight. Four lines take 6.88 seconds, and the screen ends 3 seconds
    // later. With no lines only those 3 seconds remain.
    for (const auto& item : _items)
    {
        GameObjects::TreasureChestLootContainer* line = item.Get();
        if (!line)
            continue;
        // The line's own `rect` is moved when it is set, otherwise the whole line object.
        engine::Transform& lineTransform =
            line->rect ? static_cast<engine::Transform&>(*line->rect) : line->GetTransform();
        _timeline.Append(engine::Tweens::LocalMoveX(lineTransform, 0, 0.42f).SetEase(engine::Ease::OutCubic));
        _timeline.AppendCallback(
            [self]
            {
                if (self)
                    self->PlaySoundEffect(Sounds::BannerArrives);
            });
        _timeline.AppendInterval(0.3f);
        // The line may be destroyed before its turn in the timeline, so it is held by its own
        // handle as well.
        engine::Handle<GameObjects::TreasureChestLootContainer> target(line);
        _timeline.AppendCallback(
            [self, target]
            {
                if (self && target)
                    self->AnimateItemIcons(target.Get());
            });
        _timeline.AppendInterval(1.0f);
    }

    // The registration upsell of a guest at the configured chest number: the screen then ends when
    // the player skips or finishes the tutorial.
    Controller::QorFrameworkController* host = Controller::QorFrameworkController::GetFramework();
    _registrationFtux = host ? host->RegistrationFtuxObj.Get() : nullptr;
    const auto& user = qor::QorUserService::User;
    const bool guest = user && user->RegLevel == qor::Qor::UserRegLevels::Guest;
    if (Ftux::RegistrationFtux* tutorial = _registrationFtux.Get();
        tutorial && !tutorial->IsFinished() && guest &&
        Utils::DataManager::GetPersistentData().currentChest == LevelInfo::UpsellChestNumber)
    {
        // From here the tutorial can end the screen. Each hook needs its counterpart in
        // `UnhookRegistrationFtux`, or a later showing would be ended by an old one.
        tutorial->SkippedEvent += engine::Bind(this, &LevelComplete::PreEndSequence);
        tutorial->FinishedEvent += engine::Bind(this, &LevelComplete::PreEndSequence);
        _timeline.AppendCallback(
            [self]
            {
                if (!self)
                    return;
                if (Ftux::RegistrationFtux* ftux = self->_registrationFtux.Get())
                    ftux->UpsellStep();
                self->_upsellInProgress = true;
            });
    }
    // The upsell callback sits before this wait, so its flag is already set when the closing
    // callback checks it. The timeline then leaves the end to the tutorial's events.
    _timeline.AppendInterval(3.0f);
    _timeline.AppendCallback(
        [self]
        {
            if (self && !self->_upsellInProgress)
                self->PreEndSequence();
        });
    _timeline.SetTarget(this);
}

// --- icon flights --------------------------------------------------------------------------------------

engine::Sequence LevelComplete::CreateItemIcon(GameObjects::TreasureChestLootContainer* item, int index)
{
    if (!item)
        return {};
    engine::ui::Image* icon = item->GetIcon();
    GameObjects::IconFlight::Route route;
    route.icon = itemIconObject;
    route.start = chestAnimator ? engine::ui::RectTransform::Of(&chestAnimator->GetTransform()) : nullptr;
    route.end = icon ? engine::ui::RectTransform::Of(&icon->GetTransform()) : nullptr;
    route.source = icon;
    route.startAtIcon = true;
    engine::Handle<GameObjects::TreasureChestLootContainer> line(item);
    route.arrival = [line]
    {
        if (line)
            line->StartAnimation();
    };
    // The index wraps around the table of horizontal offsets, so more flights than offsets stay in
    // range. Given five offsets, index 6 would use offset 1.
    const auto slot = static_cast<std::size_t>(index) % _itemXValues.size();
    return GameObjects::IconFlight::CreateIcon(route, _itemXValues[slot]);
}

void LevelComplete::AnimateItemIcons(GameObjects::TreasureChestLootContainer* item)
{
    PlaySoundEffect(Sounds::AnimateItems);
    GameObjects::IconFlight::Stagger([this, item](int i) { return CreateItemIcon(item, i); });
}

// --- the end -------------------------------------------------------------------------------------------

void LevelComplete::UnhookRegistrationFtux()
{
    if (Ftux::RegistrationFtux* tutorial = _registrationFtux.Get())
    {
        tutorial->SkippedEvent -= engine::Bind(this, &LevelComplete::PreEndSequence);
        tutorial->FinishedEvent -= engine::Bind(this, &LevelComplete::PreEndSequence);
    }
}

void LevelComplete::PreEndSequence()
{
    // The timeline, a skipped tutorial and a finished one can each ask for the end. The flag is
    // set before anything else happens, so the chest count below rises once per showing.
    if (_ending)
        return;
    _ending = true;
    _upsellInProgress = false;
    UnhookRegistrationFtux();
    for (engine::anim::Animator* animator : Animators())
        animator->GetObject().SetActive(false);
    // The loot counts as used. Unless `UpdateData` prepares again, the next `Init` clears the
    // lines and shows an empty chest.
    _prepared = false;
    BaseAnimationSequence::PreEndSequence();
    EndSequence();

    auto& stored = Utils::DataManager::GetPersistentData();
    // The upsell check in `OpenChestAnimation` reads the count before this step: with
    // `UpsellChestNumber` at 3, the offer belongs to the showing that starts at 3 and leaves 4
    // stored.
    stored.currentChest += 1;
    Utils::DataManager::SavePersistentData(stored);
    // The load is stopped before the unload, since a load still running could store a new bundle
    // after the old one was released.
    _loadTask.Stop();
    UnloadChestBundle();
}

} // namespace AnimationSequences
