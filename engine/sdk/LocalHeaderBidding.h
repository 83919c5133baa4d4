#pragma once

#include "engine/sdk/IHeaderBidding.h"
#include "engine/sdk/StandIn.h"

#include <deque>
#include <optional>

namespace engine::sdk
{

// Local stand-in of the header-bidding SDK. Bid requests wait, first in first out, until
// CompleteNextBid (or, with auto-completion on, the next frame) answers them; by default with a
// bid whose keywords name the slot and its size.
class LocalHeaderBidding final : public IHeaderBidding, public StandIn
{
public:
    struct BidOutcome
    {
        bool success = true;
        StringPairs keywords; // empty: the default keywords
        BidError error;
    };

    static LocalHeaderBidding& Instance();

    LocalHeaderBidding();

    void Initialize(std::string appId) override;
    void SetMediationPlatform(std::string platform) override;
    void EnableLogging(bool on) override;
    void EnableTesting(bool on) override;
    bool IsInitialized() const override { return _initialized; }
    void RequestBid(BidRequest request, SuccessHandler onSuccess, FailureHandler onFailure) override;

    // Scripting: the next answers, in order; afterwards bids succeed.
    void QueueBidOutcome(BidOutcome outcome);
    void FailNextBid(int code = -1, std::string message = "No bid");
    // Answers the oldest pending request; false when none pends.
    bool CompleteNextBid();
    int PendingBids() const { return static_cast<int>(_pending.size()); }
    // The oldest pending request, if any.
    std::optional<BidRequest> NextPendingRequest() const;

    const std::string& AppId() const { return _appId; }
    const std::string& MediationPlatform() const { return _platform; }
    bool LoggingEnabled() const { return _logging; }
    bool TestingEnabled() const { return _testing; }

    void RestoreDefaults();

private:
    struct Pending
    {
        BidRequest request;
        SuccessHandler onSuccess;
        FailureHandler onFailure;
    };

    std::string _appId;
    std::string _platform;
    bool _initialized = false;
    bool _logging = false;
    bool _testing = false;
    std::deque<Pending> _pending;
    std::deque<BidOutcome> _outcomes;
};

} // namespace engine::sdk
