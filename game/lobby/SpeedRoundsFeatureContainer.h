#pragma once

#include "game/data/UserSpeedRoundData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <vector>

namespace engine::ui
{
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace LobbyComponents
{

class SpeedRoundFeatureIcon;

// The strip's scrolling list of tiles, one per round of the day in list order.
class SpeedRoundsFeatureContainer final : public engine::Component
{
public:
    using Rounds = std::vector<Objects::UserSpeedRoundData>;

    engine::Template<SpeedRoundFeatureIcon> speedRoundFeatureIconTemplate;
    engine::Handle<engine::ui::ScrollRect> iconsScrollRect;
    engine::Handle<engine::ui::RectTransform> contentRect;

    // The first list builds the tiles; every later one updates them.
    void Init(const Rounds& speedRounds);
    void NewInit(const Rounds& speedRounds);
    // Tiles whose round changed are set up again, new rounds get tiles, surplus tiles go.
    void UpdateContainer(const Rounds& speedRounds);
    std::int32_t GetCurrentSpeedRoundIndex() const;
    engine::DateTime GetNextSpeedRoundStartDate() const { return _nextRoundStartDate; }
    SpeedRoundFeatureIcon* GetNextSpeedRoundIcon() const { return _nextRoundIcon.Get(); }
    engine::Sequence CenterScrollRectContent(float delay, float duration);
    void SlideScrollRectContentToPosition(float targetPosX, float duration);
    void RefreshHorizontalLayout();

    std::vector<SpeedRoundFeatureIcon*> Icons() const;

protected:
    void Start() override;

private:
    SpeedRoundFeatureIcon* AddIcon(engine::Sequence& sequence, const Objects::UserSpeedRoundData& round,
                                   std::int32_t index);

    std::vector<engine::Handle<SpeedRoundFeatureIcon>> _icons;
    engine::Handle<SpeedRoundFeatureIcon> _currentRoundIcon;
    engine::Handle<SpeedRoundFeatureIcon> _nextRoundIcon;
    engine::DateTime _nextRoundStartDate;
    engine::Handle<engine::ui::HorizontalLayoutGroup> _contentLayoutGroup;
};

} // namespace LobbyComponents
