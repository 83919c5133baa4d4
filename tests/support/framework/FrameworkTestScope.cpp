/*
 * Swaps process-wide state for test values and resets it again at the end. The constructor resets
 * first, then installs the data folder, clock, settings and key, since a later reset could undo
 * them. The two frame helpers drive the current runtime, so they belong inside a living scope.
 */
#include "tests/support/framework/FrameworkTestScope.h"

#include "framework/core/LocalFileKey.h"
#include "framework/core/QorSettings.h"

#include "engine/core/Enum.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/net/HttpClient.h"

#include <thread>

namespace qor::testsupport
{

std::string FrameworkTestScope::ClientId(Qor::Environment env)
{
    return "test-client-" + std::string(engine::EnumName(env));
}

std::string FrameworkTestScope::ClientSecret(Qor::Environment env)
{
    return "test-secret-" + std::string(engine::EnumName(env));
}

// Changes the settings instance in place, so call it after the scope is built. Removing Dev turns
// its entry into a second Prod one, which still carries Dev's id and secret.
void FrameworkTestScope::RemoveCredentials(Qor::Environment env)
{
    auto& entries = QorSettings::Instance().appServicesEnvironments;
    for (auto& entry : entries)
    {
        // Four entries stay (the settings insist on four); the environment's own is renamed away.
        if (entry.name == env)
            entry.name = env == Qor::Environment::Dev ? Qor::Environment::Prod : Qor::Environment::Dev;
    }
}

void FrameworkTestScope::ResetAll()
{
    engine::HttpClient::Shared().CancelAll();
    engine::Runtime::Reset();
    engine::StaticState::ResetAll();
}

FrameworkTestScope::FrameworkTestScope()
    : _clock(std::make_shared<engine::ManualClock>(engine::DateTime(2024, 3, 15, 12, 0, 0, engine::DateTime::Kind::Utc)))
{
    ResetAll();
    _folder.UseAsPersistentDataPath();
    _previousClock = engine::Clock::Set(_clock);

    auto settings = std::make_shared<QorSettings>();
    settings->appServicesEnvironments.clear();
    for (Qor::Environment env : engine::EnumValues<Qor::Environment>())
        settings->appServicesEnvironments.push_back({env, ClientId(env), ClientSecret(env)});
    QorSettings::SetInstance(settings);
    // 15 letters and digits, like the build's key; made up for tests.
    Utils::LocalFileKey::SetOverride("TestKey0123456Z");
}

FrameworkTestScope::~FrameworkTestScope()
{
    // Runs before the members are destroyed, so the temporary folder and the manual clock still
    // exist during the reset.
    ResetAll();
    engine::Clock::Set(_previousClock);
}

// Tests `done` before each step, so a condition that already holds costs no frame, and once more
// after the last step. With the defaults, giving up takes 1000 frames: 16 simulated seconds and at
// least 5 real ones.
bool RunFramesUntil(const std::function<bool()>& done, int maxFrames, std::chrono::milliseconds step)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (done())
            return true;
        engine::Runtime::Current().Step(0.016f);
        std::this_thread::sleep_for(step);
    }
    return done();
}

void RunFrames(int frames, std::chrono::milliseconds step)
{
    for (int i = 0; i < frames; ++i)
    {
        engine::Runtime::Current().Step(0.016f);
        std::this_thread::sleep_for(step);
    }
}

} // namespace qor::testsupport
