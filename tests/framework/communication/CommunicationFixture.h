#pragma once

#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace qor::testing
{

using Utils::Communication;
using testsupport::FakeAppServices;

// What one server call delivered.
struct CallResult
{
    bool finished = false;
    std::optional<std::string> success;
    std::optional<std::string> error;
};

// A fresh framework and the fake app-services server, with ConnectionFail recorded.
class CommunicationFixture : public ::testing::Test
{
protected:
    testsupport::FrameworkTestScope scope;
    FakeAppServices fake;
    std::vector<std::tuple<std::string, std::string, bool>> connectionFails;

    void SetUp() override
    {
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        Qor::ConnectionFail += [this](const std::string& message, const std::string& body, bool geoBlocked) {
            connectionFails.emplace_back(message, body, geoBlocked);
        };
    }

    static std::string Api(std::string_view path) { return Communication::AppServicesUrl(path); }
    static std::string Assets(std::string_view path)
    {
        return Communication::HostUrl(Utils::AppServicesHosts::Role::Assets, path);
    }

    // Runs a task on the runtime until it ends.
    static bool Run(engine::Task<void> task)
    {
        engine::TaskHandle handle = engine::Runtime::Current().StartTask(std::move(task));
        bool done = testsupport::RunFramesUntil([&] { return !handle.IsRunning(); });
        // A task that did not end must not call back into a caller's frame that is gone.
        if (!done)
            handle.Stop();
        return done;
    }

    // One MakeServerCall; `withError` gives it an error callback.
    CallResult Call(std::string method, std::string url, std::string json = {}, bool access = false,
                    bool device = false, bool withError = true, Communication::TextPairs headers = {})
    {
        CallResult result;
        Communication::ResponseCallback onSuccess = [&result](const std::string& text) { result.success = text; };
        Communication::ResponseCallback onError;
        if (withError)
            onError = [&result](const std::string& text) { result.error = text; };
        result.finished = Run(Communication::MakeServerCall(std::move(method), std::move(url), std::move(json), access,
                                                            device, std::move(onSuccess), std::move(onError),
                                                            std::move(headers)));
        return result;
    }

    // Names of the recorded headers, in arrival order, limited to those the framework sets.
    static std::vector<std::string> FrameworkHeaderNames(const testsupport::RecordedRequest& request)
    {
        static const std::vector<std::string> kOurs{"Content-Type", "X-Forwarded-For", "Qor-Framework-Version",
                                                    "Platform",     "App-Id",          "App-Platform",
                                                    "Authentication", "user_agent_id", "device_type"};
        std::vector<std::string> names;
        for (const auto& header : request.headers)
        {
            for (const std::string& ours : kOurs)
            {
                if (engine::HttpHeaders::NamesEqual(header.name, ours))
                    names.push_back(ours);
            }
        }
        return names;
    }
};

} // namespace qor::testing
