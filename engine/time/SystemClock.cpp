/*
 * Reads the system time as UTC ticks and derives local time from the offset the C library reports
 * for that instant.
 */
#include "engine/time/SystemClock.h"

#include <chrono>
#include <ctime>

namespace engine
{

namespace
{

TimeSpan OffsetAt(std::int64_t unixSeconds)
{
    const std::time_t when = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A failed conversion, such as a year that does not fit in tm, counts as a zero offset.
    if (localtime_r(&when, &local) == nullptr)
        return TimeSpan::Zero();
    // tm_gmtoff is in seconds east of UTC and already includes daylight saving.
    return TimeSpan::FromTicks(static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond);
}

} // namespace

DateTime SystemClock::UtcNow() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    // The system clock counts from 1970, so the epoch's ticks are added to count from year 1.
    return DateTime::FromTicks(DateTime::UnixEpochTicks + ticks.count(), DateTime::Kind::Utc);
}

DateTime SystemClock::Now() const
{
    // One reading for both the instant and its offset, so a DST change between them cannot skew Now.
    const DateTime utc = UtcNow();
    return utc.Add(OffsetAt(utc.ToUnixSeconds())).WithKind(DateTime::Kind::Local);
}

TimeSpan SystemClock::UtcOffset() const { return OffsetAt(UtcNow().ToUnixSeconds()); }

TimeSpan SystemClock::UtcOffsetAt(DateTime utc) const { return OffsetAt(utc.ToUnixSeconds()); }

} // namespace engine
