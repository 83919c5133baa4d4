/*
 * Drives an HttpClient by calling Poll on the test's own thread with real sleeps between calls.
 */
#include "tests/support/engine/Pump.h"

#include <thread>

namespace engine::testsupport
{

bool PumpUntil(HttpClient& client, const std::function<bool()>& done, int maxIterations,
               std::chrono::milliseconds step)
{
    for (int i = 0; i < maxIterations; ++i)
    {
        client.Poll();
        if (done())
        {
            return true;
        }
        std::this_thread::sleep_for(step);
    }
    // One last poll catches what arrived during the final sleep; with maxIterations 0 it is the
    // sole poll.
    client.Poll();
    return done();
}

void PumpFor(HttpClient& client, int iterations, std::chrono::milliseconds step)
{
    for (int i = 0; i < iterations; ++i)
    {
        client.Poll();
        std::this_thread::sleep_for(step);
    }
}

} // namespace engine::testsupport
