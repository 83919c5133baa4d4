/*
 * Maps a pair of object name and method name to one handler and runs that handler synchronously
 * when a message for the pair arrives.
 */
#include "engine/sdk/ReceiverRegistry.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

void ReceiverRegistry::Register(std::string objectName, std::string method, Handler handler)
{
    auto key = std::make_pair(std::move(objectName), std::move(method));
    if (!handler)
    {
        // Storing the empty function instead would make Has answer true and Deliver throw
        // std::bad_function_call.
        _handlers.erase(key);
        return;
    }
    _handlers[std::move(key)] = std::move(handler);
}

void ReceiverRegistry::Unregister(const std::string& objectName)
{
    for (auto it = _handlers.begin(); it != _handlers.end();)
    {
        // Erasing invalidates the iterator at hand, so the loop continues from the one erase
        // returns and steps forward by itself only when the entry stays.
        if (it->first.first == objectName)
            it = _handlers.erase(it);
        else
            ++it;
    }
}

void ReceiverRegistry::Unregister(const std::string& objectName, const std::string& method)
{
    _handlers.erase(std::make_pair(objectName, method));
}

bool ReceiverRegistry::Has(const std::string& objectName, const std::string& method) const
{
    return _handlers.count(std::make_pair(objectName, method)) > 0;
}

bool ReceiverRegistry::Deliver(const std::string& objectName, const std::string& method,
                               const std::string& argument) const
{
    const auto it = _handlers.find(std::make_pair(objectName, method));
    if (it == _handlers.end())
    {
        Log::Warning("Message to unknown receiver " + objectName + "." + method + " dropped");
        return false;
    }
    // A copy: the handler may unregister or replace itself.
    const Handler handler = it->second;
    handler(argument);
    return true;
}

} // namespace engine::sdk
