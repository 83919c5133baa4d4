#pragma once

#include "engine/time/Clock.h"

namespace engine
{

// The operating system's clock and time zone. This is the only code in the system that reads the
// wall clock; everything else goes through Clock::Current().
class SystemClock final : public IClock
{
public:
    DateTime UtcNow() const override;
    DateTime Now() const override;
    TimeSpan UtcOffset() const override;
    TimeSpan UtcOffsetAt(DateTime utc) const override;
};

} // namespace engine
