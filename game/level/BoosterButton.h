#pragma once

#include "game/data/StoredPersistentData.h"
#include "game/shell/AudioController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/records/Transaction.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Transform;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Image;
}
namespace qor::Objects
{
struct Promo;
}
namespace Ftux
{
class EarnUtilsFtux;
}
namespace Controller
{
class LevelController;
}

namespace GameObjects
{

class EarnUtilsPopup;

// What the two booster buttons (hints and shuffles) share: the counter, spending one booster and
// confirming the new totals with the server, the earn popup, the daily allowance, promo grants and
// the first-time coaching bubble after the last booster. The twins supply their kind.
//
// The tap handler is removed while a spend waits for the server and attached again on every path
// that ends the wait (confirmed, failed, coaching), so the button never stays dead.
class BoosterButton : public engine::Component
{
public:
    using Sounds = Controller::AudioController::LevelSounds;
    using TransactionType = qor::Objects::Transaction::TransactionType;

    // What tells the twins apart.
    struct Kind
    {
        const char* childName;
        const char* adHeaderCopy;
        const char* adFooterCopy;
        const char* noAdHeaderCopy;
        const char* noAdFooterCopy;
        const char* ftuxCopy;
        Ftux::FtuxDialogue::AvatarImageName pose;
        const char* emptyLog;
        Sounds emptySound;
        TransactionType promoType;
        // Logged at Debug before each post (null: nothing).
        const char* updateLog;
        std::int32_t PersistentData::StoredPersistentData::*allowanceUsed;
        std::int32_t PersistentData::StoredPersistentData::*coachingShown;
        bool hints;
    };

    // The icon's alpha when the button is usable and when it is dimmed.
    static constexpr float ActiveAlpha = 1.0f;
    static constexpr float DimmedAlpha = 0.54f;

    engine::ui::Image* icon = nullptr;

    // Called by the owner at the start of every puzzle.
    void Init(Controller::LevelController* parent);
    // Shows a count; -1 reads the balance.
    void UpdateCounter(int counter);
    void ActivateButton();
    // Grants the daily allowance, or, once it is used up, dims the button until the next Init.
    void DisableButton();
    void PromoHandled(std::shared_ptr<qor::Objects::Promo> promo);

    int Count() const { return _count; }
    int Used() const { return _used; }
    bool Dimmed() const { return _dimmed; }
    // The tap handler is attached (the button can spend).
    bool HandlerAttached() const;

protected:
    explicit BoosterButton(const Kind& kind) : _kind(kind) {}

    void Start() override;
    void OnDestroy() override;

    // The tap: spends one booster or, with none left, offers the popup.
    void OnClick();
    // Spends one booster on the board (the twin's own effect).
    virtual void Spend() = 0;
    engine::Task<void> UpdateBoosters(int change, std::function<void(int)> callback);
    // Adds boosters (ads and the allowance): starts the update on the button.
    void EarnedFromAd(int amount);
    // The same for a promo, as a task for the caller; a negative amount counts as none.
    engine::Task<void> EarnedFromPromo(int amount);
    engine::Task<void> UpdateFromServer();
    // After a spend's answer (or its failure): count, then the coaching or the handler back.
    void ServerUpdate(int counter);
    void ShowCoaching();
    void OfferAdToEarn();
    int Balance() const;

    // The scene's parts, as the twins name them.
    engine::ui::Button* _button = nullptr;
    EarnUtilsPopup* _popup = nullptr;
    Ftux::EarnUtilsFtux* _ftux = nullptr;
    engine::Transform* _countContainer = nullptr;
    engine::text::Label* _countLabel = nullptr;

    Controller::LevelController* _parentController = nullptr;
    int _count = 0;
    int _used = 0;

private:
    void AttachHandler();
    void DetachHandler();
    void Play(Sounds sound);

    const Kind& _kind;
    bool _dimmed = false;
    engine::EventHandler<std::shared_ptr<qor::Objects::Promo>> _promoHandler;
};

} // namespace GameObjects
