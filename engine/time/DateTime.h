#pragma once

#include "engine/time/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine
{

// A calendar date and time of day (proleptic Gregorian, years 1 to 9999), counted in ticks of
// 100 ns since 0001-01-01 00:00:00, plus a Kind telling whether it is UTC, local time or unknown.
// Comparisons and subtraction look at the ticks only, never at the Kind (as with a wall clock
// reading: a local and a UTC value are compared as written). Arithmetic saturates at
// MinValue/MaxValue instead of failing; constructors given an impossible date give MinValue (use
// TryCreate to tell). Local conversions use the current clock's fixed UTC offset.
class DateTime
{
public:
    enum class Kind
    {
        Unspecified,
        Utc,
        Local
    };

    enum class Weekday
    {
        Sunday,
        Monday,
        Tuesday,
        Wednesday,
        Thursday,
        Friday,
        Saturday
    };

    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01

    constexpr DateTime() = default;
    DateTime(int year, int month, int day, Kind kind = Kind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind = Kind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             Kind kind = Kind::Unspecified);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0, Kind kind = Kind::Unspecified);
    // Ticks outside [0, MaxTicks] are clamped.
    static DateTime FromTicks(std::int64_t ticks, Kind kind = Kind::Unspecified);
    static DateTime FromUnixSeconds(std::int64_t seconds);           // Kind Utc
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds); // Kind Utc
    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    // The current clock (Clock::Current()).
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today(); // Now().Date()

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr Kind GetKind() const { return _kind; }
    DateTime WithKind(Kind kind) const { return FromTicks(_ticks, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    Weekday DayOfWeek() const { return static_cast<Weekday>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    // Midnight of the same day, same Kind.
    DateTime Date() const { return FromTicks(_ticks - _ticks % TimeSpan::TicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan::FromTicks(ticks)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
    // Calendar months/years; the day is clipped to the target month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    // Whole seconds since 1970-01-01 of this value read as UTC (rounded toward negative infinity).
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;

    // Local = UTC + the clock's offset in force at that instant (Clock::Current().UtcOffsetAt), so a
    // time on the other side of a daylight-saving change converts with that side's offset. A Local value stays as it is in ToLocalTime, a Utc
    // value in ToUniversalTime; Unspecified is read as UTC by ToLocalTime and as local time by
    // ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // "yyyy-MM-ddTHH:mm:ss[.fffffff][Z]" for logs and test output; culture-aware text is Culture's job.
    std::string ToIsoString() const;

    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }

    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    void Civil(int& year, int& month, int& day) const;

    std::int64_t _ticks = 0;
    Kind _kind = Kind::Unspecified;
};

void PrintTo(const DateTime& value, std::ostream* out);

} // namespace engine
