#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

// The option lists of the registration dropdowns (title, state, month, day, year) and the values the
// registration payloads send for a chosen index: the title, the two-letter state code and the date
// of birth "MM/dd/yyyy". Index 0 of every list is the placeholder. The lists are empty until the
// first Init; the full-registration and upgrade-to-full forms call it when they start.
class RegistrationDropdowns final
{
public:
    RegistrationDropdowns() = delete;

    static inline std::vector<std::string> Titles;
    static inline std::vector<std::string> States;
    static inline std::vector<std::string> StateAbbreviation;
    static inline std::vector<std::string> Months;
    static inline std::vector<std::string> Days;
    // The current year first, down to the current year minus 100.
    static inline std::vector<std::string> Years;

    // Rebuilds every list from the current local date, then the January day list.
    static void Init();
    // Rebuilds Days for a month index (0, the placeholder, counts as January) in the current year,
    // so February has 29 days only in a leap current year; returns the list.
    static const std::vector<std::string>& UpdateDaysList(int month);

    // The entries at an index; an index outside the list gives an empty text.
    static std::string GetTitle(int index);
    static std::string GetStateAbbreviation(int index);
    // The first index whose code equals `code` ignoring ASCII case; 0 when none does.
    static int GetStateIndex(std::string_view code);
    // "MM/dd/yyyy" from the three indices; a part outside its list is left empty.
    static std::string GetDoB(int month, int day, int year);

    static void ResetStatics();
};

} // namespace qor::Utils
