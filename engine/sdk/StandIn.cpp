#include "engine/sdk/StandIn.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine::sdk
{

StandIn::StandIn(std::string serviceName)
    : _serviceName(std::move(serviceName)), _life(std::make_shared<int>(0))
{
}

void StandIn::Record(std::string name, std::vector<std::string> args)
{
    _calls.Record(std::move(name), std::move(args));
    if (_logCalls)
        Log::Info("[" + _serviceName + "] " + _calls.Calls().back().Text());
}

void StandIn::RecordQuiet(std::string name, std::vector<std::string> args)
{
    _calls.Record(std::move(name), std::move(args));
}

void StandIn::RecordShown(std::string name, std::vector<std::string> args, std::vector<std::string> shown)
{
    // The log line comes first because name is still needed for it; the record below moves name
    // away.
    if (_logCalls)
        Log::Info("[" + _serviceName + "] " + SdkCall{name, std::move(shown)}.Text());
    _calls.Record(std::move(name), std::move(args));
}

std::string StandIn::SiteOfUrl(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return std::to_string(url.size()) + " characters";
    const std::size_t siteEnd = url.find_first_of("/?#&;", scheme + 3);
    if (siteEnd == std::string_view::npos)
        return std::string(url);
    return std::string(url.substr(0, siteEnd)) + "/...";
}

void StandIn::Defer(std::function<void()> work)
{
    PostGuarded(_life, std::move(work));
}

void StandIn::PostGuarded(std::weak_ptr<void> token, std::function<void()> work)
{
    MainThread::Post(
        [token = std::move(token), work = std::move(work)]
        {
            if (token.expired())
                return;
            work();
        });
}

void StandIn::RestoreStandIn()
{
    _calls.Clear();
    _autoComplete = false;
    _logCalls = true;
    // This drops the only strong reference to the old token, so work already queued finds it
    // expired, while later Defer calls use the new one.
    _life = std::make_shared<int>(0);
}

} // namespace engine::sdk
