#pragma once

#include "engine/sdk/CallLog.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdk
{

// Shared machinery of the local stand-ins: the call log, the engine log line for every call that
// would do something ("[AdMediation] Load(Interstitial, unit-1)"), and auto-completion.
//
// Auto-completion: off by default, so a test decides when each asynchronous answer arrives (it calls
// the stand-in's Complete.../Fire... methods). When on, the stand-in posts the default answer to
// the main thread (engine::MainThread::Post), so it arrives at the start of the next frame, as an
// SDK callback would. Posted answers are dropped when the stand-in is restored or destroyed first.
class StandIn
{
public:
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    const CallLog& Calls() const { return _calls; }
    void ClearCalls() { _calls.Clear(); }

    void SetAutoComplete(bool on) { _autoComplete = on; }
    bool AutoComplete() const { return _autoComplete; }

    // Whether Record also writes an engine log line (on by default).
    void SetLogCalls(bool on) { _logCalls = on; }

    const std::string& ServiceName() const { return _serviceName; }

protected:
    explicit StandIn(std::string serviceName);
    ~StandIn() = default;

    // Records a call and writes it to the engine log.
    void Record(std::string name, std::vector<std::string> args = {});
    // Records a call without an engine log line (queries that change nothing).
    void RecordQuiet(std::string name, std::vector<std::string> args = {});

    // Records a call with its arguments, but writes `shown` to the engine log in their place (for
    // arguments that must not reach a log line whole).
    void RecordShown(std::string name, std::vector<std::string> args, std::vector<std::string> shown);

    // A URL as a log line may show it: its scheme and site only ("https://site/..."), as the rest of
    // a link may carry who the user is; a text without a scheme shows as its length.
    static std::string SiteOfUrl(std::string_view url);

    // Runs work on the main thread at the next drain, unless this stand-in is restored or destroyed
    // before. Main thread only.
    void Defer(std::function<void()> work);

    // A token that expires when this stand-in is restored or destroyed; copies of it may be taken to
    // a worker thread and checked back on the main thread (see PostGuarded).
    std::weak_ptr<void> LifeToken() const { return _life; }
    // Thread-safe: posts work to the main thread, to run only if the token is still alive then.
    static void PostGuarded(std::weak_ptr<void> token, std::function<void()> work);

    // Clears the log, switches auto-completion off and drops every answer posted so far.
    void RestoreStandIn();

private:
    std::string _serviceName;
    CallLog _calls;
    std::shared_ptr<void> _life;
    bool _autoComplete = false;
    bool _logCalls = true;
};

} // namespace engine::sdk
