#pragma once

// A fresh framework (FrameworkTestScope) with the fake app-services server, en-US as the device
// culture, the host object created and every log line captured.

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/QorUser.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/sdk/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qor::testing
{

class UserFixture : public ::testing::Test
{
protected:
    testsupport::FrameworkTestScope scope;
    testsupport::FakeAppServices fake;
    engine::LogCapture log;

    void SetUp() override
    {
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        Controller::GetInstance();
    }

    static engine::sdk::LocalProductAnalytics& Product() { return engine::sdk::LocalProductAnalytics::Instance(); }

    // Runs a task on the runtime until it ends (with real pauses: the fake server is a thread).
    static bool Run(engine::Task<void> task)
    {
        engine::TaskHandle handle = engine::Runtime::Current().StartTask(std::move(task));
        const bool done = testsupport::RunFramesUntil([&] { return !handle.IsRunning(); });
        if (!done)
            handle.Stop();
        return done;
    }

    // Lets the host's queue run what is waiting.
    static void DrainQueue()
    {
        testsupport::RunFramesUntil([] { return Controller::QueuedCount() == 0; }, 100, std::chrono::milliseconds(0));
        testsupport::RunFrames(2, std::chrono::milliseconds(0));
    }

    // The facade started, as after a user load with a valid token.
    static void StartTracker()
    {
        Qor::IsConnected = true;
        engine::Runtime::Current().StartTask(Tracker::Init());
    }

    static Qor::UserPtr MakeUser(const Responses::LocalUserData& data)
    {
        auto user = std::make_shared<Objects::QorUser>(data);
        QorUserService::User = user;
        return user;
    }

    // The readable value of a property, or "<missing>".
    static std::string Text(const engine::sdk::Properties& properties, std::string_view key)
    {
        const auto* value = engine::sdk::FindValue(properties, key);
        return value ? engine::sdk::ValueText(*value) : std::string("<missing>");
    }

    static std::vector<std::string> Keys(const engine::sdk::Properties& properties)
    {
        std::vector<std::string> keys;
        for (const auto& property : properties)
            keys.push_back(property.key);
        return keys;
    }

    // No captured line carries an access token, a refresh ticket or a client secret.
    void ExpectNoSecretsLogged() const
    {
        for (const auto& line : log.Lines())
            for (const char* secret : {testsupport::FakeAppServices::kTokenPrefix,
                                       testsupport::FakeAppServices::kTicketPrefix, "test-secret-", "ticket-to-check"})
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
};

} // namespace qor::testing
