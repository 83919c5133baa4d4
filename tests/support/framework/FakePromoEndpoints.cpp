/*
 * Serves the promo details from three stored values through one GET route. The handler first
 * matches the request's host against the caller's environment table, then builds the JSON afresh,
 * so a SetPromoDetails call shows in the next answer.
 */
#include "tests/support/framework/FakePromoEndpoints.h"
#include "tests/support/framework/FakeAppServices.h"

#include "engine/json/Value.h"

#include <algorithm>
#include <cctype>

namespace qor::testsupport
{

FakePromoEndpoints::FakePromoEndpoints(FakeAppServices& fake)
{
    fake.Route("GET", kPromoDetailsPath, [this, &fake](const RecordedRequest& request) {
        std::string host = request.Header("Host");
        // Drops the port, so "HOST:8080" becomes "HOST" and then "host" below; without a colon,
        // find gives npos and substr keeps everything.
        host = host.substr(0, host.find(':'));
        std::transform(host.begin(), host.end(), host.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!fake.Hosts().IsHostOf(Utils::AppServicesHosts::Role::Promo, host))
            return Reply::Text(404, "not the promo host");
        // Held until the body is dumped, so the three values come from the same SetPromoDetails
        // call.
        std::lock_guard lock(_mutex);
        engine::json::Value promo = engine::json::Value::EmptyObject();
        promo.Set("mediaSource", _mediaSource);
        promo.Set("campaignCode", _campaignCode);
        engine::json::Value answer = engine::json::Value::EmptyObject();
        answer.Set("errorCode", _errorCode);
        answer.Set("promodata", promo);
        return Reply::Json(200, answer.Dump());
    });
}

void FakePromoEndpoints::SetPromoDetails(std::int32_t errorCode, std::string mediaSource, std::string campaignCode)
{
    std::lock_guard lock(_mutex);
    _errorCode = errorCode;
    _mediaSource = std::move(mediaSource);
    _campaignCode = std::move(campaignCode);
}

} // namespace qor::testsupport
