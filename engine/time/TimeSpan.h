#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine
{

// A signed length of time, counted in ticks of 100 ns. Components (Days, Hours, ...) are truncated
// toward zero, so a negative span has negative components; the Total* values are exact fractions.
class TimeSpan
{
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond)
    {
    }
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
                 milliseconds * TicksPerMillisecond)
    {
    }

    static constexpr TimeSpan FromTicks(std::int64_t ticks)
    {
        TimeSpan span;
        span._ticks = ticks;
        return span;
    }
    // The fractional forms round to the nearest tick and saturate at MinValue/MaxValue (NaN gives Zero).
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan MinValue() { return FromTicks(INT64_MIN); }
    static constexpr TimeSpan MaxValue() { return FromTicks(INT64_MAX); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }

    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

    // Absolute value (MinValue saturates to MaxValue instead of overflowing).
    constexpr TimeSpan Duration() const { return _ticks >= 0 ? *this : _ticks == INT64_MIN ? MaxValue() : FromTicks(-_ticks); }

    constexpr TimeSpan operator-() const { return _ticks == INT64_MIN ? MaxValue() : FromTicks(-_ticks); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator*(double factor) const;
    TimeSpan operator/(double divisor) const;
    double operator/(TimeSpan other) const { return static_cast<double>(_ticks) / static_cast<double>(other._ticks); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]" (the constant form).
    std::string ToString() const;
    // Custom form: d..dddddddd, h/hh, m/mm, s/ss, f..fffffff, F..FFFFFFF (trailing zeros dropped),
    // '\x' or 'text' / "text" literals. Components are absolute values; the sign is not written
    // (put "-" in the pattern yourself). Other characters are copied as they are.
    std::string ToString(std::string_view format) const;

private:
    std::int64_t _ticks = 0;
};

void PrintTo(const TimeSpan& span, std::ostream* out);

} // namespace engine
