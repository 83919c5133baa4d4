/*
 * Builds the row of round marks and finds the next start. Init clears the old marks and NewInit
 * creates one per round, enlarges the first one in the Future state and then stretches the white
 * line between the outer marks. The next start kept here feeds both the hour text and the date
 * that the owning panel reads.
 */
#include "game/lobby/SpeedRoundSubContainer.h"

#include "game/lobby/SpeedRoundSubIcon.h"
#include "game/speedrounds/RoundDataLimits.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace LobbyComponents
{

std::vector<SpeedRoundSubIcon*> SpeedRoundSubContainer::Icons() const
{
    std::vector<SpeedRoundSubIcon*> icons;
    // Marks destroyed elsewhere leave empty handles, which are left out of the result.
    for (const auto& icon : _icons)
        if (auto* i = icon.Get())
            icons.push_back(i);
    return icons;
}

// Start here for a new list: NewInit on its own appends to the marks already present.
void SpeedRoundSubContainer::Init(const Rounds& speedRounds)
{
    for (auto& icon : _icons)
        if (auto* i = icon.Get())
            i->GetObject().Destroy();
    _icons.clear();
    _nextRoundIcon = nullptr;
    NewInit(speedRounds);
}

void SpeedRoundSubContainer::NewInit(const Rounds& speedRounds)
{
    if (speedRounds.empty() || !speedRoundSubIconTemplate)
        return;
    // The cap bounds the number of created objects, however long the list is.
    const std::size_t count = std::min(speedRounds.size(), SpeedRounds::RoundDataLimits::MaxRoundsPerDay);
    // Six or more marks make the row tight, so their time text gets different borders.
    const bool resizeTimer = count > 5;
    for (std::size_t i = 0; i < count; ++i)
    {
        SpeedRoundSubIcon* icon =
            speedRoundSubIconTemplate.Instantiate(&GetObject(), GetTransform().Position(), engine::Quaternion::Identity());
        if (!icon)
            continue;
        icon->UpdateIcon(speedRounds[i], resizeTimer);
        _icons.emplace_back(icon);
    }
    // The first match in list order wins, so the list has to be sorted by start time. ScaleIcon
    // must follow UpdateIcon, whose visual setup puts the width back to its default.
    for (auto& icon : _icons)
        if (icon && icon->GetIconState() == SpeedRoundSubIcon::IconState::Future)
        {
            _nextRoundIcon = icon;
            icon->ScaleIcon();
            _nextRoundStartDate = icon->GetStartDate();
            break;
        }
    // With nothing ahead, the second after the last round's end stands in: 13:59:59 gives
    // 14:00:00, shown as 2 PM.
    if (!_nextRoundIcon && !_icons.empty() && _icons.back())
        _nextRoundStartDate = _icons.back()->GetEndDate().AddSeconds(1);

    // The marks' positions are read below, so the layout has to be brought up to date first,
    // including the enlarged mark.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    auto* line = whiteLine.Get();
    SpeedRoundSubIcon* first = _icons.empty() ? nullptr : _icons.front().Get();
    SpeedRoundSubIcon* last = _icons.empty() ? nullptr : _icons.back().Get();
    if (line && first && last && first->GetRect() && last->GetRect())
    {
        const engine::Vector3 a = first->GetRect()->Position();
        const engine::Vector3 b = last->GetRect()->Position();
        // Straight distance between the first and last mark; a single mark gives a line of length
        // 0. The line keeps its own height.
        const float distance = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
        line->SetSizeDelta({distance, line->SizeDelta().y});
    }
}

std::string SpeedRoundSubContainer::GetNextRoundStartTime() const
{
    // Minutes are dropped, so a start at 17:30 reads 5 PM.
    const int hour = _nextRoundStartDate.Hour();
    if (hour == 0)
        return "12 AM";
    if (hour < 12)
        return std::to_string(hour) + " AM";
    if (hour == 12)
        return "12 PM";
    return std::to_string(hour - 12) + " PM";
}

} // namespace LobbyComponents
