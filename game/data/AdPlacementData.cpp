/*
 * Counts ads per day, location and ad type. GetCount calls CheckDate before it touches the list,
 * so counts of another day are dropped before the new ad is added.
 */
#include "game/data/AdPlacementData.h"

#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"

#include <algorithm>

namespace PersistentData
{

namespace
{
constexpr std::string_view kDayPattern = "MM/dd/yyyy HH:mm:ss";
} // namespace

void AdPlacementData::CheckDate()
{
    const auto today = engine::DateTime::Today();
    const auto& invariant = engine::Culture::Invariant();
    if (!date.empty())
    {
        const auto stored = invariant.TryParseDateTime(date);
        // Compared by day, so a stored time other than midnight still matches today.
        if (stored && stored->Date() == today)
            return;
    }
    // Reached with an empty, unreadable or different date, a later one included.
    placementCounts.clear();
    date = invariant.Format(today, kDayPattern);
}

std::int32_t AdPlacementData::GetCount(std::string_view location, std::string_view adType)
{
    CheckDate();
    auto entry =
        std::find_if(placementCounts.begin(), placementCounts.end(),
                     [&](const PlacementCount& c) { return c.location == location && c.adType == adType; });
    // The first call for a pair returns 1 and the second 2; another ad type at the same location
    // starts at 1 again.
    if (entry != placementCounts.end())
        return ++entry->count;
    placementCounts.push_back({std::string(location), std::string(adType), 1});
    return 1;
}

} // namespace PersistentData
