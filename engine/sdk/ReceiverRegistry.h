#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace engine::sdk
{

// Where native code's messages to the engine land: a message names a receiver object and one of its
// methods, and carries one text argument. Main thread only.
class ReceiverRegistry
{
public:
    using Handler = std::function<void(const std::string&)>;

    // Registers (or replaces) the handler of objectName.method; an empty handler unregisters it.
    void Register(std::string objectName, std::string method, Handler handler);
    void Unregister(const std::string& objectName);
    void Unregister(const std::string& objectName, const std::string& method);
    bool Has(const std::string& objectName, const std::string& method) const;
    void Clear() { _handlers.clear(); }

    // Runs the handler; false (and a warning in the log) when no such receiver exists, as the
    // platform drops messages to unknown objects. A handler may unregister itself while it runs.
    bool Deliver(const std::string& objectName, const std::string& method, const std::string& argument) const;

private:
    std::map<std::pair<std::string, std::string>, Handler> _handlers;
};

} // namespace engine::sdk
