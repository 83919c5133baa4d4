#pragma once

#include "engine/time/Clock.h"

namespace engine
{

// A clock that moves only when told to (tests, replays): a settable UTC instant and a fixed UTC
// offset for local time.
class ManualClock final : public IClock
{
public:
    // The default start is 2000-01-01 00:00:00 UTC with local time equal to UTC.
    explicit ManualClock(DateTime utcNow = DateTime(2000, 1, 1, DateTime::Kind::Utc),
                         TimeSpan utcOffset = TimeSpan::Zero());

    DateTime UtcNow() const override { return _utcNow; }
    DateTime Now() const override { return _utcNow.Add(_utcOffset).WithKind(DateTime::Kind::Local); }
    TimeSpan UtcOffset() const override { return _utcOffset; }

    // The value's Kind is ignored: it is taken as UTC.
    void SetUtcNow(DateTime utcNow) { _utcNow = utcNow.WithKind(DateTime::Kind::Utc); }
    // Sets the instant so that Now() reads localNow (its Kind ignored).
    void SetLocalNow(DateTime localNow) { SetUtcNow(localNow.Add(-_utcOffset)); }
    void SetUtcOffset(TimeSpan offset) { _utcOffset = offset; }
    void Advance(TimeSpan span) { _utcNow = _utcNow.Add(span); }

private:
    DateTime _utcNow;
    TimeSpan _utcOffset;
};

} // namespace engine
