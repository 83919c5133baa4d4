/*
 * Checks how TimeSpan splits into components, saturates at its limits and formats itself as text.
 * Components such as Hours are remainders within the next larger unit, while the Total values
 * express the whole span in one unit. Arithmetic and the From functions clamp out-of-range
 * results.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::TimeSpan;

TEST(TimeSpan, ComponentsTruncateTowardZero)
{
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    // 25.5 hours is 1 day, 1 hour and 30 minutes; once negated, each of the three components
    // carries the sign.
    const TimeSpan negative = -TimeSpan::FromHours(25.5);
    EXPECT_EQ(negative.Days(), -1);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalHours(), -25.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1).TotalMilliseconds(), 1.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromDays(0.5).TotalSeconds(), 43200.0);
}

TEST(TimeSpan, ArithmeticSaturates)
{
    EXPECT_EQ(TimeSpan::FromSeconds(1) + TimeSpan::FromSeconds(2), TimeSpan::FromSeconds(3));
    EXPECT_EQ(TimeSpan::FromSeconds(1) - TimeSpan::FromSeconds(2), TimeSpan::FromSeconds(-1));
    EXPECT_EQ(TimeSpan::FromSeconds(3) * 0.5, TimeSpan::FromMilliseconds(1500));
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(1) / TimeSpan::FromSeconds(15), 4.0);
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::FromTicks(1), TimeSpan::MinValue());
    // In two's complement the lowest value has no positive counterpart, so its magnitude has to
    // clamp.
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    // NaN fails every ordered comparison, so a range clamp alone would not catch it.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
    EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
}

TEST(TimeSpan, Text)
{
    EXPECT_EQ(TimeSpan(0, 5, 3).ToString(), "00:05:03");
    EXPECT_EQ(TimeSpan(2, 3, 4, 5, 6).ToString(), "2.03:04:05.0060000");
    EXPECT_EQ((-TimeSpan(0, 1, 0)).ToString(), "-00:01:00");
    // Minutes within the hour and whole seconds; the fraction is dropped, not rounded.
    EXPECT_EQ(TimeSpan::FromSeconds(59.9).ToString("mm\\:ss"), "00:59");
    EXPECT_EQ(TimeSpan::FromSeconds(75).ToString("mm\\:ss"), "01:15");
    // 3675 s is 1 h 1 min 15 s. The format has no hour field, so the text equals that of 75 s.
    EXPECT_EQ(TimeSpan::FromSeconds(3675).ToString("mm\\:ss"), "01:15");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 560).ToString("d'd 'hh:mm:ss.fff"), "1d 02:03:04.560");
    // Capital F drops trailing zeros, where fff above keeps the 0 of 560.
    EXPECT_EQ(TimeSpan(0, 0, 0, 4, 500).ToString("s.FFF"), "4.5");
}
