#pragma once

#include "game/data/Communication.h"
#include "game/data/CacheFiles.h"
#include "game/shell/ErrorController.h"
#include "game/data/IComponentSettings.h"
#include "game/shell/UtilFunctions.h"

#include "framework/core/Qor.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"

#include "engine/core/Runtime.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/Network.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gameclient::testing
{

using GameClient = Utils::Communication;
using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeGameEndpoints;
using qor::testsupport::RecordedRequest;
using qor::testsupport::Reply;
using Role = qor::Utils::AppServicesHosts::Role;

// What one server call delivered.
struct CallResult
{
    bool finished = false;
    std::optional<std::string> success;
    std::optional<std::string> error;
};

// A fresh framework (Dev, dummy credentials, private data folder, manual clock at 2024-03-15 12:00)
// with its real services wired into the hub, the fake app-services server with the game's section,
// and fresh statics of the game client and the shell classes it uses.
class ClientFixture : public ::testing::Test
{
protected:
    qor::testsupport::FrameworkTestScope scope;
    FakeAppServices fake;

    void SetUp() override
    {
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        ResetGame();
        game::testsupport::UseDevEnvironments();
    }

    void TearDown() override { ResetGame(); }

    static void ResetGame()
    {
        game::testsupport::ResetGameStatics();
    }

    static void UseGameEnvironment(IComponentSettings::Environment env) { game::testsupport::UseGameEnvironment(env); }

    std::string Host(Role role, qor::Qor::Environment env = qor::Qor::Environment::Dev) const
    {
        return fake.Hosts().HostName(role, env);
    }
    std::string Url(Role role, std::string_view path,
                    qor::Qor::Environment env = qor::Qor::Environment::Dev) const
    {
        return "https://" + Host(role, env) + std::string(path);
    }
    // A host the maker does not own, served by the same loopback server.
    std::string Foreign(std::string_view path) { return fake.Server().Url(path); }
    std::string DataFile(const std::string& relative) const
    {
        return scope.DataFolder().Path() + "/" + relative;
    }

    // Runs a task on the runtime until it ends.
    static bool Run(engine::Task<void> task, int maxFrames = 1000)
    {
        engine::TaskHandle handle = engine::Runtime::Current().StartTask(std::move(task));
        bool done = qor::testsupport::RunFramesUntil([&] { return !handle.IsRunning(); }, maxFrames);
        // A task that did not end must not call back into a caller's frame that is gone.
        if (!done)
            handle.Stop();
        return done;
    }

    static CallResult Call(std::string method, std::string url, std::string payload = {},
                           bool withError = true)
    {
        CallResult result;
        GameClient::ResponseCallback onSuccess = [&result](const std::string& text)
        { result.success = text; };
        GameClient::ResponseCallback onError;
        if (withError)
            onError = [&result](const std::string& text) { result.error = text; };
        result.finished = Run(GameClient::MakeServerCall(
            std::move(method), std::move(url), std::move(payload), std::move(onSuccess), std::move(onError)));
        return result;
    }

    // The names of the recorded headers this client may set, in arrival order.
    static std::vector<std::string> ClientHeaderNames(const RecordedRequest& request)
    {
        static const std::vector<std::string> kNames{
            "Content-Type", "X-Forwarded-For",       "Platform",      "Authentication", "App-Id",
            "App-Platform", "Qor-Framework-Version", "user_agent_id", "device_type"};
        std::vector<std::string> names;
        for (const auto& header : request.headers)
        {
            for (const std::string& name : kNames)
            {
                if (engine::HttpHeaders::NamesEqual(header.name, name))
                    names.push_back(name);
            }
        }
        return names;
    }

    static bool HasAccessHeaders(const RecordedRequest& request)
    {
        return request.HasHeader("Authentication") || request.HasHeader("App-Id") ||
               request.HasHeader("App-Platform");
    }
};

} // namespace gameclient::testing
