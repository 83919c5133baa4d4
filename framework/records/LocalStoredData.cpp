/*
 * Keeps a daily count by storing the day beside the number. A count of 3 from yesterday reads as 0
 * without being changed; the next Count() stamps today and sets it to 1.
 */
#include "framework/records/LocalStoredData.h"

#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"

namespace qor::Responses
{

GrandPrizeFixedAd::GrandPrizeFixedAd() : date(TodayText()) {}

std::string GrandPrizeFixedAd::TodayText()
{
    return engine::Culture::Invariant().Format(engine::DateTime::Today(), "G");
}

bool GrandPrizeFixedAd::IsDateToday() const
{
    if (date.empty())
        return false;
    // Uses the culture that TodayText() writes with, so the device language does not matter.
    // Unreadable text counts as another day.
    const auto parsed = engine::Culture::Invariant().TryParseDateTime(date);
    // Compare calendar days only: Date() drops the time, and comparisons ignore the Kind.
    return parsed && parsed->Date() == engine::DateTime::Today();
}

int GrandPrizeFixedAd::GetCount() const
{
    return IsDateToday() ? count : 0;
}

void GrandPrizeFixedAd::Count()
{
    if (IsDateToday())
        ++count;
    else
    {
        date = TodayText();
        count = 1;
    }
}

LocalStoredData::LocalStoredData()
    : guestCreateDate(engine::Culture::Current().ToShortDateString(engine::DateTime::Today()))
{
}

} // namespace qor::Responses
