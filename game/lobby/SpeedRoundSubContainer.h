#pragma once

#include "game/data/UserSpeedRoundData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"

#include <string>
#include <vector>

namespace engine::ui
{
class RectTransform;
}

namespace LobbyComponents
{

class SpeedRoundSubIcon;

// The hour marks of the speed-round timeline on a white line, rebuilt from each day's list; the first
// round still ahead is enlarged and gives the next start.
class SpeedRoundSubContainer final : public engine::Component
{
public:
    using Rounds = std::vector<Objects::UserSpeedRoundData>;

    engine::Template<SpeedRoundSubIcon> speedRoundSubIconTemplate;
    engine::Handle<engine::ui::RectTransform> whiteLine;

    void Init(const Rounds& speedRounds);
    void NewInit(const Rounds& speedRounds);
    // The next start's hour: "12 AM", "9 AM", "12 PM", "5 PM".
    std::string GetNextRoundStartTime() const;
    SpeedRoundSubIcon* GetNextRoundIcon() const { return _nextRoundIcon.Get(); }
    engine::DateTime GetNextRoundStartDate() const { return _nextRoundStartDate; }
    std::vector<SpeedRoundSubIcon*> Icons() const;

private:
    std::vector<engine::Handle<SpeedRoundSubIcon>> _icons;
    engine::Handle<SpeedRoundSubIcon> _nextRoundIcon;
    engine::DateTime _nextRoundStartDate;
};

} // namespace LobbyComponents
