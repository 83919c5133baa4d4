/*
 * Converts between calendar fields and a single count of 100 ns ticks. Construction runs from the
 * constructors through TryCreate, which validates, to DaysFromCivil and FromTicks; reading goes
 * the other way through Civil, which splits the count back into year, month and day. FromTicks
 * clamps its input, so _ticks stays within [0, MaxTicks], and the divisions in Civil rely on it
 * not being negative. The current time and local offsets come from Clock::Current(), so the
 * results of those methods depend on the clock installed there.
 */
#include "engine/time/DateTime.h"

#include <algorithm>

#include "engine/time/Clock.h"

#include <cstdio>
#include <ostream>

namespace engine
{

namespace
{

// Days from 0001-01-01 to the given civil date (valid input only). The era arithmetic follows the
// usual days-from-civil derivation with March as the first month of the computational year.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // January and February belong to the previous computational year. That puts the leap day last,
    // so the month formula below needs no leap-year case.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400; // y >= 0 for years 1..9999
    const int yearOfEra = y - era * 400;
    const int monthIndex = (month + 9) % 12;
    // (153 * monthIndex + 2) / 5 is the number of days before the month, counted from March: 0 for
    // March, 31 for April, 61 for May.
    const int dayOfYear = (153 * monthIndex + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is 306 days before 0001-01-01.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 306;
}

} // namespace

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, Kind kind)
{
    // DaysInMonth returns 0 for a bad year or month, so this one test rejects those too. It must
    // come before DaysFromCivil, which expects valid input.
    if (day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    const std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                               minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                               millisecond * TimeSpan::TicksPerMillisecond;
    return FromTicks(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, Kind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind)
{
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, Kind kind)
{
    // On failure _ticks keeps its default of 0, so the value equals MinValue but still carries the
    // requested kind.
    if (const auto value = TryCreate(year, month, day, hour, minute, second, millisecond, kind))
        *this = *value;
    else
        _kind = kind;
}

DateTime DateTime::FromTicks(std::int64_t ticks, Kind kind)
{
    DateTime value;
    value._ticks = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
    value._kind = kind;
    return value;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds)
{
    // Anything beyond the representable range clamps; guard the multiplication first.
    constexpr std::int64_t limit = MaxTicks / TimeSpan::TicksPerSecond;
    // Seconds within the limit give a product of at most about 3.2e18, and adding UnixEpochTicks
    // still fits in 64 bits. FromTicks then clamps sums that fit but lie outside the date range.
    if (seconds > limit)
        return FromTicks(MaxTicks, Kind::Utc);
    if (seconds < -limit)
        return FromTicks(0, Kind::Utc);
    return FromTicks(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, Kind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    constexpr std::int64_t limit = MaxTicks / TimeSpan::TicksPerMillisecond;
    if (milliseconds > limit)
        return FromTicks(MaxTicks, Kind::Utc);
    if (milliseconds < -limit)
        return FromTicks(0, Kind::Utc);
    return FromTicks(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, Kind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const
{
    const std::int64_t delta = _ticks - UnixEpochTicks;
    std::int64_t seconds = delta / TimeSpan::TicksPerSecond;
    // Division truncates toward zero, so instants before 1970 need a step down. One tick before
    // the epoch, delta is -1: the quotient is 0, the remainder is -1 and the result is -1.
    if (delta % TimeSpan::TicksPerSecond < 0)
        --seconds;
    return seconds;
}

std::int64_t DateTime::ToUnixMilliseconds() const
{
    const std::int64_t delta = _ticks - UnixEpochTicks;
    std::int64_t milliseconds = delta / TimeSpan::TicksPerMillisecond;
    // Same floor correction as in ToUnixSeconds.
    if (delta % TimeSpan::TicksPerMillisecond < 0)
        --milliseconds;
    return milliseconds;
}

DateTime DateTime::UtcNow() { return Clock::Current().UtcNow(); }
DateTime DateTime::Now() { return Clock::Current().Now(); }
DateTime DateTime::Today() { return Now().Date(); }

void DateTime::Civil(int& year, int& month, int& day) const
{
    // Inverse of DaysFromCivil.
    const std::int64_t z = _ticks / TimeSpan::TicksPerDay + 306;
    // 146097 is the number of days in 400 Gregorian years, after which the leap-year pattern
    // repeats.
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days before dividing by 365. For the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the final term it would give 400, a year too
    // far.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0 (March), day 31 gives
    // 157 / 153 = 1 (April).
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int DateTime::Year() const
{
    // Each of these getters repeats the full conversion. Code that needs several fields calls
    // Civil once, as AddMonths does.
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Add(TimeSpan span) const
{
    std::int64_t ticks = 0;
    // A large positive span can push the sum past 64 bits, which saturates here. A sum that fits
    // but leaves the date range is clamped by FromTicks.
    if (__builtin_add_overflow(_ticks, span.Ticks(), &ticks))
        ticks = span.Ticks() > 0 ? MaxTicks : 0;
    return FromTicks(ticks, _kind);
}

DateTime DateTime::AddMonths(int months) const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    // Counts months from year 0, in 64 bits so that no int argument can overflow it. 2023-01-31
    // plus one month gives 24277, which splits into year 2023 and month 2, and the day is cut from
    // 31 to 28.
    const std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    // January of year 1 is month 12 on this scale. Earlier totals must leave here, because the
    // division and remainder below assume a valid year.
    if (total < 12)
        return FromTicks(0, _kind);
    if (total >= 10000LL * 12)
        return FromTicks(MaxTicks, _kind);
    const int year = static_cast<int>(total / 12);
    const int month = static_cast<int>(total % 12) + 1;
    const int day = std::min(d, DaysInMonth(year, month));
    return FromTicks(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + _ticks % TimeSpan::TicksPerDay, _kind);
}

DateTime DateTime::ToLocalTime() const
{
    if (_kind == Kind::Local)
        return *this;
    // Add keeps the old kind, so the result has to be relabelled.
    return Add(Clock::Current().UtcOffsetAt(*this)).WithKind(Kind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (_kind == Kind::Utc)
        return *this;
    // The offset in force at the instant itself, not now: a guess with the present offset, then the
    // offset at that guess, checked once more. A local time that a change skips (the hour lost when
    // clocks go forward) has no instant: it lands past the change.
    const IClock& clock = Clock::Current();
    // Tells whether a UTC candidate, converted back, shows this value's reading. Only ticks are
    // compared, so the kinds do not matter. A local time that occurs twice passes for either
    // instant, and the first candidate to pass is returned.
    const auto reads = [&](DateTime utc) { return utc.Add(clock.UtcOffsetAt(utc)).Ticks() == Ticks(); };
    const DateTime first = Add(-clock.UtcOffsetAt(Add(-clock.UtcOffset())));
    if (reads(first))
        return first.WithKind(Kind::Utc);
    const DateTime second = Add(-clock.UtcOffsetAt(first));
    if (reads(second))
        return second.WithKind(Kind::Utc);
    // Neither candidate reads back, so the time was skipped. If +1h becomes +2h at 01:00 UTC,
    // local 02:30 yields the candidates 00:30 and 01:30 UTC; the later one reads 03:30 local, past
    // the change.
    return std::max(first, second).WithKind(Kind::Utc);
}

std::string DateTime::ToIsoString() const
{
    int y = 0, m = 0, d = 0;
    Civil(y, m, d);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    std::string text = buffer;
    if (const std::int64_t fraction = _ticks % TimeSpan::TicksPerSecond; fraction != 0)
    {
        // Seven digits cover one second in ticks, and the zero padding keeps the place value: 1 ms
        // is 10000 ticks and prints as .0010000.
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    if (_kind == Kind::Utc)
        text += 'Z';
    return text;
}

void PrintTo(const DateTime& value, std::ostream* out) { *out << value.ToIsoString(); }

} // namespace engine
