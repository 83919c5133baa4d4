/*
 * Holds the option lists of the registration dropdowns and turns chosen indexes into the text sent
 * for them. Each list starts with a prompt at index 0, so real choices begin at 1 and a month's or
 * day's index equals its number. Init must fill the lists before lookups can find anything;
 * UpdateDaysList then rebuilds the days whenever another month applies.
 */
#include "framework/account/RegistrationDropdowns.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/StaticState.h"
#include "engine/time/DateTime.h"

#include <array>
#include <cstdlib>

namespace qor::Utils
{

VOR_REGISTER_STATICS("qor::Utils::RegistrationDropdowns", engine::StaticState::Layer::Framework,
                     &RegistrationDropdowns::ResetStatics)

namespace
{

struct StateEntry
{
    const char* name;
    const char* code;
};

// Row order fixes the dropdown indexes, and the prompt row has the code "None". The size must
// match the rows: a missing row would leave null pointers, from which Init would build strings.
constexpr std::array<StateEntry, 56> StateTable{{
    {"State", "None"},
    {"Alabama", "AL"},
    {"Alaska", "AK"},
    {"Arizona", "AZ"},
    {"Arkansas", "AR"},
    {"California", "CA"},
    {"Colorado", "CO"},
    {"Connecticut", "CT"},
    {"Delaware", "DE"},
    {"District Of Columbia", "DC"},
    {"Florida", "FL"},
    {"Georgia", "GA"},
    {"Hawaii", "HI"},
    {"Idaho", "ID"},
    {"Illinois", "IL"},
    {"Indiana", "IN"},
    {"Iowa", "IA"},
    {"Kansas", "KS"},
    {"Kentucky", "KY"},
    {"Louisiana", "LA"},
    {"Maine", "ME"},
    {"Maryland", "MD"},
    {"Massachusetts", "MA"},
    {"Michigan", "MI"},
    {"Minnesota", "MN"},
    {"Mississippi", "MS"},
    {"Missouri", "MO"},
    {"Montana", "MT"},
    {"Nebraska", "NE"},
    {"Nevada", "NV"},
    {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},
    {"New Mexico", "NM"},
    {"New York", "NY"},
    {"North Carolina", "NC"},
    {"North Dakota", "ND"},
    {"Ohio", "OH"},
    {"Oklahoma", "OK"},
    {"Oregon", "OR"},
    {"Pennsylvania", "PA"},
    {"Rhode Island", "RI"},
    {"South Carolina", "SC"},
    {"South Dakota", "SD"},
    {"Tennessee", "TN"},
    {"Texas", "TX"},
    {"Utah", "UT"},
    {"Vermont", "VT"},
    {"Virginia", "VA"},
    {"Washington", "WA"},
    {"West Virginia", "WV"},
    {"Wisconsin", "WI"},
    {"Wyoming", "WY"},
    {"Puerto Rico", "PR"},
    {"APO/FPO AA", "AA"},
    {"APO/FPO AE", "AE"},
    {"APO/FPO AP", "AP"},
}};

std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Any index outside the list, including every index into an empty list, gives an empty string.
std::string At(const std::vector<std::string>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {};
    return list[static_cast<std::size_t>(index)];
}

} // namespace

void RegistrationDropdowns::Init()
{
    Titles = {"Title", "Mr.", "Mrs.", "Ms."};
    // States and StateAbbreviation are filled in step, so one index serves both.
    States.clear();
    StateAbbreviation.clear();
    for (const StateEntry& entry : StateTable)
    {
        States.emplace_back(entry.name);
        StateAbbreviation.emplace_back(entry.code);
    }
    Months = {"MM"};
    for (int month = 1; month <= 12; ++month)
        Months.push_back(TwoDigits(month));
    Years = {"YYYY"};
    const int year = engine::DateTime::Now().Year();
    // Newest first, both ends included: in 2024 this adds 101 entries, 2024 down to 1924, with
    // 2024 at index 1.
    for (int y = year; y >= year - 100; --y)
        Years.push_back(std::to_string(y));
    UpdateDaysList(1);
}

const std::vector<std::string>& RegistrationDropdowns::UpdateDaysList(int month)
{
    // The month prompt's index 0 also lands here and counts as January, giving 31 days.
    if (month < 1 || month > 12)
        month = 1;
    int year = engine::DateTime::Now().Year();
    // Index 1 is the first entry after the prompt, so the year stays the one Init saw.
    if (Years.size() > 1)
        year = std::atoi(Years[1].c_str());
    const int count = engine::DateTime::DaysInMonth(year, month);
    Days = {"DD"};
    for (int day = 1; day <= count; ++day)
        Days.push_back(TwoDigits(day));
    // A reference to the shared list, whose contents the next call replaces.
    return Days;
}

std::string RegistrationDropdowns::GetTitle(int index)
{
    return At(Titles, index);
}

std::string RegistrationDropdowns::GetStateAbbreviation(int index)
{
    return At(StateAbbreviation, index);
}

// Finds the dropdown index for a code in either letter case: "ca" matches "CA" and gives 5. An
// unknown or empty code gives 0, the prompt.
int RegistrationDropdowns::GetStateIndex(std::string_view code)
{
    for (std::size_t i = 0; i < StateAbbreviation.size(); ++i)
    {
        if (engine::EqualsIgnoringAsciiCase(StateAbbreviation[i], code))
            return static_cast<int>(i);
    }
    return 0;
}

// Takes list indexes, not calendar values: with lists built in 2024, (2, 3, 1) gives "02/03/2024".
// Prompts are not filtered, so (0, 0, 0) gives "MM/DD/YYYY", and an index out of range leaves its
// part empty between the slashes.
std::string RegistrationDropdowns::GetDoB(int month, int day, int year)
{
    return At(Months, month) + "/" + At(Days, day) + "/" + At(Years, year);
}

// After this, lookups give empty strings and GetStateIndex gives 0 until Init runs again.
void RegistrationDropdowns::ResetStatics()
{
    Titles.clear();
    States.clear();
    StateAbbreviation.clear();
    Months.clear();
    Days.clear();
    Years.clear();
}

} // namespace qor::Utils
