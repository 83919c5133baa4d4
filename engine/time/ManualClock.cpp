#include "engine/time/ManualClock.h"

namespace engine
{

ManualClock::ManualClock(DateTime utcNow, TimeSpan utcOffset)
    : _utcNow(utcNow.WithKind(DateTime::Kind::Utc)), _utcOffset(utcOffset)
{
}

} // namespace engine
