#pragma once

#include "engine/sdk/ReceiverRegistry.h"

#include <string>
#include <vector>

namespace engine::sdk
{

struct BridgeResult
{
    bool ok = true;
    std::string error;
};

struct BridgeBoolResult
{
    bool ok = true;
    bool value = false;
    std::string error;
};

struct AdvertisingIdInfo
{
    bool ok = true;
    std::string id;
    bool limitAdTracking = false;
    std::string error;
};

// The platform's bridge to native (Java) code: static calls into native classes by class and
// method name with text arguments, the advertising-id service, and the registry of receivers for the
// messages that native code sends back by object and method name. A failed call (missing class or
// method) is reported in the result; it never throws.
class IJavaBridge
{
public:
    virtual ~IJavaBridge() = default;

    virtual BridgeResult CallStatic(std::string className, std::string method,
                                    std::vector<std::string> args) = 0;
    virtual BridgeBoolResult CallStaticBool(std::string className, std::string method,
                                            std::vector<std::string> args) = 0;
    // Synchronous, as the platform's service answers.
    virtual AdvertisingIdInfo GetAdvertisingIdInfo() = 0;

    ReceiverRegistry receivers;
};

} // namespace engine::sdk
