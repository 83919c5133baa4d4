#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <memory>

namespace engine
{

// Where the time of day comes from. Code asks Clock::Current() (or DateTime::Now/UtcNow) and never
// the operating system, so that tests run on a ManualClock that they advance themselves.
class IClock
{
public:
    virtual ~IClock() = default;
    // Kind Utc.
    virtual DateTime UtcNow() const = 0;
    // Kind Local: UtcNow() + UtcOffset().
    virtual DateTime Now() const = 0;
    // The local time zone's offset from UTC at this moment.
    virtual TimeSpan UtcOffset() const = 0;
    // The offset in force at the UTC instant `utc` (its Kind ignored): it differs from UtcOffset()
    // across a daylight-saving or zone change.
    virtual TimeSpan UtcOffsetAt(DateTime utc) const = 0;
};

// The process-wide current clock; a SystemClock until Set replaces it.
class Clock
{
public:
    static IClock& Current();
    // Installs clock (nullptr restores the system clock) and returns the one it replaced, so a test
    // can put the previous clock back.
    static std::shared_ptr<IClock> Set(std::shared_ptr<IClock> clock);
};

} // namespace engine
