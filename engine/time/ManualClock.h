#pragma once

#include "engine/time/Clock.h"

#include <optional>

namespace engine
{

// A clock that moves only when told to (tests, replays): a settable UTC instant and a UTC offset for
// local time, fixed unless a change of offset is scheduled at a later instant.
class ManualClock final : public IClock
{
public:
    // The default start is 2000-01-01 00:00:00 UTC with local time equal to UTC.
    explicit ManualClock(DateTime utcNow = DateTime(2000, 1, 1, DateTime::Kind::Utc),
                         TimeSpan utcOffset = TimeSpan::Zero());

    DateTime UtcNow() const override { return _utcNow; }
    DateTime Now() const override { return _utcNow.Add(UtcOffset()).WithKind(DateTime::Kind::Local); }
    TimeSpan UtcOffset() const override { return UtcOffsetAt(_utcNow); }
    TimeSpan UtcOffsetAt(DateTime utc) const override;

    // The value's Kind is ignored: it is taken as UTC.
    void SetUtcNow(DateTime utcNow) { _utcNow = utcNow.WithKind(DateTime::Kind::Utc); }
    // Sets the instant so that Now() reads localNow (its Kind ignored).
    void SetLocalNow(DateTime localNow) { SetUtcNow(localNow.Add(-UtcOffset())); }
    // One offset at every instant (a scheduled change is dropped).
    void SetUtcOffset(TimeSpan offset)
    {
        _utcOffset = offset;
        _change.reset();
    }
    // From the UTC instant `fromUtc` on (its Kind ignored) the offset is `offset`; before it, the
    // offset set last.
    void ScheduleUtcOffset(DateTime fromUtc, TimeSpan offset);
    void Advance(TimeSpan span) { _utcNow = _utcNow.Add(span); }

private:
    struct Change
    {
        DateTime fromUtc;
        TimeSpan offset;
    };

    DateTime _utcNow;
    TimeSpan _utcOffset;
    std::optional<Change> _change;
};

} // namespace engine
