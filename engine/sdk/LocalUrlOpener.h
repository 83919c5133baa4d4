#pragma once

#include "engine/sdk/IUrlOpener.h"
#include "engine/sdk/StandIn.h"

#include <vector>

namespace engine::sdk
{

// Local stand-in of the URL opener: opens nothing, remembers every URL.
class LocalUrlOpener final : public IUrlOpener, public StandIn
{
public:
    static LocalUrlOpener& Instance();

    LocalUrlOpener();

    void OpenUrl(std::string url) override;

    const std::vector<std::string>& OpenedUrls() const { return _urls; }

    void RestoreDefaults();

private:
    std::vector<std::string> _urls;
};

} // namespace engine::sdk
