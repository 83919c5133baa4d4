#pragma once

// Internal to engine/culture: what a Culture handle points at. Plain strings only, so that no ICU
// header leaks; the ICU number formatters live behind NumberFormatCache (NumberFormatting.cpp).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct NumberFormatCache;

struct CultureData
{
    CultureData();
    ~CultureData();
    CultureData(const CultureData&) = delete;
    CultureData& operator=(const CultureData&) = delete;

    std::string name;
    bool invariant = false;
    std::string localeId; // ICU locale id used for numbers and case mapping

    // Patterns in the custom date notation of Culture.h.
    std::string shortDate, longDate, shortTime, longTime, monthDay, yearMonth;
    std::string dateSeparator = "/", timeSeparator = ":";
    // Stand-alone names (month alone) and format names (month next to a day number; some
    // languages inflect them).
    std::array<std::string, 12> months, monthsGenitive, abbreviatedMonths, abbreviatedMonthsGenitive;
    std::array<std::string, 7> days, abbreviatedDays; // Sunday first
    std::string am = "AM", pm = "PM";
    std::string decimal = ".", group = ",", minus = "-", plus = "+";
    // Order of the numeric fields in the short date: a permutation of "Mdy".
    std::string dateOrder = "Mdy";
    // Case-folded words that date patterns write as literals ("de", "à"): ignored when parsing.
    std::vector<std::string> literalWords;

    std::unique_ptr<NumberFormatCache> numbers;
};

std::shared_ptr<CultureData> LoadCultureData(std::string_view name);

// Unicode case folding (for case-insensitive comparisons of names).
std::string FoldCase(std::string_view text);

} // namespace engine
