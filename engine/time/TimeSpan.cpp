/*
 * Builds spans from fractional units, does their arithmetic and writes them as text.
 * Floating-point input and scaling go through FromUnits, while addition and subtraction stay in
 * 64-bit integers; both routes saturate at the range ends instead of wrapping. Both ToString forms
 * split an unsigned magnitude into components, and only the constant form writes the sign.
 */
#include "engine/time/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine
{

namespace
{

TimeSpan FromUnits(double value, double ticksPerUnit)
{
    // NaN would fail both range checks below and reach the integer cast, which is undefined for
    // it.
    if (std::isnan(value))
        return TimeSpan::Zero();
    const double ticks = std::round(value * ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it saturates.
    if (ticks >= 9223372036854775807.0)
        return TimeSpan::MaxValue();
    if (ticks <= -9223372036854775808.0)
        return TimeSpan::MinValue();
    return TimeSpan::FromTicks(static_cast<std::int64_t>(ticks));
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    // Addition overflows only when both operands have the same sign, so the sign of b gives the
    // direction.
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return result;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t result = 0;
    // Subtraction overflows only when the signs differ; a negative b means the result was too
    // large.
    if (__builtin_sub_overflow(a, b, &result))
        return b < 0 ? INT64_MAX : INT64_MIN;
    return result;
}

void AppendPadded(std::string& out, std::uint64_t value, int width)
{
    char buffer[32];
    // The width is a minimum: 5 at width 2 gives 05, while a longer number is written in full.
    std::snprintf(buffer, sizeof buffer, "%0*llu", width, static_cast<unsigned long long>(value));
    out += buffer;
}

} // namespace

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, static_cast<double>(TicksPerDay)); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, static_cast<double>(TicksPerHour)); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, static_cast<double>(TicksPerMinute)); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, static_cast<double>(TicksPerSecond)); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    return FromUnits(milliseconds, static_cast<double>(TicksPerMillisecond));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const { return FromTicks(SaturatingAdd(_ticks, other._ticks)); }
TimeSpan TimeSpan::operator-(TimeSpan other) const { return FromTicks(SaturatingSub(_ticks, other._ticks)); }
TimeSpan TimeSpan::operator*(double factor) const { return FromUnits(static_cast<double>(_ticks) * factor, 1.0); }
// Dividing a nonzero span by 0.0 gives an infinity, which FromUnits saturates; zero divided by
// zero is NaN and gives Zero.
TimeSpan TimeSpan::operator/(double divisor) const { return FromUnits(static_cast<double>(_ticks) / divisor, 1.0); }

std::string TimeSpan::ToString() const
{
    std::string out;
    const bool negative = _ticks < 0;
    // Work in unsigned so that MinValue has a magnitude.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    if (negative)
        out += '-';
    const std::uint64_t days = magnitude / TicksPerDay;
    if (days != 0)
    {
        out += std::to_string(days);
        out += '.';
    }
    AppendPadded(out, magnitude / TicksPerHour % 24, 2);
    out += ':';
    AppendPadded(out, magnitude / TicksPerMinute % 60, 2);
    out += ':';
    AppendPadded(out, magnitude / TicksPerSecond % 60, 2);
    if (const std::uint64_t fraction = magnitude % TicksPerSecond; fraction != 0)
    {
        out += '.';
        AppendPadded(out, fraction, 7);
    }
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const
{
    const std::uint64_t magnitude = _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        // Measures the run of equal characters, since the length of a run selects the width of a
        // component.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c)
        {
        case 'd':
            AppendPadded(out, magnitude / TicksPerDay, static_cast<int>(std::min<std::size_t>(run, 8)));
            break;
        case 'h':
            AppendPadded(out, magnitude / TicksPerHour % 24, run >= 2 ? 2 : 1);
            break;
        case 'm':
            AppendPadded(out, magnitude / TicksPerMinute % 60, run >= 2 ? 2 : 1);
            break;
        case 's':
            AppendPadded(out, magnitude / TicksPerSecond % 60, run >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F':
        {
            // The fraction is truncated, not rounded: 1234567 ticks with fff is divided by ten
            // four times and prints 123.
            const int digits = static_cast<int>(std::min<std::size_t>(run, 7));
            std::uint64_t fraction = magnitude % TicksPerSecond;
            for (int k = digits; k < 7; ++k)
                fraction /= 10;
            std::string text;
            AppendPadded(text, fraction, digits);
            if (c == 'F')
            {
                // 1200000 ticks with FFFFFFF leaves 12, and a zero fraction leaves nothing. A
                // separator before it in the pattern is still written.
                while (!text.empty() && text.back() == '0')
                    text.pop_back();
            }
            out += text;
            break;
        }
        // Escapes and quotes advance i themselves and use continue, because the run length does
        // not apply to them. A backslash at the end of the pattern writes nothing.
        case '\\':
            if (i + 1 < format.size())
                out += format[i + 1];
            i += 2;
            continue;
        case '\'':
        case '"':
        {
            const std::size_t end = format.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            const std::size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

void PrintTo(const TimeSpan& span, std::ostream* out) { *out << span.ToString(); }

} // namespace engine
