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
    // The log line leaves the query and fragment out (a link may carry who the user is); the call
    // log keeps the whole URL.
    const std::size_t cut = url.find_first_of("?#");
    if (cut == std::string::npos)
        Log::Info("[UrlOpener] OpenUrl(" + url + ")");
    else
        Log::Info("[UrlOpener] OpenUrl(" + url.substr(0, cut) + "?...)");
    RecordQuiet("OpenUrl", {url});
    if (url.empty())
        Log::Warning("[UrlOpener] OpenUrl with an empty URL");
    _urls.push_back(std::move(url));
}

} // namespace engine::sdk
