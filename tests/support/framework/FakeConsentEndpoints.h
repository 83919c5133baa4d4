#pragma once

#include "tests/support/engine/TestServer.h"

#include <mutex>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The outside consent platform's section of the fake server, answered only under its own host name
// (kConsentHost, which the fake's certificate names; another host gets 404):
//
// - GET  "/ccpa/ccpa/consent/<property id>/consent-status"   {"userConsent": {...}} with the settable
//                                                             uuid, rejectedAll and consentedAll
// - POST "/ccpa/ccpa/consent/<property id>/reject-all"       {}
//
// Any one path segment serves as property id. Handlers run on the server's thread; the answers are
// guarded by their own mutex.
class FakeConsentEndpoints
{
public:
    static constexpr const char* kConsentHost = "consent.privacy-choices.test";
    static constexpr const char* kPrefix = "/ccpa/ccpa/consent/";

    explicit FakeConsentEndpoints(FakeAppServices& fake);
    FakeConsentEndpoints(const FakeConsentEndpoints&) = delete;
    FakeConsentEndpoints& operator=(const FakeConsentEndpoints&) = delete;

    // The paths of a property id.
    static std::string StatusPath(const std::string& propId) { return kPrefix + propId + "/consent-status"; }
    static std::string RejectAllPath(const std::string& propId) { return kPrefix + propId + "/reject-all"; }

    // What the status call answers (default: uuid "fake-ccpa-uuid", nothing rejected or consented).
    void SetStatus(std::string uuid, bool rejectedAll, bool consentedAll = false);
    // The whole body of the status call instead (for answers that do not parse).
    void SetStatusBody(std::string body);

private:
    mutable std::mutex _mutex;
    std::string _body;
};

} // namespace qor::testsupport
