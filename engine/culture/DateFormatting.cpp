/*
 * Turns a DateTime into text for a culture. Culture::Format maps a one-letter standard format to a
 * full pattern, taken from the culture or, for the fixed machine-readable forms, written here and
 * paired with the invariant data; other formats go through as they are. FormatCustom then walks
 * the pattern once, a run of equal characters at a time, and appends each field to one string.
 * Names and separators come from CultureData, which reads them on first use, so they are asked for
 * only where a field needs them.
 */
#include "engine/culture/Culture.h"

#include "engine/culture/CultureData.h"
#include "engine/time/Clock.h"

#include <charconv>
#include <cstdlib>

namespace engine
{

namespace
{

// The number in decimal digits, zero-padded to width characters (a minus sign counts), as
// printf's "%0*lld" writes it.
void AppendNumber(std::string& out, long long value, int width)
{
    // Room for any long long: 19 digits and a sign make 20 characters, so to_chars cannot run out
    // of space.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    const char* first = digits;
    // The sign goes out ahead of the zeros while length still counts it: -5 at width 4 gives
    // "-005".
    if (value < 0)
        out += *first++;
    if (width > 0 && static_cast<std::size_t>(width) > length)
        out.append(static_cast<std::size_t>(width) - length, '0');
    out.append(first, end);
}

// Counts the equal characters from at onwards, at least 1, so at must lie inside format.
std::size_t RunLength(std::string_view format, std::size_t at)
{
    std::size_t run = 1;
    while (at + run < format.size() && format[at + run] == format[at])
        ++run;
    return run;
}

// Month names are inflected in some languages when a day number stands in the same pattern.
bool HasDayNumber(std::string_view format)
{
    bool quoted = false;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        if (quoted)
        {
            // An escape hides the next character, so an escaped quote does not end the literal.
            if (c == '\\')
                ++i;
            else if (c == quote)
                quoted = false;
            continue;
        }
        if (c == '\'' || c == '"')
        {
            quoted = true;
            quote = c;
        }
        else if (c == '\\')
            ++i;
        else if (c == 'd')
        {
            // Only d and dd are numbers; longer runs are weekday names. The whole run is skipped,
            // or the tail of "dddd" would be taken for "dd".
            const std::size_t run = RunLength(format, i);
            if (run <= 2)
                return true;
            i += run - 1;
        }
    }
    return false;
}

// The run length picks the form: for minus 90 minutes, 1 gives "-1", 2 gives "-01" and 3 or more
// "-01:30".
void AppendOffset(std::string& out, TimeSpan offset, std::size_t run)
{
    const long long totalMinutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    // The sign is taken from the total, as the hours alone would lose it: minus 30 minutes has
    // hour 0 but must read "-00:30".
    const long long magnitude = std::llabs(totalMinutes);
    out += totalMinutes < 0 ? '-' : '+';
    if (run == 1)
        out += std::to_string(magnitude / 60);
    else
        AppendNumber(out, magnitude / 60, 2);
    if (run >= 3)
    {
        out += ':';
        AppendNumber(out, magnitude % 60, 2);
    }
}

std::string FormatCustom(const CultureData& data, const DateTime& value, std::string_view format)
{
    // Settled for the whole pattern before the walk, since the day may follow the month, as in
    // "MMMM d".
    const bool genitive = HasDayNumber(format);
    const int year = value.Year();
    const int month = value.Month();
    const int day = value.Day();
    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        const std::size_t run = RunLength(format, i);
        // Most cases break to the shared step past the run; escapes, quotes and '%' work out their
        // own length and continue instead.
        switch (c)
        {
        case 'd':
            if (run == 1)
                AppendNumber(out, day, 1);
            else if (run == 2)
                AppendNumber(out, day, 2);
            else if (run == 3)
                out += data.AbbreviatedDays()[static_cast<std::size_t>(value.DayOfWeek())];
            else
                out += data.Days()[static_cast<std::size_t>(value.DayOfWeek())];
            break;
        case 'M':
            if (run <= 2)
                AppendNumber(out, month, static_cast<int>(run));
            else if (run == 3)
                out += (genitive ? data.AbbreviatedMonthsGenitive() : data.AbbreviatedMonths())[static_cast<std::size_t>(month - 1)];
            else
                out += (genitive ? data.MonthsGenitive() : data.Months())[static_cast<std::size_t>(month - 1)];
            break;
        case 'y':
            // One or two y keep the last two digits, so 2005 gives "5" or "05". A longer run pads
            // the full year, and "yyy" still writes all of 2025.
            if (run == 1)
                AppendNumber(out, year % 100, 1);
            else if (run == 2)
                AppendNumber(out, year % 100, 2);
            else
                AppendNumber(out, year, static_cast<int>(run));
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            AppendNumber(out, value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, run >= 2 ? 2 : 1);
            break;
        case 'H':
            AppendNumber(out, value.Hour(), run >= 2 ? 2 : 1);
            break;
        case 'm':
            AppendNumber(out, value.Minute(), run >= 2 ? 2 : 1);
            break;
        case 's':
            AppendNumber(out, value.Second(), run >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F':
        {
            // A second has seven digits of ticks, so longer runs write no more. Each division
            // drops a digit without rounding: 1234567 ticks at "fff" give "123", and 50000 give
            // "005".
            const std::size_t digits = std::min<std::size_t>(run, 7);
            long long fraction = value.Ticks() % TimeSpan::TicksPerSecond;
            for (std::size_t k = digits; k < 7; ++k)
                fraction /= 10;
            std::string text;
            AppendNumber(text, fraction, static_cast<int>(digits));
            if (c == 'F')
            {
                while (!text.empty() && text.back() == '0')
                    text.pop_back();
                // "ss.FFF" must not leave a dangling separator for a whole second.
                if (text.empty() && !out.empty() && out.back() == '.')
                    out.pop_back();
            }
            out += text;
            break;
        }
        case 't':
        {
            const std::string& designator = value.Hour() < 12 ? data.Am() : data.Pm();
            if (run == 1)
            {
                // The first character, not the first byte.
                std::size_t length = designator.empty() ? 0 : 1;
                // Bytes of the form 10xxxxxx continue a UTF-8 character and are taken along with
                // its first byte.
                while (length < designator.size() && (static_cast<unsigned char>(designator[length]) & 0xC0) == 0x80)
                    ++length;
                out += designator.substr(0, length);
            }
            else
                out += designator;
            break;
        }
        case 'z':
            AppendOffset(out, value.GetKind() == DateTime::Kind::Utc ? TimeSpan::Zero() : Clock::Current().UtcOffset(),
                         run);
            break;
        case 'K':
            // A value that is neither UTC nor local gets no suffix.
            if (value.GetKind() == DateTime::Kind::Utc)
                out += 'Z';
            else if (value.GetKind() == DateTime::Kind::Local)
                AppendOffset(out, Clock::Current().UtcOffset(), 3);
            break;
        case 'g':
            out += "A.D.";
            break;
        case ':':
            for (std::size_t k = 0; k < run; ++k)
                out += data.TimeSeparator();
            break;
        case '/':
            for (std::size_t k = 0; k < run; ++k)
                out += data.DateSeparator();
            break;
        case '\\':
            // A backslash at the very end writes nothing; i then passes the end and the loop
            // stops.
            if (i + 1 < format.size())
                out += format[i + 1];
            i += 2;
            continue;
        case '\'':
        case '"':
        {
            // Only the same kind of quote closes the literal. Without one, the rest of the format
            // is literal.
            std::size_t k = i + 1;
            while (k < format.size() && format[k] != c)
            {
                if (format[k] == '\\' && k + 1 < format.size())
                    ++k;
                out += format[k++];
            }
            i = k + 1;
            continue;
        }
        case '%':
            // "%d" is the custom field d on its own (not the standard short date).
            ++i;
            continue;
        default:
            // Bytes of non-ASCII literals land here too, since none of them equals a field letter,
            // and pass unchanged.
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

} // namespace

std::string Culture::Format(const DateTime& value, std::string_view format) const
{
    const CultureData& data = *_data;
    const CultureData& invariant = *Invariant()._data;
    if (format.empty())
        format = "G";
    // A single letter without a case here, such as H, falls through and is written as a custom
    // field.
    if (format.size() == 1)
    {
        switch (format[0])
        {
        case 'd': return FormatCustom(data, value, data.ShortDate());
        case 'D': return FormatCustom(data, value, data.LongDate());
        case 't': return FormatCustom(data, value, data.ShortTime());
        case 'T': return FormatCustom(data, value, data.LongTime());
        case 'g': return FormatCustom(data, value, data.ShortDate() + " " + data.ShortTime());
        case 'G': return FormatCustom(data, value, data.ShortDate() + " " + data.LongTime());
        case 'f': return FormatCustom(data, value, data.LongDate() + " " + data.ShortTime());
        case 'F': return FormatCustom(data, value, data.LongDate() + " " + data.LongTime());
        case 'm': case 'M': return FormatCustom(data, value, data.MonthDay());
        case 'y': case 'Y': return FormatCustom(data, value, data.YearMonth());
        // Invariant data and quoted separators keep these forms the same in every culture; a bare
        // ':' or '/' would become the separator of the data in use.
        case 's': return FormatCustom(invariant, value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss");
        case 'u': return FormatCustom(invariant, value, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'");
        case 'o': case 'O': return FormatCustom(invariant, value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK");
        case 'r': case 'R': return FormatCustom(invariant, value, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'");
        default: break;
        }
    }
    return FormatCustom(data, value, format);
}

} // namespace engine
