#pragma once

// Do-not-sell consent against the fake server's consent platform: the consent component on its own
// object, settings that name the fake's consent host, a stored and a current user, the page opened
// in the web-view stand-in.

#include "tests/framework/navigation/NavigationBarFixture.h"
#include "tests/support/framework/FakeConsentEndpoints.h"

#include "framework/consent/ConsentManagement.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalWebViews.h"

#include <memory>
#include <string>

class ConsentFixture : public NavigationBarFixture
{
protected:
    using Consent = qor::testsupport::FakeConsentEndpoints;
    static constexpr const char* kPropId = "prop-7";

    void SetUp() override
    {
        NavigationBarFixture::SetUp();
        settings->consentHost = Consent::kConsentHost;
        settings->propId = kPropId;
        settings->propName = "Vorbalina App";
        consent = MakeService<qor::ConsentManagement>("Consent");
    }

    // A stored and current user: a guest without account id, or a registered one.
    std::shared_ptr<qor::Objects::QorUser> User(qor::Qor::UserRegLevels level, bool doNotSell,
                                                const std::string& gmt, const std::string& uuid)
    {
        Store::Ud.Gmt = gmt;
        Store::Ud.Emh = "secret-emh";
        Store::Ud.Ccpauuid = uuid;
        Store::Ud.DoNotSell = doNotSell;
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        user->Gmt = gmt;
        user->DoNotSell = doNotSell;
        qor::QorUserService::User = user;
        return user;
    }

    // Runs one consent check to its end.
    void Check()
    {
        consent->CheckConsent();
        ASSERT_TRUE(Settle());
    }

    std::vector<qor::testsupport::RecordedRequest> StatusCalls() const
    {
        return fake.RequestsTo("GET", Consent::StatusPath(kPropId));
    }
    std::vector<qor::testsupport::RecordedRequest> RejectCalls() const
    {
        return fake.RequestsTo("POST", Consent::RejectAllPath(kPropId));
    }

    // The remote configuration with this do-not-sell page.
    static void ConfigWithPage(const std::string& url)
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace().DoNotSellUrl = url;
        qor::Uninav::ConfigResponse = config;
    }

    static engine::sdk::LocalWebViews& Views() { return engine::sdk::LocalWebViews::Instance(); }
    static engine::sdk::LocalAdMediation& Mediation() { return engine::sdk::LocalAdMediation::Instance(); }

    qor::ConsentManagement* consent = nullptr;
};
