#pragma once

// The navigation bar and the account flow against the fake app-services server: the framework host,
// helpers to put a user in place and to let the host's queue run dry, and views of what reached the
// server and what the analytics facade holds.

#include "tests/framework/core/HubFixture.h"
#include "tests/support/framework/FakeNavigationEndpoints.h"

#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/records/QorUser.h"

#include "engine/net/HttpClient.h"

#include <string>
#include <vector>

class NavigationFixture : public HubFixture
{
protected:
    using Calls = std::vector<std::string>;
    using Store = qor::Utils::QorDataManager;
    using Comm = qor::Utils::Communication;

    void SetUp() override
    {
        HubFixture::SetUp();
        qor::Controller::GetInstance();
    }

    qor::testsupport::FakeNavigationEndpoints& Navigation() { return fake.Navigation(); }
    // The configuration's path for the client id of the current environment.
    std::string ConfigPath() const
    {
        return qor::testsupport::FakeNavigationEndpoints::ConfigPath(
            settings->GetAppServicesAccessByName(qor::Qor::Env)->clientId);
    }

    // A signed-in user of that level with a token the client holds (no token call needed).
    static std::shared_ptr<qor::Objects::QorUser> SignIn(qor::Qor::UserRegLevels level, const std::string& gmt = "g-1")
    {
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        user->Gmt = gmt;
        user->Emh = "e-1";
        qor::QorUserService::User = user;
        qor::Objects::AppServicesAuth auth;
        auth.token = "held-token";
        auth.expires_at = "12/31/2099 11:59:59 PM";
        Comm::SetAuthTokenData(auth);
        qor::Qor::IsConnected = true;
        return user;
    }

    // Frames until the host's queue is empty and no request has been out for a while.
    static bool Settle(int maxFrames = 3000)
    {
        int quiet = 0;
        return qor::testsupport::RunFramesUntil(
            [&quiet]
            {
                const bool idle = qor::Controller::QueuedCount() == 0 && engine::HttpClient::Shared().PendingCount() == 0;
                quiet = idle ? quiet + 1 : 0;
                return quiet >= 12;
            },
            maxFrames, std::chrono::milliseconds(2));
    }

    // "METHOD path" of every request so far, in arrival order (device look-ups left out).
    Calls Requests() const
    {
        Calls out;
        for (const auto& request : fake.Requests())
            if (request.path != "/v1/device")
                out.push_back(request.method + " " + request.path);
        return out;
    }

    // The names of the events waiting for the analytics facade's start.
    static Calls QueuedEvents()
    {
        Calls out;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            out.push_back(call.EventName);
        return out;
    }
};
