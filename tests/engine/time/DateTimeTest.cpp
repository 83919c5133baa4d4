/*
 * Checks calendar fields, arithmetic, saturation, Unix and ISO conversion of DateTime first, which
 * need no clock. The later tests swap a ManualClock into the global engine::Clock, because Now,
 * Today and the local conversions take their time and offset from there. ClockFixture keeps the
 * clock it replaced and puts it back after the test, so the swap must stay paired. Equality
 * between DateTimes ignores the kind, so kinds are checked separately through GetKind.
 */
#include "engine/time/DateTime.h"

#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, CivilFieldsRoundTripAcrossCalendarEdges)
{
    struct Case
    {
        int year, month, day;
        DateTime::Weekday weekday;
        int dayOfYear;
    };
    // The rows sit on leap-year edges. 2000 is divisible by 400 and has a 29 February, day 31 + 29
    // = 60; 2100 is divisible by 100 but not by 400, so day 60 is already 1 March.
    const Case cases[] = {
        {1, 1, 1, DateTime::Weekday::Monday, 1},
        {1970, 1, 1, DateTime::Weekday::Thursday, 1},
        {2000, 2, 29, DateTime::Weekday::Tuesday, 60},
        {2024, 12, 31, DateTime::Weekday::Tuesday, 366},
        {2025, 3, 21, DateTime::Weekday::Friday, 80},
        {2100, 3, 1, DateTime::Weekday::Monday, 60},
        {9999, 12, 31, DateTime::Weekday::Friday, 365},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const DateTime value(c.year, c.month, c.day, 13, 45, 30, 250);
        EXPECT_EQ(value.Year(), c.year);
        EXPECT_EQ(value.Month(), c.month);
        EXPECT_EQ(value.Day(), c.day);
        EXPECT_EQ(value.Hour(), 13);
        EXPECT_EQ(value.Minute(), 45);
        EXPECT_EQ(value.Second(), 30);
        EXPECT_EQ(value.Millisecond(), 250);
        EXPECT_EQ(value.DayOfWeek(), c.weekday);
        EXPECT_EQ(value.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(value.Date(), DateTime(c.year, c.month, c.day));
    }
    // Every day of a 400-year cycle maps back to itself.
    for (std::int64_t day = 0; day < 146097; ++day)
    {
        // The Gregorian calendar repeats after 400 * 365 days plus 97 leap days, which is 146097,
        // so this range meets each combination of leap rule, month and day once.
        const DateTime value = DateTime::FromTicks(day * TimeSpan::TicksPerDay);
        // ASSERT stops at the first bad day; EXPECT could print a failure for each of the 146097
        // days.
        ASSERT_EQ(DateTime(value.Year(), value.Month(), value.Day()), value) << day;
    }
}

TEST(DateTime, ImpossibleDatesAreRefused)
{
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(10000, 1, 1));
    // Hour 24 is refused as well; it does not roll over into the next day.
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24, 0, 0));
    // A constructor has no result to report failure with, so an impossible date becomes MinValue.
    // Callers that must tell the difference need TryCreate.
    EXPECT_EQ(DateTime(2023, 2, 29), DateTime::MinValue());
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
    // Month 0 does not exist and yields 0 days.
    EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
}

TEST(DateTime, ArithmeticAndSubtraction)
{
    const DateTime start(2024, 12, 31, 23, 59, 59);
    EXPECT_EQ(start.AddSeconds(1), DateTime(2025, 1, 1));
    // 2024 has 366 days, so going back 365 from its last day reaches 1 January of the same year.
    EXPECT_EQ(start.AddDays(-365).Year(), 2024);
    EXPECT_EQ(DateTime(2024, 3, 1).AddDays(-1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 1, 1).AddHours(1.5), DateTime(2024, 1, 1, 1, 30, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).AddMilliseconds(1500).Millisecond(), 500);
    // Adding months or years keeps the day where it exists and otherwise clamps it to the month's
    // last day: 31 January becomes 29 February in 2024, and 29 February becomes 28 February in
    // 2025.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));

    // The span is 30 hours. TotalHours gives the whole length, while Days and Hours split it into
    // 1 day and a remainder of 6 hours.
    const TimeSpan span = DateTime(2025, 1, 2, 6, 0, 0) - DateTime(2025, 1, 1);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 30.0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 6);
    EXPECT_LT(DateTime(2025, 1, 1), DateTime(2025, 1, 2));

    // Saturation instead of wrapping around.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // The month after December 9999 lies outside the supported years, so the result is clamped
    // rather than refused.
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue());
}

TEST(DateTime, KindIsKeptButNotCompared)
{
    const DateTime utc(2025, 1, 1, DateTime::Kind::Utc);
    EXPECT_EQ(utc.AddDays(1).GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(utc.Date().GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(utc, utc.WithKind(DateTime::Kind::Local));
}

TEST(DateTime, UnixSeconds)
{
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).GetKind(), DateTime::Kind::Utc);
    // 1742572800 is 20168 days of 86400 seconds plus 57600 seconds, which is 16 hours.
    EXPECT_EQ(DateTime::FromUnixSeconds(1742572800), DateTime(2025, 3, 21, 16, 0, 0));
    EXPECT_EQ(DateTime(2025, 3, 21, 16, 0, 0).ToUnixSeconds(), 1742572800);
    // Before the epoch the fraction rounds down, not toward zero.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500).ToUnixSeconds(), -1);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1500).Millisecond(), 500);
    // Seconds this large no longer fit 64 bits once scaled to ticks, so they must be clamped to
    // the range's ends.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue());
}

TEST(DateTime, IsoString)
{
    EXPECT_EQ(DateTime(2025, 3, 21, 16, 5, 9).ToIsoString(), "2025-03-21T16:05:09");
    // A fraction is written with seven digits, so 120 ms reads .1200000, and the Z comes from the
    // Utc kind. The value above has neither and gets neither.
    EXPECT_EQ(DateTime(2025, 3, 21, 16, 5, 9, 120, DateTime::Kind::Utc).ToIsoString(), "2025-03-21T16:05:09.1200000Z");
}

// Puts a manual clock in place for the length of one test. GoogleTest builds a new fixture for
// each test, so time moved forward in one does not carry into the next.
class ClockFixture : public testing::Test
{
protected:
    void SetUp() override { _previous = engine::Clock::Set(_clock); }
    // Without this, later tests in the same process would go on reading the manual clock.
    void TearDown() override { engine::Clock::Set(_previous); }

    // 03:30 UTC at an offset of -5 hours is 22:30 on the day before, so mixing up the UTC and the
    // local date shows at once.
    std::shared_ptr<engine::ManualClock> _clock = std::make_shared<engine::ManualClock>(
        DateTime(2026, 12, 20, 3, 30, 0, DateTime::Kind::Utc), TimeSpan(-5, 0, 0));
    std::shared_ptr<engine::IClock> _previous;
};

TEST_F(ClockFixture, NowFollowsTheManualClock)
{
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 12, 20, 3, 30, 0));
    EXPECT_EQ(DateTime::UtcNow().GetKind(), DateTime::Kind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 19, 22, 30, 0));
    EXPECT_EQ(DateTime::Now().GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 19));

    // Moves local time from 22:30 to exactly 00:00, which already counts as the new day.
    _clock->Advance(TimeSpan(1, 30, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 12, 20));

    // The clock is set by its local reading; UTC follows as 23:59:59 plus 5 hours, in the next
    // year.
    _clock->SetLocalNow(DateTime(2026, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2027, 1, 1, 4, 59, 59));
}

TEST_F(ClockFixture, LocalAndUniversalConversion)
{
    const DateTime utc(2026, 12, 20, 3, 0, 0, DateTime::Kind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2026, 12, 19, 22, 0, 0));
    EXPECT_EQ(local.GetKind(), DateTime::Kind::Local);
    // A value that is already local must come back unchanged, or converting twice would shift it
    // twice.
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    // Unspecified reads as local when going to UTC.
    EXPECT_EQ(DateTime(2026, 12, 19, 22, 0, 0).ToUniversalTime(), utc);
}

TEST_F(ClockFixture, ConversionUsesTheOffsetInForceAtTheInstant)
{
    // 15:00 local at UTC-5; from 2026-12-20 02:00 UTC on (21:00 local, which becomes 22:00), UTC-4.
    _clock->SetUtcNow(DateTime(2026, 12, 19, 20, 0, 0, DateTime::Kind::Utc));
    _clock->ScheduleUtcOffset(DateTime(2026, 12, 20, 2, 0, 0, DateTime::Kind::Utc), TimeSpan(-4, 0, 0));
    // Scheduling leaves the present offset alone: the clock stands six hours before the change.
    EXPECT_EQ(_clock->UtcOffset(), TimeSpan(-5, 0, 0));
    const auto local = [](int day, int h, int m, int s) { return DateTime(2026, 12, day, h, m, s, DateTime::Kind::Local); };
    // The end of the local day, after the change.
    EXPECT_EQ(local(19, 23, 59, 59).ToUniversalTime(), DateTime(2026, 12, 20, 3, 59, 59));
    // The clock itself still runs at UTC-5, which would give 22:00. The converted instant lies
    // after the change, so UTC-4 applies and gives 23:00.
    EXPECT_EQ(DateTime(2026, 12, 20, 3, 0, 0, DateTime::Kind::Utc).ToLocalTime(), DateTime(2026, 12, 19, 23, 0, 0));
    // Before the change the old offset holds; the skipped hour lands past it.
    EXPECT_EQ(local(19, 20, 30, 0).ToUniversalTime(), DateTime(2026, 12, 20, 1, 30, 0));
    // 21:30 is inside the hour that the local clock skips. The old offset turns it into 02:30 UTC,
    // which reads as 22:30 local.
    EXPECT_EQ(local(19, 21, 30, 0).ToUniversalTime(), DateTime(2026, 12, 20, 2, 30, 0));
    // Lands exactly on 02:00 UTC, and the new offset already holds at that instant.
    _clock->Advance(TimeSpan(6, 0, 0));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 12, 19, 22, 0, 0));
}

TEST(Clock, SetNullRestoresASystemClock)
{
    auto manual = std::make_shared<engine::ManualClock>();
    auto previous = engine::Clock::Set(manual);
    EXPECT_EQ(&engine::Clock::Current(), manual.get());
    engine::Clock::Set(nullptr);
    // The local shared pointer still holds the manual clock, so its address cannot have been
    // reused and the comparison means something.
    EXPECT_NE(&engine::Clock::Current(), manual.get());
    // The system clock reads a plausible present.
    EXPECT_GE(engine::Clock::Current().UtcNow().Year(), 2024);
    // This test does not use the fixture, so it must put the earlier clock back itself.
    engine::Clock::Set(previous);
}
