/*
 * Builds the six-tile display of a consecutive-visit streak and carries the day's reward through
 * to its end. ShowUi rebuilds the tiles, then today's animation starts either from
 * AnimateTransition, when a new block of days begins, or from the stored _dailyRewardsOpened
 * callback. Both paths meet in AnimateRewards, which asks DailyPrize to hide. The remaining steps
 * wait on Qor events, whose handlers unsubscribe themselves as they run, so every showing has to
 * subscribe again.
 */
#include "framework/dailyprize/DailyRewardsController.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeView.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/DailyRewardsData.h"
#include "framework/ui/ScalableObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/text/Label.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

#include <algorithm>
#include <string>

namespace qor
{
namespace
{

using Art = Objects::Controllers::DailyPrize::PrizeArt;

std::vector<int> RewardValues()
{
    if (!Uninav::ConfigResponse || !Uninav::ConfigResponse->app_params ||
        !Uninav::ConfigResponse->app_params->dailyRewardsValues)
        return {};
    const auto& values = *Uninav::ConfigResponse->app_params->dailyRewardsValues;
    return {values.begin(), values.end()};
}

// Hides by alpha without deactivating the object. The input flags follow the alpha, since an
// invisible group that still blocked raycasts would swallow clicks meant for what lies beneath.
void Toggle(const engine::Handle<engine::ui::CanvasGroup>& handle, bool show)
{
    if (engine::ui::CanvasGroup* group = handle.Get())
    {
        group->SetAlpha(show ? 1.0f : 0.0f);
        group->SetInteractable(show);
        group->SetBlocksRaycasts(show);
    }
}

} // namespace

DailyRewardsController::Layout DailyRewardsController::LayoutFor(int consecutive)
{
    const int c = std::max(consecutive, 1); // a count below 1 counts as the first day
    // Day 7 gives {1, true}: days 1 to 6 are shown complete before 7 to 12 slide in. Day 1 passes
    // the modulo test too, but has no earlier block to show.
    if ((c - 1) % 6 == 0 && c != 1)
        return {c - 6, true};
    // The last day of a block needs its own case, as the division below would put it in the next
    // one: 12 would give 13, while this gives 7.
    if (c % 6 == 0)
        return {c - 5, false};
    return {c / 6 * 6 + 1, false};
}

// The panel scaling belongs in a step that runs once, because InitRewardsPanel multiplies the
// current sizes and a second pass would scale them again.
void DailyRewardsController::Start()
{
    Reskin();
    InitRewardsPanel();
    ToggleCanvas(false);
    ToggleBlocker(false);
    _blurMat = std::make_shared<engine::ui::Material>("UIBlur");
    _blurMat->SetFloat(BlurAmount, 0);
    if (engine::ui::Image* blur = blurImage.Get())
    {
        blur->SetMaterial(_blurMat);
        blur->GetObject().SetActive(false);
    }
}

void DailyRewardsController::Reskin()
{
    const auto skin = Skins::DailyRewardsData::Resolve(QorSettings::Instance().dailyRewardsSkin);
    if (!skin)
        return;
    Art::ApplyFont(headerFgLabel.Get(), skin->headerFgFont);
    Art::ApplyFont(headerBgLabel.Get(), skin->headerBgFont);
    Art::ApplyFont(subtitleLabel.Get(), skin->subtitleFont);
    Art::ApplySprite(backgroundImage.Get(), skin->backgroundImage);
    Art::ApplySprite(backgroundMirrorImage.Get(), skin->backgroundImage);
    _transitionSfx = skin->transitionSfx;
}

void DailyRewardsController::PlaySoundEffect(const std::string& clipName)
{
    // Without this test an empty name would match clips that have no name.
    if (clipName.empty())
        return;
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == clipName)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

void DailyRewardsController::InitRewardsPanel()
{
    engine::ui::RectTransform* frame = prizeUITransform.Get();
    engine::Transform* panel = rewardsPanel.Get();
    if (!frame || !panel)
        return;
    // The anchor span is a share of the parent's height: anchors at 0.1 and 0.9 scale the panels
    // by 0.8.
    float span = frame->AnchorMax().y - frame->AnchorMin().y;
    const auto* scalable = panel->GetObject().GetComponent<Utils::ScalableObject>();
    const float screen = engine::ui::Screen::AspectRatio();
    // An aspect ratio above the design's shrinks the panels by at most a tenth: design 1.6 on
    // screen 2.0 gives 0.8, held at 0.9. A lower ratio gives more than 1 and is held at 1.
    if (scalable && screen > 0)
        span *= std::clamp(scalable->GetDesignAspectRatio() / screen, 0.9f, 1.0f);
    for (engine::Transform* each : {panel, transitionPanel.Get()})
        if (each)
            each->SetLocalScale(each->LocalScale() * span);
    if (!scalable)
        return;
    float s = scalable->GetScalar();
    // A scalar of exactly 1 leaves the grids as laid out. Another value is first raised by 1.2, so
    // 0.9 multiplies cells and gaps by 1.08.
    if (s == 1.0f)
        return;
    s *= 1.2f;
    for (engine::ui::GridLayoutGroup* grid : {gridLayoutGroup.Get(), transitionGridLayoutGroup.Get()})
        if (grid)
        {
            grid->SetCellSize(grid->CellSize() * s);
            grid->SetSpacing(grid->Spacing() * s);
        }
}

void DailyRewardsController::OnDestroy()
{
    // A claim may be interrupted at any step, so all three bindings are dropped; one left behind
    // would call into a destroyed component.
    Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyRewardsController::AwardEntries);
    Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyRewardsController::HideOnSwivelClosed);
    Qor::MaxEntriesClosed -= engine::Bind(this, &DailyRewardsController::OnMaxEntriesClosed);
}

void DailyRewardsController::ToggleCanvas(bool show)
{
    Toggle(canvasGroup, show);
    if (engine::Object* shadow = backgroundShadow.Get())
        shadow->SetActive(show);
}

void DailyRewardsController::ToggleBlocker(bool show)
{
    Toggle(blockerCanvasGroup, show);
}

void DailyRewardsController::ShowUi()
{
    if (!WelcomeEntriesPopupController::DailyRewardResponse)
        return; // no visit count yet
    InitRewards();
    // Removing before adding keeps a single subscription when the streak is shown again before the
    // last claim ran.
    Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyRewardsController::AwardEntries);
    Qor::DailyPrizeSwivelClosed += engine::Bind(this, &DailyRewardsController::AwardEntries);
    ToggleCanvas(true);
    // Moved out before the call, because AnimateRewards sets _dailyRewardsOpened to null and would
    // otherwise destroy the function that is still executing. It is empty when InitRewards has
    // started a transition instead.
    if (auto opened = std::move(_dailyRewardsOpened))
    {
        _dailyRewardsOpened = nullptr;
        opened();
    }
}

void DailyRewardsController::HideUi()
{
    ToggleCanvas(false);
    ToggleBlocker(false);
}

// Refills the pool of badge variant indexes: a count of 3 gives 0, 1, 2, and an unknown count of
// -1 gives an empty pool.
void DailyRewardsController::InitMaxRewardList()
{
    _maxRewardsRandomList.clear();
    for (int i = 0; i < std::max(_maxRewardsCount, 0); ++i)
        _maxRewardsRandomList.push_back(i);
}

void DailyRewardsController::InitRewards()
{
    for (const auto& tile : _rewards)
        if (DailyRewardsContainer* t = tile.Get())
            t->GetObject().Destroy();
    _rewards.clear();
    _dailyRewardsOpened = nullptr;
    _rewardedAmount = 0;

    const std::vector<int> values = RewardValues();
    if (values.empty())
        return; // nothing configured: no tiles and no bonus
    // Only a tile knows how many badge variants it has, so one is made without a parent, asked and
    // destroyed. The answer is kept for later showings; -1 means not yet asked.
    if (_maxRewardsCount < 0 && container)
        if (DailyRewardsContainer* probe = container.Instantiate(nullptr))
        {
            _maxRewardsCount = probe->GetMaxRewardsCount();
            probe->GetObject().Destroy();
        }

    const auto& visits = WelcomeEntriesPopupController::DailyRewardResponse->visits;
    const int c = std::max(visits ? visits->consecutive : 1, 1);
    const Layout layout = LayoutFor(c);
    // The new block, which holds today's tile, goes on the transition panel. The second loop then
    // builds the old block, whose days all come before c and so are marked as awarded.
    if (layout.transition)
    {
        InitMaxRewardList();
        for (int day = c; day < c + 6; ++day)
            InitReward(day, true, c, values);
    }
    InitMaxRewardList();
    for (int day = layout.start; day < layout.start + 6; ++day)
        InitReward(day, false, c, values);
}

void DailyRewardsController::InitReward(int day, bool transition, int consecutive, const std::vector<int>& values)
{
    // Days count from 1, and days past the list repeat its last value: with 10, 20, 50, day 2
    // gives 20 and day 8 gives 50. The list must not be empty, which InitRewards has checked.
    const int value = static_cast<std::size_t>(day) <= values.size() ? values[static_cast<std::size_t>(day) - 1]
                                                                     : values.back();
    engine::Transform* panel = (transition ? transitionPanel : rewardsPanel).Get();
    DailyRewardsContainer* tile = container ? container.Instantiate(panel ? &panel->GetObject() : nullptr) : nullptr;
    if (!tile)
        return;
    _rewards.emplace_back(tile);
    tile->Init(day, value, values.back());
    // The test is on the value, not the day, so an earlier day that pays as much as the last one
    // draws a badge too.
    if (value == values.back() && !_maxRewardsRandomList.empty())
    {
        // Each badge variant once per panel; an exhausted pool gives no badge.
        const int at = engine::Runtime::Current().Random().Range(0, static_cast<int>(_maxRewardsRandomList.size()));
        const int variant = _maxRewardsRandomList[static_cast<std::size_t>(at)];
        _maxRewardsRandomList.erase(_maxRewardsRandomList.begin() + at);
        tile->InitMaxReward(value, variant);
    }
    if (day == consecutive)
    {
        _rewardedAmount = value;
        engine::Handle<DailyRewardsContainer> handle(tile);
        // A transition runs on its own timing from here; otherwise the animation waits until
        // ShowUi has made the canvas visible. The handle skips it if the tile is gone by then.
        if (transition)
            AnimateTransition(tile);
        else
            _dailyRewardsOpened = [this, handle] {
                if (handle)
                    AnimateRewards(handle.Get(), RewardDelay);
            };
    }
    else if (day < consecutive)
        tile->MarkAwarded();
}

void DailyRewardsController::HideOnSwivelClosed()
{
    // Once per showing: the handler goes when it has run.
    Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyRewardsController::HideOnSwivelClosed);
    HideUi();
}

// With RewardDelay the tile animates at 1.3 s and the amount is spoken at 1.8 s; after a
// transition the delay is 0, as the slide has already taken the waiting time.
void DailyRewardsController::AnimateRewards(DailyRewardsContainer* tile, float delay)
{
    Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyRewardsController::HideOnSwivelClosed);
    Qor::DailyPrizeSwivelClosed += engine::Bind(this, &DailyRewardsController::HideOnSwivelClosed);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<DailyRewardsContainer> handle(tile);
    sequence.InsertCallback(delay, [handle] {
        if (handle)
            handle->Animate();
    });
    const int amount = _rewardedAmount;
    sequence.InsertCallback(delay + 0.5f,
                            [amount] { Qor::SpeakText("You have earned: " + std::to_string(amount) + " entries"); });
    sequence.AppendInterval(2.0f);
    sequence.AppendCallback([] {
        if (DailyPrize::Instance)
            DailyPrize::Instance->HideUi();
    });
    sequence.SetTarget(this);
    _dailyRewardsOpened = nullptr;
}

engine::Sequence DailyRewardsController::AnimateBlur(float target)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<engine::ui::Image> blur = blurImage;
    sequence.InsertCallback(0, [blur] {
        if (blur)
            blur->GetObject().SetActive(true);
    });
    // The weak pointer keeps the tween from prolonging the material's life or writing to it once
    // it is gone.
    std::weak_ptr<engine::ui::Material> weak = _blurMat;
    sequence.Append(engine::Tweens::Float(_blurMat ? _blurMat->GetFloat(BlurAmount) : 0.0f, target, 0.3f,
                                          [weak](float v) {
                                              if (auto m = weak.lock())
                                                  m->SetFloat(BlurAmount, v);
                                          }));
    sequence.SetTarget(this);
    return sequence;
}

void DailyRewardsController::AnimateTransition(DailyRewardsContainer* tile)
{
    engine::Transform* incoming = transitionPanel.Get();
    engine::Transform* outgoing = rewardsPanel.Get();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<DailyRewardsContainer> handle(tile);
    if (incoming && outgoing)
    {
        engine::Vector3 position = incoming->LocalPosition();
        // Only y is aligned, so the slide is purely horizontal from the panel's own x.
        position.y = outgoing->LocalPosition().y;
        incoming->SetLocalPosition(position);
        sequence.InsertCallback(1.67f, [this] { AnimateBlur(0.007f); });
        sequence.InsertCallback(1.7f, [this] { PlaySoundEffect(_transitionSfx); });
        // The destination x is read while the sequence is built, before the outgoing panel starts
        // to move at 1.8 s.
        sequence.Insert(1.71f, engine::Tweens::LocalMoveX(*incoming, outgoing->LocalPosition().x, 0.3f)
                                   .OnComplete([this, handle] {
                                       if (handle)
                                           AnimateRewards(handle.Get(), 0);
                                   }));
        std::weak_ptr<engine::ui::Material> weak = _blurMat;
        sequence.Insert(1.8f, engine::Tweens::Float(0.007f, 0.0f, 0.5f, [weak](float v) {
            if (auto m = weak.lock())
                m->SetFloat(BlurAmount, v);
        }));
        sequence.Insert(1.8f, engine::Tweens::MoveX(*outgoing, outgoing->LocalPosition().x - 800, 0.3f));
    }
    else
        sequence.InsertCallback(2.01f, [this, handle] {
            // With a panel missing there is no slide, yet the reward starts at the moment the
            // slide would have ended: 1.71 + 0.3 = 2.01 s.
            if (handle)
                AnimateRewards(handle.Get(), 0);
        });
    sequence.SetTarget(this);
}

void DailyRewardsController::AwardEntries()
{
    Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyRewardsController::AwardEntries);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    DailyPrizeView* view = GetComponentInParent<DailyPrizeView>();
    const auto& entries = DailyPrize::userEntriesInfo;
    if (view)
        sequence.Append(view->EntriesAwardedAnimation(entries.UserCurrentEntriesTotal, false));
    // At either limit the day is not finished here but in OnMaxEntriesClosed. The subscription is
    // made before the popup opens, so that its closing is not missed.
    if (entries.UserMaxEntries || entries.UserMaxBonusEntries)
    {
        if (view)
            sequence.Append(view->MaxEntriesFooterAnimation());
        Qor::MaxEntriesClosed -= engine::Bind(this, &DailyRewardsController::OnMaxEntriesClosed);
        Qor::MaxEntriesClosed += engine::Bind(this, &DailyRewardsController::OnMaxEntriesClosed);
        engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> popup = maxEntriesPopupController;
        sequence.AppendCallback([popup] {
            if (popup)
                popup->OpenModal();
        });
    }
    else
        sequence.AppendCallback([this] { FinishDailyRewards(); });
    sequence.SetTarget(this);
}

void DailyRewardsController::OnMaxEntriesClosed()
{
    Qor::MaxEntriesClosed -= engine::Bind(this, &DailyRewardsController::OnMaxEntriesClosed);
    FinishDailyRewards();
}

void DailyRewardsController::FinishDailyRewards()
{
    // The welcome popup raises DailyRewardsFinished and marks the day, once its bonus is recorded.
    if (WelcomeEntriesPopupController* popup = WelcomeEntriesPopupController::Instance)
        popup->FinishDailyRewards();
    else if (Qor::DailyRewardsFinished)
        Qor::DailyRewardsFinished.Invoke();
}

} // namespace qor
