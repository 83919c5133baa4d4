#pragma once

#include "engine/net/HttpClient.h"

#include <chrono>
#include <functional>

namespace engine::testsupport
{

// Polls the client until `done` holds, at most `maxIterations` times with a short sleep between polls.
// The sleep is real because the loopback server is a real thread; nothing else in the tests sleeps.
// Returns whether `done` held in the end.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done, int maxIterations = 500,
               std::chrono::milliseconds step = std::chrono::milliseconds(10));

// Polls for a fixed number of rounds whatever happens (to show that something does NOT happen).
void PumpFor(HttpClient& client, int iterations, std::chrono::milliseconds step = std::chrono::milliseconds(10));

} // namespace engine::testsupport
