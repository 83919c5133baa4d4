#pragma once

#include <mutex>
#include <string>

namespace qor::testsupport
{

class FakeAppServices;

// The treasure chest's section of the fake app-services table, with settable answers:
//
// - GET   "/v1/chest/status"   by default a daily chest waiting ("closed", visit 3)
// - PATCH "/v1/chest/open"     by default the opened chest with 1,250 tokens and 5 entries
//
// Made by the tests that need it; it replaces the navigation section's status route. Handlers run on
// the server's thread; the answers are guarded by their own mutex.
class FakeChestEndpoints
{
public:
    static constexpr const char* kStatusPath = "/v1/chest/status";
    static constexpr const char* kOpenPath = "/v1/chest/open";

    explicit FakeChestEndpoints(FakeAppServices& fake);
    FakeChestEndpoints(const FakeChestEndpoints&) = delete;
    FakeChestEndpoints& operator=(const FakeChestEndpoints&) = delete;

    // Any text (tests send unreadable ones, too).
    void SetStatus(std::string body, int status = 200);
    void SetOpen(std::string body, int status = 200);

    static std::string Status(const std::string& status, const std::string& type, int visit = 3);
    // An "open" answer whose loot is `lootJson` (a JSON list).
    static std::string Opened(const std::string& lootJson);
    static std::string DefaultLoot();

private:
    mutable std::mutex _mutex;
    std::string _statusBody;
    int _statusCode = 200;
    std::string _openBody;
    int _openCode = 200;
};

} // namespace qor::testsupport
