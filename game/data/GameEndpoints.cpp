/*
 * Builds URL templates by joining a host of the current AppServicesHosts to a path; the "{0}"
 * stays in the result for the caller to fill.
 */
#include "game/data/GameEndpoints.h"

#include "framework/core/AppServicesHosts.h"

namespace Utils
{

std::string GameEndpoints::ConfigUrlTemplate()
{
    using Hosts = qor::Utils::AppServicesHosts;
    return Hosts::Current().UrlTemplate(Hosts::Role::Assets, GamePath) + std::string(ConfigFile);
}

std::string GameEndpoints::AppServicesUrlTemplate(const Endpoint& endpoint)
{
    using Hosts = qor::Utils::AppServicesHosts;
    return Hosts::Current().UrlTemplate(Hosts::Role::AppServices, endpoint.path);
}

} // namespace Utils
