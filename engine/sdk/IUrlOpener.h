#pragma once

#include <string>

namespace engine::sdk
{

// The platform's external URL opener (the system browser or the app that handles the link).
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;

    virtual void OpenUrl(std::string url) = 0;
};

} // namespace engine::sdk
