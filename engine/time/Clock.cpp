/*
 * Keeps the process-wide clock in one shared slot, filled with a SystemClock on first use.
 */
#include "engine/time/Clock.h"

#include "engine/time/SystemClock.h"

namespace engine
{

namespace
{

std::shared_ptr<IClock>& Slot()
{
    static std::shared_ptr<IClock> current = std::make_shared<SystemClock>();
    return current;
}

} // namespace

// The reference does not keep the clock alive once Set replaces it.
IClock& Clock::Current() { return *Slot(); }

std::shared_ptr<IClock> Clock::Set(std::shared_ptr<IClock> clock)
{
    if (!clock)
        clock = std::make_shared<SystemClock>();
    std::shared_ptr<IClock> previous = std::move(Slot());
    Slot() = std::move(clock);
    return previous;
}

} // namespace engine
