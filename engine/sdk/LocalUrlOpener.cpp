#include "engine/sdk/LocalUrlOpener.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

LocalUrlOpener& LocalUrlOpener::Instance()
{
    static LocalUrlOpener instance;
    return instance;
}

LocalUrlOpener::LocalUrlOpener() : StandIn("UrlOpener") {}

void LocalUrlOpener::RestoreDefaults()
{
    RestoreStandIn();
    _urls.clear();
}

void LocalUrlOpener::OpenUrl(std::string url)
{
    // The log line names the site only; the call log keeps the whole URL.
    RecordShown("OpenUrl", {url}, {SiteOfUrl(url)});
    if (url.empty())
        Log::Warning("[UrlOpener] OpenUrl with an empty URL");
    _urls.push_back(std::move(url));
}

} // namespace engine::sdk
