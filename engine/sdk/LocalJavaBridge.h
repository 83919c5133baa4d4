#pragma once

#include "engine/sdk/IJavaBridge.h"
#include "engine/sdk/StandIn.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace engine::sdk
{

// Local stand-in of the Java bridge. Static calls succeed and do nothing unless scripted: a test (or
// the app, to imitate a native plug-in) can install a handler per class and method, give a bool
// method its answer, or make a method missing. SendMessage plays native code messaging a receiver.
class LocalJavaBridge final : public IJavaBridge, public StandIn
{
public:
    using StaticHandler = std::function<BridgeResult(const std::vector<std::string>&)>;

    static LocalJavaBridge& Instance();

    LocalJavaBridge();

    BridgeResult CallStatic(std::string className, std::string method,
                            std::vector<std::string> args) override;
    BridgeBoolResult CallStaticBool(std::string className, std::string method,
                                    std::vector<std::string> args) override;
    AdvertisingIdInfo GetAdvertisingIdInfo() override;

    void SetStaticHandler(std::string className, std::string method, StaticHandler handler);
    // Unscripted bool methods answer false.
    void SetStaticBool(std::string className, std::string method, bool value);
    void SetMissingMethod(std::string className, std::string method);
    void SetAdvertisingIdInfo(AdvertisingIdInfo info) { _advertisingId = std::move(info); }

    // Native code sends a message to a receiver; false when no receiver takes it.
    bool SendMessage(const std::string& objectName, const std::string& method, const std::string& argument);

    void RestoreDefaults();

private:
    using Key = std::pair<std::string, std::string>;

    // Shared by both call kinds: true (with the error text) when the method was made missing.
    bool Missing(const Key& key, std::string& error) const;

    std::map<Key, StaticHandler> _handlers;
    std::map<Key, bool> _bools;
    std::set<Key> _missing;
    AdvertisingIdInfo _advertisingId;
};

} // namespace engine::sdk
