/*
 * Checks the static lists behind the registration dropdowns and the lookups that turn a chosen
 * index into text or a state code into an index. The lists depend on the current year, so each
 * test sets the fake local clock first and then rebuilds them. Index 0 is the placeholder in these
 * lists, which is why the expected sizes are one larger than the number of real entries.
 */
#include "tests/support/framework/FrameworkTestScope.h"

#include "framework/account/RegistrationDropdowns.h"

#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

namespace
{

using qor::Utils::RegistrationDropdowns;

class OptionListsTest : public ::testing::Test
{
protected:
    // The clock has to be set before Init, which takes the year from it. Calling this again in the
    // same test rebuilds the lists for the new date.
    void SetLocalDate(int year, int month, int day)
    {
        scope.Clock().SetLocalNow(engine::DateTime(year, month, day, 10, 0, 0));
        RegistrationDropdowns::Init();
    }

    qor::testsupport::FrameworkTestScope scope;
};

TEST_F(OptionListsTest, ListsHoldTheirPlaceholderAndEntries)
{
    SetLocalDate(2024, 3, 15);
    EXPECT_EQ(RegistrationDropdowns::Titles, (std::vector<std::string>{"Title", "Mr.", "Mrs.", "Ms."}));
    // The placeholder, 51 entries up to Wyoming at index 51, and four more up to "AP" at 55. The
    // two lists are read with the same index and so must keep the same length and order.
    ASSERT_EQ(RegistrationDropdowns::States.size(), 56u);
    ASSERT_EQ(RegistrationDropdowns::StateAbbreviation.size(), 56u);
    EXPECT_EQ(RegistrationDropdowns::States[9], "District Of Columbia");
    EXPECT_EQ(RegistrationDropdowns::GetStateAbbreviation(9), "DC");
    EXPECT_EQ(RegistrationDropdowns::GetStateAbbreviation(51), "WY");
    EXPECT_EQ(RegistrationDropdowns::GetStateAbbreviation(55), "AP");
    EXPECT_EQ(RegistrationDropdowns::GetStateAbbreviation(0), "None");
    EXPECT_EQ(RegistrationDropdowns::GetTitle(2), "Mrs.");
    // An index past the end gives an empty string.
    EXPECT_EQ(RegistrationDropdowns::GetTitle(99), "");
    // The placeholder plus 101 years counting down, so index i holds 2025 - i: 1 is 2024 and 101
    // is 1924.
    ASSERT_EQ(RegistrationDropdowns::Years.size(), 102u);
    EXPECT_EQ(RegistrationDropdowns::Years[1], "2024");
    EXPECT_EQ(RegistrationDropdowns::Years[101], "1924");
    EXPECT_EQ(RegistrationDropdowns::Months.size(), 13u);
    EXPECT_EQ(RegistrationDropdowns::Days.size(), 32u); // January after Init
}

TEST_F(OptionListsTest, StateIndexIgnoresCaseAndUnknownCodesGiveThePlaceholder)
{
    SetLocalDate(2024, 3, 15);
    EXPECT_EQ(RegistrationDropdowns::GetStateIndex("ny"), 33);
    EXPECT_EQ(RegistrationDropdowns::GetStateIndex("Ny"), 33);
    EXPECT_EQ(RegistrationDropdowns::GetStateIndex("pr"), 52);
    EXPECT_EQ(RegistrationDropdowns::GetStateIndex("ZZ"), 0);
    EXPECT_EQ(RegistrationDropdowns::GetStateIndex(""), 0);
}

TEST_F(OptionListsTest, FebruaryFollowsTheCurrentYearAndThePlaceholderMonthIsJanuary)
{
    SetLocalDate(2024, 3, 15);
    // 2024 is a leap year: 29 days and the placeholder. The same call for 2025 below gives 29
    // entries.
    EXPECT_EQ(RegistrationDropdowns::UpdateDaysList(2).size(), 30u);
    EXPECT_EQ(RegistrationDropdowns::UpdateDaysList(0).size(), 32u);
    EXPECT_EQ(RegistrationDropdowns::Days.back(), "31");
    EXPECT_EQ(RegistrationDropdowns::Days[1], "01");
    SetLocalDate(2025, 3, 15);
    EXPECT_EQ(RegistrationDropdowns::UpdateDaysList(2).size(), 29u);
    EXPECT_EQ(RegistrationDropdowns::UpdateDaysList(4).size(), 31u);
}

TEST_F(OptionListsTest, DateOfBirthJoinsTheThreeEntries)
{
    SetLocalDate(2024, 3, 15);
    // The arguments are list indices, not calendar values: year index 1 is 2024 here, and month 3
    // gives the two-digit entry "03".
    EXPECT_EQ(RegistrationDropdowns::GetDoB(3, 9, 1), "03/09/2024");
    EXPECT_EQ(RegistrationDropdowns::GetDoB(12, 31, 101), "12/31/1924");
}

} // namespace
