/*
 * Answers two chest routes of a fake server with stored text, so a test decides what the client
 * under test receives. The constructor registers handlers that read the stored body and status
 * code at request time, and the setters swap both under the same mutex, so a change takes effect
 * from the next request. The static builders make well-formed bodies to hand to the setters.
 */
#include "tests/support/framework/FakeChestEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

namespace qor::testsupport
{

using engine::testsupport::Reply;

FakeChestEndpoints::FakeChestEndpoints(FakeAppServices& fake)
    : _statusBody(Status("closed", "daily")), _openBody(Opened(DefaultLoot()))
{
    // Both handlers capture `this`, so this object has to outlive the last request the fake may
    // pass to them.
    fake.Route("GET", kStatusPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   return Reply::Json(_statusCode, _statusBody);
               });
    fake.Route("PATCH", kOpenPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   return Reply::Json(_openCode, _openBody);
               });
}

void FakeChestEndpoints::SetStatus(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _statusBody = std::move(body);
    _statusCode = status;
}

void FakeChestEndpoints::SetOpen(std::string body, int status)
{
    std::lock_guard lock(_mutex);
    _openBody = std::move(body);
    _openCode = status;
}

std::string FakeChestEndpoints::Status(const std::string& status, const std::string& type, int visit)
{
    return "{\"status\":\"" + status + "\",\"type\":\"" + type + "\",\"visit\":" + std::to_string(visit) + "}";
}

std::string FakeChestEndpoints::Opened(const std::string& lootJson)
{
    return "{\"status\":\"open\",\"type\":\"daily\",\"visit\":3,\"loot\":" + lootJson + "}";
}

std::string FakeChestEndpoints::DefaultLoot()
{
    return R"([{"type":"tokens","value":"1250","earned":true},{"type":"entries","value":"5","earned":true}])";
}

} // namespace qor::testsupport
