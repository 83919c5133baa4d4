#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class Transform;
template <class T>
class Task;
namespace ui
{
class Image;
}
} // namespace engine

namespace qor::ParticleEffects::Utils
{
class BezierPath;
}

namespace qor::ParticleEffects::DailyPrize
{

// The entry-award effect: a trail of particles that flies from a start burst along a chain of
// Bezier paths to an end burst, or a maxed burst when the player has reached the maximum. The
// scene's animations run it; between runs every part is hidden.
class EntryAwardAnimationController final : public engine::Component
{
public:
    enum class EntryAwardAnimation
    {
        None = 0,
        Entry = 1,
        EntriesAllowed = 2,
        EntriesMaxed = 3,
        DoublerReady = 4
    };
    VOR_ENUM_NAMES_IN_CLASS(EntryAwardAnimation, None, Entry, EntriesAllowed, EntriesMaxed, DoublerReady)

    // The colour the maxed burst's ticket goes back to.
    static constexpr engine::Color TicketColor = engine::Color(1, 0.97f, 0, 1);
    static constexpr float TrailDuration = 2;
    static constexpr float TrailHold = 1.5f;
    static constexpr float BurstHold = 1.25f;
    static constexpr int TrailResolution = 10;

    engine::Handle<engine::Transform> startExplosionRect;
    engine::Handle<engine::Transform> endExplosionRect;
    engine::Handle<engine::Transform> maxExplosionRect;
    engine::Handle<engine::Transform> trailRect;
    engine::Handle<engine::Transform> startExplosionLocation;
    engine::Handle<engine::Transform> endExplosionLocation;
    engine::Handle<engine::ui::Image> maxExpTicketImage;
    std::vector<engine::Handle<Utils::BezierPath>> trailPath;

    // Hides the bursts and the trail and puts them back where they start.
    void ResetComponents();
    // Rebuilds the trail's points from the paths, in list order.
    void SetPathCoords();
    // Resets, then runs the member's animation (None and DoublerReady have none).
    void RunAnimation(EntryAwardAnimation anim);

    const std::vector<engine::Vector3>& TrailPathPoints() const { return _trailPathPoints; }

protected:
    void Start() override;

private:
    engine::Task<void> Entry();
    engine::Task<void> EntriesAllowed();
    engine::Task<void> EntriesMaxed();

    std::vector<engine::Vector3> _trailPathPoints;
};

} // namespace qor::ParticleEffects::DailyPrize
