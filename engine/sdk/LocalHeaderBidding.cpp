/*
 * Plays a bidding service from two queues, one of waiting requests and one of scripted outcomes.
 * RequestBid only stores the request and its handlers; CompleteNextBid takes the front of each
 * queue and calls one of the handlers. Outcomes meet requests by order alone, not by slot.
 * Initialize has to run before a bid is completed, though not before it is requested, for the bid
 * to succeed.
 */
#include "engine/sdk/LocalHeaderBidding.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

std::string BidResponse::Text() const
{
    std::string out;
    for (const auto& [key, value] : keywords)
    {
        // Each pair adds at least its '=', so the text is empty only before the first pair. Pairs
        // a:1 and b:2 give "a=1&b=2"; nothing is escaped.
        if (!out.empty())
            out += '&';
        out += key + "=" + value;
    }
    return out;
}

std::string BidError::Text() const
{
    return std::to_string(code) + ": " + message;
}

LocalHeaderBidding& LocalHeaderBidding::Instance()
{
    static LocalHeaderBidding instance;
    return instance;
}

LocalHeaderBidding::LocalHeaderBidding() : StandIn("HeaderBidding") {}

// Waiting requests are dropped without calling either of their handlers.
void LocalHeaderBidding::RestoreDefaults()
{
    RestoreStandIn();
    _appId.clear();
    _platform.clear();
    _initialized = false;
    _logging = false;
    _testing = false;
    _pending.clear();
    _outcomes.clear();
}

void LocalHeaderBidding::Initialize(std::string appId)
{
    Record("Initialize", {appId});
    if (appId.empty())
        Log::Warning("[HeaderBidding] Initialize without an app id");
    _appId = std::move(appId);
    _initialized = true;
}

void LocalHeaderBidding::SetMediationPlatform(std::string platform)
{
    Record("SetMediationPlatform", {platform});
    _platform = std::move(platform);
}

void LocalHeaderBidding::EnableLogging(bool on)
{
    Record("EnableLogging", {on ? "true" : "false"});
    _logging = on;
}

void LocalHeaderBidding::EnableTesting(bool on)
{
    Record("EnableTesting", {on ? "true" : "false"});
    _testing = on;
}

void LocalHeaderBidding::RequestBid(BidRequest request, SuccessHandler onSuccess, FailureHandler onFailure)
{
    // Recording comes first because the next statement moves the request away.
    Record("RequestBid", {SlotKindName(request.kind), request.slotUuid,
                          std::to_string(request.width) + "x" + std::to_string(request.height)});
    _pending.push_back(Pending{std::move(request), std::move(onSuccess), std::move(onFailure)});
    // The deferred call answers whichever request is oldest when it runs. If that queue was
    // already emptied by hand, it finds nothing and returns false.
    if (AutoComplete())
        Defer([this] { CompleteNextBid(); });
}

void LocalHeaderBidding::QueueBidOutcome(BidOutcome outcome)
{
    _outcomes.push_back(std::move(outcome));
}

void LocalHeaderBidding::FailNextBid(int code, std::string message)
{
    QueueBidOutcome(BidOutcome{false, {}, BidError{code, std::move(message)}});
}

bool LocalHeaderBidding::CompleteNextBid()
{
    // Returning here leaves the scripted outcomes untouched, so they wait for a later request.
    if (_pending.empty())
        return false;
    // Take the request out before calling back: a handler may well ask for the next bid.
    Pending pending = std::move(_pending.front());
    _pending.pop_front();
    BidOutcome outcome;
    if (!_outcomes.empty())
    {
        outcome = std::move(_outcomes.front());
        _outcomes.pop_front();
    }
    // Only a success is replaced by this error; a scripted failure keeps its own code and message.
    // The scripted outcome is used up either way.
    if (!_initialized && outcome.success)
        outcome = BidOutcome{false, {}, BidError{-2, "Not initialised"}};
    if (outcome.success)
    {
        BidResponse response;
        response.slotUuid = pending.request.slotUuid;
        // For slot "a" at 320 by 50 the default keywords are hb_slot=a, hb_size=320x50 and
        // hb_price=0.10.
        response.keywords = outcome.keywords.empty()
                                ? StringPairs{{"hb_slot", pending.request.slotUuid},
                                              {"hb_size", std::to_string(pending.request.width) + "x" +
                                                              std::to_string(pending.request.height)},
                                              {"hb_price", "0.10"}}
                                : outcome.keywords;
        if (pending.onSuccess)
            pending.onSuccess(response);
    }
    else if (pending.onFailure)
    {
        pending.onFailure(outcome.error);
    }
    // True means that a request left the queue, even if the bid failed or had no handler.
    return true;
}

std::optional<IHeaderBidding::BidRequest> LocalHeaderBidding::NextPendingRequest() const
{
    if (_pending.empty())
        return std::nullopt;
    return _pending.front().request;
}

} // namespace engine::sdk
