/*
 * Picks the UTC offset for an instant from a base offset and at most one scheduled change.
 */
#include "engine/time/ManualClock.h"

namespace engine
{

ManualClock::ManualClock(DateTime utcNow, TimeSpan utcOffset)
    : _utcNow(utcNow.WithKind(DateTime::Kind::Utc)), _utcOffset(utcOffset)
{
}

TimeSpan ManualClock::UtcOffsetAt(DateTime utc) const
{
    if (_change && utc.Ticks() >= _change->fromUtc.Ticks())
        return _change->offset;
    return _utcOffset;
}

void ManualClock::ScheduleUtcOffset(DateTime fromUtc, TimeSpan offset)
{
    // Just one change is held, so a further call replaces the earlier one.
    _change = Change{fromUtc.WithKind(DateTime::Kind::Utc), offset};
}

} // namespace engine
