#pragma once

#include "engine/sdk/Value.h"

#include <functional>
#include <string>

namespace engine::sdk
{

// A header bid: the targeting keywords that the mediation SDK needs to let the bid compete.
struct BidResponse
{
    std::string slotUuid;
    StringPairs keywords;

    // "key=value&key=value", the form in which the bid travels as an extra parameter of an ad unit.
    std::string Text() const;
};

struct BidError
{
    int code = 0;
    std::string message;

    std::string Text() const;
};

// The header-bidding SDK: asks for video bids on interstitial-video and rewarded-video slots before
// the mediation SDK loads.
class IHeaderBidding
{
public:
    enum class SlotKind
    {
        InterstitialVideo,
        RewardedVideo
    };

    struct BidRequest
    {
        SlotKind kind = SlotKind::InterstitialVideo;
        std::string slotUuid;
        int width = 320;
        int height = 480;
    };

    using SuccessHandler = std::function<void(const BidResponse&)>;
    using FailureHandler = std::function<void(const BidError&)>;

    virtual ~IHeaderBidding() = default;

    virtual void Initialize(std::string appId) = 0;
    // The identifier of the mediation platform the bids are for.
    virtual void SetMediationPlatform(std::string platform) = 0;
    virtual void EnableLogging(bool on) = 0;
    virtual void EnableTesting(bool on) = 0;
    virtual bool IsInitialized() const = 0;

    // Fetches one bid; exactly one of the two handlers runs later, on the main thread.
    virtual void RequestBid(BidRequest request, SuccessHandler onSuccess, FailureHandler onFailure) = 0;

    static const char* SlotKindName(SlotKind kind)
    {
        return kind == SlotKind::InterstitialVideo ? "InterstitialVideo" : "RewardedVideo";
    }
};

} // namespace engine::sdk
