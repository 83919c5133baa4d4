#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"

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
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

class PrizeCountdownTimer;

// The box of the daily prize panel with the player's entries for the current drawing and the
// countdown to it. Registered players see "My Entries"; guests and players below the required
// registration see their entries locked with a register button; at the maximum the entries show
// behind a lock.
class EntriesPanel final : public engine::Component
{
public:
    static constexpr const char* RegisteredHeaderCopy = "My Entries";
    static constexpr const char* UnregisteredHeaderCopy = "Your Entries Are Locked!";

    // The two places the entries box can sit.
    engine::Handle<engine::Transform> registeredEntriesAnchor;
    engine::Handle<engine::Transform> unregisteredEntriesAnchor;
    engine::Handle<engine::Transform> entriesLayoutTransform;
    engine::Handle<engine::Transform> entriesHeaderTransform;
    engine::Handle<engine::Transform> raysTransform;
    engine::Handle<engine::text::Label> entriesHeaderLabel;
    engine::Handle<engine::text::Label> entriesLabel;
    engine::Handle<engine::text::Label> timerTitle;
    engine::Handle<engine::ui::Image> backgroundImage;
    engine::Handle<engine::ui::Image> entryImage;
    engine::Handle<engine::ui::Image> maxLockImage;
    engine::Handle<engine::ui::Image> guestLockImage;
    engine::Handle<engine::ui::Image> registerBtnImage;
    engine::Handle<engine::ui::Image> decorationImage;
    engine::Handle<PrizeCountdownTimer> prizeCountdownTimer;
    engine::Color lockColor = engine::Color::White();
    engine::Handle<engine::ui::Button> registerBtn;

    // Lays the panel out for the current user and shows `entryAmount` as a grouped whole number;
    // the boxes wait at scale 0 for OpenAnimation.
    void Init(float entryAmount);
    // The entries box bounces to full size over 0.5 s, the header and the rays with it.
    engine::Sequence OpenAnimation();
    void StartTimer(const Responses::Contest& prize, engine::DateTime drawTime);
    void StopTimer();
    void SetEntriesLabel(const std::string& entryAmount);
    void SetHeaderLabel(const std::string& copy);
    void MaxEntries(bool max);
    void LockEntries();
    // Closes the daily prize panel, then opens the registration form of the default level.
    void RegBtnClick();
    void Reskin();

protected:
    void Start() override;

private:
    void InitAsRegisteredUser(bool maxed);
    void InitAsGuest(bool maxed);
    void InitAnimations();
};

} // namespace qor::Objects::Controllers::DailyPrize
