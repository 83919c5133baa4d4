#pragma once

#include <functional>

namespace engine
{

// The one door from other threads into the main thread: work posted here runs on the main thread
// at the start of the next frame (Runtime::Step drains it). Post is thread-safe; Drain is not.
class MainThread
{
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far, in order; returns how many items ran.
    static int Drain();
    static bool HasPending();
};

} // namespace engine
