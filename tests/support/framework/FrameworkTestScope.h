#pragma once

#include "framework/core/Qor.h"

#include "engine/io/TempFolder.h"
#include "engine/time/ManualClock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace qor::testsupport
{

// A fresh framework for one test: the engine runtime, every static of the framework (hub, host,
// settings, store, HTTP client, user service, analytics facade, navigation bar, account flow, ad and
// attribution managers, daily prize, promo manager, redemption centre, level-up wheel and chest), the
// SDK stand-ins, the screen size and the network reachability reset, a private persistent data
// folder, a manual clock, dummy settings (client id "test-client-<env>", secret "test-secret-<env>"
// per environment) and a dummy local-file key. Everything is put back when the scope dies. Declare it
// first in a fixture so that it outlives whatever uses it.
class FrameworkTestScope
{
public:
    FrameworkTestScope();
    ~FrameworkTestScope();
    FrameworkTestScope(const FrameworkTestScope&) = delete;
    FrameworkTestScope& operator=(const FrameworkTestScope&) = delete;

    engine::ManualClock& Clock() { return *_clock; }
    const engine::TempFolder& DataFolder() const { return _folder; }
    static std::string ClientId(Qor::Environment env);
    static std::string ClientSecret(Qor::Environment env);

    // Settings without any credentials entry for `env`.
    static void RemoveCredentials(Qor::Environment env);

private:
    static void ResetAll();

    engine::TempFolder _folder;
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IClock> _previousClock;
};

// Steps the engine's frame loop (which polls the shared HTTP client) until `done` holds, with a short
// real sleep between frames because the loopback server is a real thread. Returns whether it held.
bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 1000,
                    std::chrono::milliseconds step = std::chrono::milliseconds(5));
// Steps a fixed number of frames whatever happens (to show that something does NOT happen).
void RunFrames(int frames, std::chrono::milliseconds step = std::chrono::milliseconds(5));

} // namespace qor::testsupport
