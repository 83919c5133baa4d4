#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The promo service's section of the fake app-services table, answered only on the promo host of
// an environment (the "Host" header is checked; any other host gets 404):
// - GET "/api/1.0/app/promo-details"   {"errorCode": N, "promodata": {"mediaSource", "campaignCode"}}
// Failures go through the fake's own Fail (server error, malformed body, refused connections).
class FakePromoEndpoints
{
public:
    static constexpr const char* kPromoDetailsPath = "/api/1.0/app/promo-details";

    explicit FakePromoEndpoints(FakeAppServices& fake);
    FakePromoEndpoints(const FakePromoEndpoints&) = delete;
    FakePromoEndpoints& operator=(const FakePromoEndpoints&) = delete;

    // What the details answer holds (default: errorCode 0, "email" and "spring-sale").
    void SetPromoDetails(std::int32_t errorCode, std::string mediaSource, std::string campaignCode);

private:
    mutable std::mutex _mutex;
    std::int32_t _errorCode = 0;
    std::string _mediaSource = "email";
    std::string _campaignCode = "spring-sale";
};

} // namespace qor::testsupport
