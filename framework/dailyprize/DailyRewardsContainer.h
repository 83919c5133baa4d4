#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Object;
class Transform;
} // namespace engine
namespace engine::audio
{
class AudioClip;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Image;
class Material;
} // namespace engine::ui

namespace qor
{

// One day tile of the daily rewards streak: the day, its entries with a ticket picture, and, for the
// maximum value, one of the tile's badge variants.
class DailyRewardsContainer final : public engine::Component
{
public:
    engine::Handle<engine::Object> standardReward;
    // Badge objects, each with a MaxRewardContainer among its children.
    std::vector<engine::Handle<engine::Object>> maxRewardsList;
    engine::Handle<engine::ui::Image> checkmark;
    engine::Handle<engine::ui::Image> dayHeaderBg;
    engine::Handle<engine::ui::Image> entriesBackground;
    engine::Handle<engine::ui::Image> entriesForeground;
    engine::Handle<engine::ui::Image> entriesValueContainer;
    engine::Handle<engine::ui::Image> standardRewardTicket;
    engine::Handle<engine::ui::Image> rewardsOverlay;
    engine::Handle<engine::ui::Image> entryTicket;
    engine::Handle<engine::text::Label> entriesLabel;
    engine::Handle<engine::text::Label> dayLabel;
    engine::Handle<engine::Transform> checkmarkTransform;
    std::shared_ptr<engine::ui::Material> previousAwardOverlayMat;
    std::shared_ptr<engine::ui::Material> currentAwardOverlayMat;
    engine::Handle<engine::Object> rewards;
    engine::Handle<engine::Object> header;
    engine::Handle<engine::Object> entriesContainer;
    // The tile's sounds; the skin names the check mark's.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    // Which ticket picture a value shows.
    enum class Ticket
    {
        One,
        Two,
        Multiple,
        None // the badge stands alone
    };
    static Ticket TicketFor(int value, int lastValue);

    void Init(int day, int bonus, int lastValue);
    // Shows the badge variant `index` with the value.
    void InitMaxReward(int bonus, int index);
    void MarkAwarded();
    // Today's tile: the check mark bounces in and the tile takes the current-award look.
    void Animate();
    void EnableOverlay(bool currentAward);
    void DisableMaxRewards();
    int GetMaxRewardsCount() const { return static_cast<int>(maxRewardsList.size()); }
    void Reskin();
    Ticket ShownTicket() const { return _ticket; }
    // Plays every clip of the tile's list with that name, once at full volume.
    void PlaySoundEffect(const std::string& clipName);
    const std::string& CheckmarkSfx() const { return _checkmarkSfx; }

protected:
    void Awake() override;

private:
    void InitOverlay(engine::Object* target, const std::shared_ptr<engine::ui::Material>& material);

    Ticket _ticket = Ticket::One;
    std::string _checkmarkSfx;
};

} // namespace qor
