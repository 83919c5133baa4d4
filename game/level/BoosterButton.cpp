/*
 * Runs a button that spends one hint or one shuffle per click, with _kind choosing the balance,
 * texts and records. A click with stock goes through Spend and UpdateBoosters, and the answer
 * comes back to ServerUpdate; a click without stock opens the ad offer. The attached click handler
 * doubles as the lock: OnClick takes it off, and ServerUpdate or ShowCoaching puts it back. Ad
 * rewards, promos and the free allowance change the balance without touching that lock.
 */
#include "game/level/BoosterButton.h"

#include "game/data/DataManager.h"
#include "game/data/LevelInfo.h"
#include "game/data/UserGameInfo.h"
#include "game/level/EarnUtilsPopup.h"
#include "game/level/LevelController.h"
#include "game/level/WordGridController.h"
#include "game/tutorials/EarnUtilsFtux.h"

#include "framework/core/Qor.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"

#include <algorithm>

namespace GameObjects
{

void BoosterButton::Start()
{
    if (_button)
    {
        _button->onClick.RemoveAllListeners();
        AttachHandler();
    }
    if (_popup)
    {
        _popup->Init(
            _kind.childName, _kind.adHeaderCopy, _kind.adFooterCopy, _kind.noAdHeaderCopy, _kind.noAdFooterCopy,
            [this](int amount) { EarnedFromAd(amount); }, [this] { DisableButton(); });
    }
    // Kept in a member so that OnDestroy can remove the very handler that was added.
    _promoHandler = engine::Bind(this, &BoosterButton::PromoHandled);
    qor::Qor::PromoHandled += _promoHandler;
}

void BoosterButton::OnDestroy()
{
    // The hub's event outlives the scene: a dead button must not be called.
    qor::Qor::PromoHandled -= _promoHandler;
}

void BoosterButton::AttachHandler()
{
    if (!_button)
        return;
    // Detaching first leaves a single registration however often this is called, so one click
    // can't spend twice.
    DetachHandler();
    _button->onClick.AddListener(engine::Bind(this, &BoosterButton::OnClick));
}

void BoosterButton::DetachHandler()
{
    if (!_button)
        return;
    const auto handler = engine::Bind(this, &BoosterButton::OnClick);
    // Removes until a removal no longer shortens the list, which also clears repeated
    // registrations. With one handler the count goes 1, 0, and the next pass finds nothing to
    // remove and ends the loop. Starting from the count plus one guarantees a first pass.
    for (int before = _button->onClick.ListenerCount() + 1; _button->onClick.ListenerCount() < before;)
    {
        before = _button->onClick.ListenerCount();
        _button->onClick.RemoveListener(handler);
    }
}

bool BoosterButton::HandlerAttached() const
{
    if (!_button)
        return false;
    // Probe on a copy: the listener list compares handlers by identity.
    engine::ui::UiEvent<> probe = _button->onClick;
    const int before = probe.ListenerCount();
    probe.RemoveListener(engine::Bind(const_cast<BoosterButton*>(this), &BoosterButton::OnClick));
    return probe.ListenerCount() < before;
}

void BoosterButton::Play(Sounds sound)
{
    if (_parentController)
        _parentController->PlaySoundEffect(sound);
}

int BoosterButton::Balance() const
{
    return _kind.hints ? PersistentData::UserGameInfo::GetHints() : PersistentData::UserGameInfo::GetShuffles();
}

void BoosterButton::Init(Controller::LevelController* parent)
{
    _parentController = parent;
    _used = 0;
    UpdateCounter(-1);
    ActivateButton();
    if (_ftux)
        _ftux->InitFtux(_kind.ftuxCopy, _kind.pose, &GetObject());
}

// Passing -1 means "read the stored balance"; other values are shown as given. The pop plays just
// when the number changes: 3 to 2 jumps to double size and settles back within a second, 2 to 2
// stays still.
void BoosterButton::UpdateCounter(int counter)
{
    const int shown = counter == -1 ? Balance() : counter;
    if (shown != _count && _countContainer)
    {
        _countContainer->SetLocalScale(engine::Vector3{2, 2, 2});
        engine::Tweens::Scale(*_countContainer, 1.0f, 1.0f).SetEase(engine::Ease::OutBack);
    }
    _count = shown;
    if (_countLabel)
        _countLabel->SetText(std::to_string(shown));
}

void BoosterButton::ActivateButton()
{
    _dimmed = false;
    if (_countContainer)
        _countContainer->GetObject().SetActive(true);
    if (_button)
        _button->SetInteractable(true);
    if (icon)
        icon->SetAlpha(ActiveAlpha);
}

void BoosterButton::OnClick()
{
    Play(Sounds::CheatsClick);
    // A click made with several fingers down plays its sound but neither spends nor opens the
    // offer.
    if (engine::ui::Input::TouchCount() > 1)
        return;
    // Decided by the number on display, not by a fresh look at the balance.
    if (_count <= 0)
    {
        engine::Log::Info(_kind.emptyLog);
        OfferAdToEarn();
        return;
    }
    // No second spend until the server has answered this one.
    DetachHandler();
    Spend();
    ++_used;
    auto onAnswer = [this](int counter) { ServerUpdate(counter); };
    // Here -1 is the change in stock, not the "read the balance" value of UpdateCounter.
    StartTask(UpdateBoosters(-1, std::move(onAnswer)));
}

void BoosterButton::OfferAdToEarn()
{
    Play(_kind.emptySound);
    if (_popup)
        _popup->OfferAd();
}

// Applies a signed change to the booster of this kind: negative spends, positive earns. The
// callback receives the counter to show.
engine::Task<void> BoosterButton::UpdateBoosters(int change, std::function<void(int)> callback)
{
    if (_kind.updateLog)
        qor::Qor::Log(_kind.updateLog, qor::Qor::DebugLevel::Debug);
    if (!_popup)
    {
        // No popup in the scene: nothing to post with; the change stays local.
        if (_kind.hints)
            PersistentData::UserGameInfo::SetHints(PersistentData::UserGameInfo::GetHints() + change);
        else
            PersistentData::UserGameInfo::SetShuffles(PersistentData::UserGameInfo::GetShuffles() + change);
        // The balance has just been written, so -1 makes the counter read it back.
        if (callback)
            callback(-1);
        co_return;
    }
    // The other booster gets a change of 0. Just one branch runs, so the callback is moved once.
    engine::Task<void> update = _kind.hints ? _popup->UpdateUserGameInfo(change, 0, std::move(callback))
                                            : _popup->UpdateUserGameInfo(0, change, std::move(callback));
    co_await update;
}

// Ends a spend. The passed counter is ignored in favour of the stored balance, and the refreshed
// _count then decides whether the last booster is gone and coaching is due.
void BoosterButton::ServerUpdate(int /*counter*/)
{
    UpdateCounter(-1);
    DetachHandler();
    if (_count == 0 && _ftux && !_ftux->IsFinished())
        ShowCoaching();
    else
        AttachHandler();
}

// Expects _ftux to be set, as ServerUpdate checks. Each path must end in AttachHandler, or the
// button would stay dead after the spend; the sequence does so after one second.
void BoosterButton::ShowCoaching()
{
    auto& stored = Utils::DataManager::GetPersistentData();
    const int limit = _kind.hints ? PersistentData::LevelInfo::HintCoachingLimit
                                  : PersistentData::LevelInfo::ShuffleCoachingLimit;
    if (stored.*_kind.coachingShown >= limit)
    {
        _ftux->FinishFtux();
        AttachHandler();
        return;
    }
    if (_ftux->InProgress())
    {
        // A bubble is up already: no second one, but the button stays usable.
        AttachHandler();
        return;
    }
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    seq.InsertCallback(0.0f, [this] { _ftux->ToggleBlocker(true); });
    seq.InsertCallback(1.0f, [this] {
        Controller::WordGridController* grid = _parentController ? _parentController->GetWordGridController() : nullptr;
        if (grid && grid->CheckGridStatus())
        {
            _ftux->ToggleBlocker(false);
        }
        else
        {
            _ftux->ClickForMoreStep();
            // Fetched anew because a second has passed since the limit was checked. The count
            // rises just when a coaching step is shown, so a run that ends in the grid branch uses
            // up none of the limit.
            auto& record = Utils::DataManager::GetPersistentData();
            ++(record.*_kind.coachingShown);
            Utils::DataManager::SavePersistentData(record);
        }
        AttachHandler();
    });
}

// Dims the button once the free allowance is used up; until then each call grants boosters
// instead. With an allowance of 2, the first two calls would grant and the third would dim. Init
// brings a dimmed button back through ActivateButton.
void BoosterButton::DisableButton()
{
    auto& stored = Utils::DataManager::GetPersistentData();
    const int allowance =
        _kind.hints ? PersistentData::LevelInfo::AdFreeHints : PersistentData::LevelInfo::AdFreeShuffles;
    if (stored.*_kind.allowanceUsed < allowance)
    {
        // Counted and saved before the grant is posted, so the use stands whatever becomes of the
        // update.
        ++(stored.*_kind.allowanceUsed);
        Utils::DataManager::SavePersistentData(stored);
        EarnedFromAd(PersistentData::LevelInfo::HintsAndShufflesFromAds);
        return;
    }
    _dimmed = true;
    if (_countContainer)
        _countContainer->GetObject().SetActive(false);
    if (_button)
        _button->SetInteractable(false);
    if (icon)
        icon->SetAlpha(DimmedAlpha);
}

void BoosterButton::EarnedFromAd(int amount)
{
    auto show = [this](int counter) { UpdateCounter(counter); };
    StartTask(UpdateBoosters(amount, std::move(show)));
}

engine::Task<void> BoosterButton::EarnedFromPromo(int amount)
{
    qor::Qor::Log("Transaction User Earned", qor::Qor::DebugLevel::Debug);
    auto show = [this](int counter) { UpdateCounter(counter); };
    // A negative amount becomes 0, so a promo can't take boosters away. The task goes to the
    // caller instead of being started here.
    return UpdateBoosters(std::max(0, amount), std::move(show));
}

engine::Task<void> BoosterButton::UpdateFromServer()
{
    if (!_popup)
        co_return;
    std::function<void(int)> show = [this](int counter) { UpdateCounter(counter); };
    engine::Task<void> load = _kind.hints ? _popup->UpdateUserGameInfoFromServer({}, std::move(show))
                                          : _popup->UpdateUserGameInfoFromServer(std::move(show), {});
    co_await load;
}

// A promo that is null or no Transaction gives a null cast and is ignored. The type check keeps a
// hint button from reloading for a shuffle purchase and the other way round.
void BoosterButton::PromoHandled(std::shared_ptr<qor::Objects::Promo> promo)
{
    auto transaction = std::dynamic_pointer_cast<qor::Objects::Transaction>(promo);
    if (transaction && transaction->Type == _kind.promoType)
        StartTask(UpdateFromServer());
}

} // namespace GameObjects
