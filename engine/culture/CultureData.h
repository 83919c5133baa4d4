#pragma once

// Internal to engine/culture: what a Culture handle points at. Plain strings only, so that no ICU
// header leaks; the ICU number formatters live behind NumberFormatCache (NumberFormatting.cpp).
//
// The date patterns and names are what ICU's formatters and symbol objects of the locale give. Those
// are costly to make (each reads and resolves a good part of the locale's calendar data), so the
// style patterns and the names are read straight from the locale data where that gives the same,
// and everything is read in groups on first use: the short date (with the date separator and field
// order it implies), the other three styles (long date, short and long time), the two skeleton
// patterns (month-day, year-month, from ICU's pattern generator), the month and day names, and the
// number symbols.

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

struct NumberFormatCache;

class CultureData
{
public:
    CultureData();
    ~CultureData();
    CultureData(const CultureData&) = delete;
    CultureData& operator=(const CultureData&) = delete;

    std::string name;
    bool invariant = false;
    std::string localeId; // ICU locale id used for numbers and case mapping
    std::unique_ptr<NumberFormatCache> numbers;

    // Patterns in the custom date notation of Culture.h.
    const std::string& ShortDate() const { return Loaded(Group::ShortDate)._shortDate; }
    const std::string& LongDate() const { return Loaded(Group::Styles)._longDate; }
    const std::string& ShortTime() const { return Loaded(Group::Styles)._shortTime; }
    const std::string& LongTime() const { return Loaded(Group::Styles)._longTime; }
    const std::string& MonthDay() const { return Loaded(Group::Skeletons)._monthDay; }
    const std::string& YearMonth() const { return Loaded(Group::Skeletons)._yearMonth; }
    const std::string& DateSeparator() const { return Loaded(Group::ShortDate)._dateSeparator; }
    const std::string& TimeSeparator() const { return Loaded(Group::Styles)._timeSeparator; }
    // Order of the numeric fields in the short date: a permutation of "Mdy".
    const std::string& DateOrder() const { return Loaded(Group::ShortDate)._dateOrder; }
    // Case-folded words that date patterns write as literals ("de", "à"): ignored when parsing.
    const std::vector<std::string>& LiteralWords() const;

    // Stand-alone names (month alone) and format names (month next to a day number; some
    // languages inflect them).
    const std::array<std::string, 12>& Months() const { return Loaded(Group::Names)._months; }
    const std::array<std::string, 12>& MonthsGenitive() const { return Loaded(Group::Names)._monthsGenitive; }
    const std::array<std::string, 12>& AbbreviatedMonths() const { return Loaded(Group::Names)._abbreviatedMonths; }
    const std::array<std::string, 12>& AbbreviatedMonthsGenitive() const
    {
        return Loaded(Group::Names)._abbreviatedMonthsGenitive;
    }
    const std::array<std::string, 7>& Days() const { return Loaded(Group::Names)._days; } // Sunday first
    const std::array<std::string, 7>& AbbreviatedDays() const { return Loaded(Group::Names)._abbreviatedDays; }
    // Number symbols.
    const std::string& Decimal() const { return Loaded(Group::Numbers)._decimal; }
    const std::string& GroupSeparator() const { return Loaded(Group::Numbers)._group; }
    const std::string& Minus() const { return Loaded(Group::Numbers)._minus; }
    const std::string& Plus() const { return Loaded(Group::Numbers)._plus; }

    const std::string& Am() const { return Loaded(Group::Names)._am; }
    const std::string& Pm() const { return Loaded(Group::Names)._pm; }
    // The names as the lenient reading compares words: case-folded, months and days without trailing
    // dots. Months: the four lists above in order (Months, MonthsGenitive, AbbreviatedMonths,
    // AbbreviatedMonthsGenitive), twelve each; days: Days, then AbbreviatedDays.
    const std::array<std::string, 48>& FoldedMonths() const { return Loaded(Group::Names)._foldedMonths; }
    const std::array<std::string, 14>& FoldedDays() const { return Loaded(Group::Names)._foldedDays; }
    const std::string& FoldedAm() const { return Loaded(Group::Names)._foldedAm; }
    const std::string& FoldedPm() const { return Loaded(Group::Names)._foldedPm; }

private:
    friend std::shared_ptr<CultureData> LoadCultureData(std::string_view name);

    enum class Group
    {
        ShortDate,
        Styles,
        Skeletons,
        Names,
        Numbers,
        Count
    };

    // This data with the group read (once, also when two threads ask at the same time).
    const CultureData& Loaded(Group group) const;
    void Load(Group group);
    const std::string& CalendarOf();
    void LoadInvariant();
    bool ReadNamesFromData(const char* localeBaseName);
    void ReadNamesFromSymbols(const char* localeId);
    void FoldNames();

    std::string _calendarType; // of the locale (CalendarOf), once a style group has asked
    std::string _shortDate, _longDate, _shortTime, _longTime, _monthDay, _yearMonth;
    std::string _dateSeparator = "/", _timeSeparator = ":";
    std::string _dateOrder = "Mdy";
    std::array<std::string, 12> _months, _monthsGenitive, _abbreviatedMonths, _abbreviatedMonthsGenitive;
    std::array<std::string, 7> _days, _abbreviatedDays;
    std::string _am = "AM", _pm = "PM";
    std::string _decimal = ".", _group = ",", _minus = "-", _plus = "+";
    std::array<std::string, 48> _foldedMonths;
    std::array<std::string, 14> _foldedDays;
    std::string _foldedAm, _foldedPm;
    // The literal words of each pattern group, in the order the patterns are listed above.
    std::vector<std::string> _shortDateWords, _longDateWords, _skeletonWords, _literalWords;

    mutable std::array<std::once_flag, static_cast<std::size_t>(Group::Count)> _loaded;
    mutable std::once_flag _wordsJoined;
    std::once_flag _calendarFound;
};

std::shared_ptr<CultureData> LoadCultureData(std::string_view name);

// The date and time styles of ICU's date formatters that the cultures read, by their place in the
// locale data's list of patterns (full, long, medium and short time, then the same four for dates).
enum class IcuDateStyle
{
    MediumTime = 2,
    ShortTime = 3,
    FullDate = 4,
    ShortDate = 7
};

// The pattern of a style (in ICU's notation) for an ICU locale id, as the cultures read it: the one
// ICU's formatter of that style and locale has, mostly read straight from the locale data.
std::string IcuStylePattern(const std::string& localeId, IcuDateStyle style);

// Unicode case folding (for case-insensitive comparisons of names).
std::string FoldCase(std::string_view text);

} // namespace engine
