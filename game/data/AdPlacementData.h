#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PersistentData
{

struct PlacementCount
{
    std::string location;
    std::string adType;
    std::int32_t count = 0;

    template <class V> void Fields(V& v)
    {
        v("location", location);
        v("adType", adType);
        v("count", count);
    }
};

// Today's ad counts per location and ad type, part of the stored record. The caller saves the
// record after counting.
struct AdPlacementData
{
    // The day the counts belong to: local midnight in the invariant culture
    // ("MM/dd/yyyy HH:mm:ss"); empty before the first count.
    std::string date;
    std::vector<PlacementCount> placementCounts;

    template <class V> void Fields(V& v)
    {
        v("date", date);
        v("placementCounts", placementCounts);
    }

    // Counts one more ad of `adType` at `location` today (exact, case-sensitive match) and
    // returns the new count.
    std::int32_t GetCount(std::string_view location, std::string_view adType);
    // Starts a new day's counts when `date` is not today. A day that cannot be read back as a date
    // counts as another day.
    void CheckDate();
};

} // namespace PersistentData
