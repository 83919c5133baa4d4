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
    // The log line names the site only: the rest of a link may carry who the user is. The call log
    // keeps the whole URL.
    const std::size_t scheme = url.find("://");
    const std::size_t siteEnd = scheme == std::string::npos ? scheme : url.find_first_of("/?#&;", scheme + 3);
    if (scheme == std::string::npos)
        Log::Info("[UrlOpener] OpenUrl(" + std::to_string(url.size()) + " characters)");
    else if (siteEnd == std::string::npos)
        Log::Info("[UrlOpener] OpenUrl(" + url + ")");
    else
        Log::Info("[UrlOpener] OpenUrl(" + url.substr(0, siteEnd) + "/...)");
    RecordQuiet("OpenUrl", {url});
    if (url.empty())
        Log::Warning("[UrlOpener] OpenUrl with an empty URL");
    _urls.push_back(std::move(url));
}

} // namespace engine::sdk
