/*
 * Imitates calls into Java by looking up the pair of class and method name in tables. A static
 * call is recorded first, then checked against the missing methods, and only then matched with its
 * script, so a missing method wins over a scripted one. Handlers and bool answers live in separate
 * tables: scripting one kind of call leaves the other alone, while a missing method fails for
 * both.
 */
#include "engine/sdk/LocalJavaBridge.h"

namespace engine::sdk
{

namespace
{
std::vector<std::string> CallArgs(const std::string& className, const std::string& method,
                                  const std::vector<std::string>& args)
{
    // Class and method lead the recorded arguments: class "A", method "f" and argument "1" are
    // logged as A, f, 1.
    std::vector<std::string> all{className, method};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}
} // namespace

LocalJavaBridge& LocalJavaBridge::Instance()
{
    static LocalJavaBridge instance;
    return instance;
}

LocalJavaBridge::LocalJavaBridge() : StandIn("JavaBridge")
{
    // The default advertising info is set up only in RestoreDefaults, so a new bridge has to pass
    // through it too.
    RestoreDefaults();
}

void LocalJavaBridge::RestoreDefaults()
{
    RestoreStandIn();
    _handlers.clear();
    _bools.clear();
    _missing.clear();
    _advertisingId = AdvertisingIdInfo{true, "00000000-0000-4000-8000-000000000001", false, ""};
    receivers.Clear();
}

// The error text is written only when the method is missing; otherwise the caller's string stays
// as it was.
bool LocalJavaBridge::Missing(const Key& key, std::string& error) const
{
    if (_missing.count(key) == 0)
        return false;
    error = "No static method " + key.second + " in class " + key.first;
    return true;
}

BridgeResult LocalJavaBridge::CallStatic(std::string className, std::string method,
                                         std::vector<std::string> args)
{
    // This must stay ahead of the key, which moves both names out of the parameters.
    Record("CallStatic", CallArgs(className, method, args));
    const Key key{std::move(className), std::move(method)};
    BridgeResult result;
    if (Missing(key, result.error))
    {
        result.ok = false;
        return result;
    }
    const auto it = _handlers.find(key);
    if (it == _handlers.end())
        return result;
    // A copy: the handler may script the bridge again while it runs.
    const StaticHandler handler = it->second;
    return handler(args);
}

BridgeBoolResult LocalJavaBridge::CallStaticBool(std::string className, std::string method,
                                                 std::vector<std::string> args)
{
    Record("CallStaticBool", CallArgs(className, method, args));
    const Key key{std::move(className), std::move(method)};
    BridgeBoolResult result;
    if (Missing(key, result.error))
    {
        result.ok = false;
        return result;
    }
    const auto it = _bools.find(key);
    result.value = it != _bools.end() && it->second;
    return result;
}

AdvertisingIdInfo LocalJavaBridge::GetAdvertisingIdInfo()
{
    Record("GetAdvertisingIdInfo");
    return _advertisingId;
}

void LocalJavaBridge::SetStaticHandler(std::string className, std::string method, StaticHandler handler)
{
    Key key{std::move(className), std::move(method)};
    // An empty handler removes the script, and the method goes back to succeeding without doing
    // anything.
    if (handler)
        _handlers[std::move(key)] = std::move(handler);
    else
        _handlers.erase(key);
}

void LocalJavaBridge::SetStaticBool(std::string className, std::string method, bool value)
{
    _bools[Key{std::move(className), std::move(method)}] = value;
}

void LocalJavaBridge::SetMissingMethod(std::string className, std::string method)
{
    // Only RestoreDefaults takes a method off this list; installing a handler afterwards does not
    // bring it back.
    _missing.insert(Key{std::move(className), std::move(method)});
}

bool LocalJavaBridge::SendMessage(const std::string& objectName, const std::string& method,
                                  const std::string& argument)
{
    // The message is recorded even when no receiver takes it.
    Record("SendMessage", {objectName, method, argument});
    return receivers.Deliver(objectName, method, argument);
}

} // namespace engine::sdk
