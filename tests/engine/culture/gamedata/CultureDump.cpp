// Writes what the game's cultures (the current en-US and the invariant one) read from ICU's data:
// patterns, names, separators, and dates, numbers and case mapping written with them. Built twice,
// on the whole data and on the game's cut of it, so that a test can compare the two dumps.
#include "engine/culture/Culture.h"

#include <cstdint>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>

namespace
{

// Output depends on the culture and on constants alone: each date text below carries its own year,
// so the clock has no part in it and two runs can be compared line by line.
void Dump(const engine::Culture& culture)
{
    std::cout << "culture \"" << culture.Name() << "\"\n";
    // The accessors return references, so these pointers stay valid while the culture lives.
    // Brackets make spaces and empty values visible; the lines have no labels, so their order
    // tells them apart.
    for (const std::string* pattern :
         {&culture.ShortDatePattern(), &culture.LongDatePattern(), &culture.ShortTimePattern(),
          &culture.LongTimePattern(), &culture.MonthDayPattern(), &culture.YearMonthPattern(),
          &culture.DateSeparator(), &culture.TimeSeparator(), &culture.AmDesignator(), &culture.PmDesignator(),
          &culture.DecimalSeparator(), &culture.GroupSeparator(), &culture.NegativeSign()})
        std::cout << "  [" << *pattern << "]\n";
    for (int month = 1; month <= 12; ++month)
        std::cout << "  " << culture.MonthName(month) << " " << culture.AbbreviatedMonthName(month) << "\n";
    // Weekday numbers start with Sunday as 0.
    for (int day = 0; day < 7; ++day)
    {
        const auto weekday = static_cast<engine::DateTime::Weekday>(day);
        std::cout << "  " << culture.DayName(weekday) << " " << culture.AbbreviatedDayName(weekday) << "\n";
    }
    // One moment has single-digit parts and milliseconds, the other two-digit parts in the
    // afternoon, so padding, both designators and fractions all show up.
    const engine::DateTime morning(2025, 3, 21, 9, 5, 7, 250);
    const engine::DateTime evening(2026, 12, 31, 23, 59, 1);
    for (const char* format : {"d", "D", "t", "T", "f", "F", "g", "G", "M", "Y", "s", "u", "o", "dddd, MMMM d",
                               "ddd MMM dd yy", "h:mm tt", "HH:mm:ss.fff", "yyyy/MM/dd", ", yyyy"})
        std::cout << "  " << format << ": " << culture.Format(morning, format) << " | "
                  << culture.Format(evening, format) << "\n";
    for (const char* text : {"3/21/2025", "March 21, 2025", "Friday, 21 March 2025", "2025-03-21T09:05:07Z",
                             "12/31/2026 11:59:01 PM", "21.03.2025"})
    {
        const std::optional<engine::DateTime> parsed = culture.TryParseDateTime(text);
        // A text that cannot be read prints "-", so a refusal is part of the comparison too.
        std::cout << "  parse " << text << ": " << (parsed ? culture.Format(*parsed, "o") : "-") << "\n";
    }
    for (double value : {0.0, -2.5, 1234.5, 1234567.891, 0.125})
        for (const char* format : {"N0", "N2", "F3", "G", "N10"})
            std::cout << "  " << value << " " << format << ": " << culture.FormatNumber(value, format) << "\n";
    // The braces give every element the same type, which the list needs; the last value is beyond
    // what a double holds exactly.
    for (std::int64_t value : {std::int64_t{0}, std::int64_t{-42}, std::int64_t{12345}, std::int64_t{9007199254740993}})
        std::cout << "  " << value << ": " << culture.FormatInteger(value, "N0") << " " << culture.FormatInteger(value, "D8")
                  << "\n";
    for (const char* text : {"1,234", " -12,345 ", "1.5e3", "12.345,6"})
    {
        const std::optional<double> number = culture.TryParseNumber(text);
        std::cout << "  number " << text << ": " << (number ? culture.FormatNumber(*number, "G") : "-") << "\n";
    }
    // These letters need more than ASCII rules: ß and the ﬁ ligature grow to two capitals, and ǆ
    // has a title form different from its capital.
    for (const char* text : {"straße ǆemal İstanbul", "mcDONALD's NASA report", "éLAN ﬁnal"})
        std::cout << "  " << culture.ToUpper(text) << " | " << culture.ToLower(text) << " | "
                  << culture.ToTitleCase(text) << " | " << culture.CapitalizeFirst(text) << "\n";
}

} // namespace

int main()
{
    // Nothing sets a culture first, so this is the one the process starts with.
    Dump(engine::Culture::Current());
    Dump(engine::Culture::Invariant());
    return 0;
}
