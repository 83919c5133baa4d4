#pragma once

#include "engine/time/DateTime.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class CultureData;

// Culture-dependent text: date patterns and names, number formats, case mapping. Patterns use the
// custom date notation (d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh H HH, m mm, s ss, f.., F..,
// t tt, z zz zzz, K, '/' = date separator, ':' = time separator, 'literal', \x) and the one-letter
// standard forms ("d" short date, "D" long date, "t"/"T" short/long time, "g"/"G" short date with
// short/long time, "f"/"F" long date with short/long time, "M" month and day, "Y" year and month,
// "s" sortable, "u" universal sortable, "o" round trip).
//
// A Culture is a cheap handle; all handles of one name share one set of data and formatters, built
// on first use. All text in and out is UTF-8. Nothing here throws on bad input.
class Culture
{
public:
    // The process-wide current culture (en-US until SetCurrent).
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // Month and day names in English, "MM/dd/yyyy" short date, 24-hour time, "," groups and "."
    // decimals: the culture-independent form for stored and exchanged texts.
    static const Culture& Invariant();
    // A BCP 47 name such as "de-DE" (an underscore is accepted too); "" is the invariant culture.
    // An unknown name gets the locale data's root fallbacks.
    static Culture Get(std::string_view name);

    const std::string& Name() const;
    bool IsInvariant() const;

    const std::string& ShortDatePattern() const;
    const std::string& LongDatePattern() const;
    const std::string& ShortTimePattern() const;
    const std::string& LongTimePattern() const;
    const std::string& MonthDayPattern() const;
    const std::string& YearMonthPattern() const;
    // Short date, a blank, long time ("G"): the invariant culture's is "MM/dd/yyyy HH:mm:ss".
    std::string GeneralPattern() const;
    const std::string& DateSeparator() const;
    const std::string& TimeSeparator() const;
    // month 1..12 (empty text outside).
    const std::string& MonthName(int month) const;
    const std::string& AbbreviatedMonthName(int month) const;
    const std::string& DayName(DateTime::Weekday day) const;
    const std::string& AbbreviatedDayName(DateTime::Weekday day) const;
    const std::string& AmDesignator() const;
    const std::string& PmDesignator() const;
    const std::string& DecimalSeparator() const;
    const std::string& GroupSeparator() const;
    const std::string& NegativeSign() const;

    // Dates ---------------------------------------------------------------------------------------
    std::string Format(const DateTime& value, std::string_view format = "G") const;
    std::string ToShortDateString(const DateTime& value) const { return Format(value, "d"); }
    // Lenient reading of what people and servers write: the culture's own numeric order (short
    // date) with '/', '-', '.' or the culture's separator, optionally followed by a time
    // (H:mm[:ss[.fffffff]] with an optional AM/PM designator); year-first dates ("yyyy/MM/dd",
    // "yyyy-MM-dd"); ISO 8601 "yyyy-MM-ddTHH:mm:ss[.f..][Z|+hh:mm]"; month names ("March 21, 2025",
    // "Friday, 21 March 2025"). When the culture's order gives no valid date, month-day-year (the
    // invariant order) is tried. Two-digit years fall in 1950..2049; a missing year is this year.
    // Long dates of languages written without spaces between words are not read.
    // "Z" or an offset gives Kind Utc (an offset is applied, so the value is the UTC instant);
    // otherwise Kind Unspecified.
    std::optional<DateTime> TryParseDateTime(std::string_view text) const;
    // The text must follow format exactly (one-letter fields take 1 or 2 digits, doubled fields
    // exactly 2, "yyyy" exactly 4, names case-insensitively).
    std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format) const;

    // Numbers -------------------------------------------------------------------------------------
    // "N<n>" grouped with n decimals ("N" = N2), "F<n>" fixed without groups ("F" = F2), "D<n>"
    // integer padded to n digits, "G" or "" the shortest text that reads back to the same double
    // (no groups). Rounding is half away from zero (2.5 -> "3"). An unknown format falls back to "G".
    std::string FormatNumber(double value, std::string_view format) const;
    std::string FormatInteger(std::int64_t value, std::string_view format) const;
    // Permissive integer reading: surrounding white space, a leading sign and the culture's group
    // separators are allowed; overflow or anything else fails.
    std::optional<std::int64_t> TryParseInteger(std::string_view text) const;
    // As TryParseInteger plus the culture's decimal separator and an exponent.
    std::optional<double> TryParseNumber(std::string_view text) const;

    // Case ----------------------------------------------------------------------------------------
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    // The two texts are the same once both are in this culture's lower case.
    bool EqualsIgnoringCase(std::string_view a, std::string_view b) const;
    // Each word's first letter in title case and its other letters in lower case; words written
    // entirely in capitals (acronyms) are left alone.
    std::string ToTitleCase(std::string_view text) const;
    // The first character upper-cased, the rest lower-cased ("mcDONALD" -> "Mcdonald").
    std::string CapitalizeFirst(std::string_view text) const;

    bool operator==(const Culture& other) const { return _data == other._data; }

private:
    explicit Culture(std::shared_ptr<CultureData> data) : _data(std::move(data)) {}
    static Culture& CurrentSlot();

    std::shared_ptr<CultureData> _data;
};

} // namespace engine
