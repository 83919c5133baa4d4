/*
 * Tests header bidding and the data processing options through their interfaces and local
 * implementations. Bid requests wait in a queue and are answered oldest first, by CompleteNextBid
 * or, with auto completion on, by a main-thread drain. Scripted outcomes are used up before the
 * default bid, which is built from the request itself.
 */
#include "SdkFixture.h"

#include "engine/sdk/LocalAdDataProcessing.h"
#include "engine/sdk/LocalHeaderBidding.h"

using namespace engine::sdk;
using SlotKind = IHeaderBidding::SlotKind;

namespace
{
using DataProcessingTest = SdkFixture;

class HeaderBiddingTest : public SdkFixture
{
protected:
    void Request(SlotKind kind, const std::string& slot)
    {
        // Both callbacks write to the same list, so its order shows which request was answered
        // first, whether by a bid or an error.
        bids.RequestBid(
            {kind, slot, 320, 480},
            [this](const BidResponse& response) { answers.push_back("bid " + response.Text()); },
            [this](const BidError& error) { answers.push_back("error " + error.Text()); });
    }

    LocalHeaderBidding& bids = LocalHeaderBidding::Instance();
    std::vector<std::string> answers;
};
} // namespace

TEST_F(HeaderBiddingTest, StartIsRecordedAndBidsAnswerFirstInFirstOut)
{
    IHeaderBidding& sdk = Services::HeaderBidding();
    sdk.Initialize("app-1");
    sdk.SetMediationPlatform("mediation");
    sdk.EnableLogging(true);
    sdk.EnableTesting(false);
    bids.FailNextBid(7, "No bid");
    Request(SlotKind::InterstitialVideo, "slot-i");
    Request(SlotKind::RewardedVideo, "slot-r");

    EXPECT_EQ(bids.Calls().Lines(),
              (std::vector<std::string>{"Initialize(app-1)", "SetMediationPlatform(mediation)",
                                        "EnableLogging(true)", "EnableTesting(false)",
                                        "RequestBid(InterstitialVideo, slot-i, 320x480)",
                                        "RequestBid(RewardedVideo, slot-r, 320x480)"}));
    EXPECT_EQ(bids.PendingBids(), 2);
    EXPECT_EQ(bids.NextPendingRequest()->slotUuid, "slot-i");
    EXPECT_TRUE(answers.empty());

    EXPECT_TRUE(bids.CompleteNextBid());
    EXPECT_TRUE(bids.CompleteNextBid());
    EXPECT_FALSE(bids.CompleteNextBid());
    // The scripted failure goes to slot-i, the older request. slot-r gets the default bid, which
    // repeats its slot and size and adds a fixed price.
    EXPECT_EQ(answers, (std::vector<std::string>{"error 7: No bid",
                                                 "bid hb_slot=slot-r&hb_size=320x480&hb_price=0.10"}));
}

TEST_F(HeaderBiddingTest, ScriptedKeywordsAndUninitialisedSdk)
{
    Request(SlotKind::RewardedVideo, "slot-r");
    bids.CompleteNextBid();
    // A request before Initialize is still queued; the error arrives on completion and not from
    // within RequestBid.
    EXPECT_EQ(answers.back(), "error -2: Not initialised");

    bids.Initialize("app");
    bids.QueueBidOutcome({true, {{"k", "v"}}, {}});
    Request(SlotKind::RewardedVideo, "slot-r");
    bids.CompleteNextBid();
    EXPECT_EQ(answers.back(), "bid k=v");
}

TEST_F(HeaderBiddingTest, AHandlerMayRequestTheNextBid)
{
    bids.Initialize("app");
    bids.SetAutoComplete(true);
    bids.RequestBid(
        {SlotKind::InterstitialVideo, "a", 320, 480},
        [this](const BidResponse& r)
        {
            // This request is made while the drain is running and waits for the next one, so the
            // list holds only "a" after the first drain. A handler that keeps asking therefore
            // cannot hold a drain up forever.
            answers.push_back(r.slotUuid);
            Request(SlotKind::InterstitialVideo, "b");
        },
        nullptr);
    engine::MainThread::Drain();
    EXPECT_EQ(answers, (std::vector<std::string>{"a"}));
    engine::MainThread::Drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(bids.PendingBids(), 0);
}

TEST_F(DataProcessingTest, OptionsKeepTheLatestCall)
{
    auto& options = LocalAdDataProcessing::Instance();
    Services::AdDataProcessing().SetDataProcessingOptions({"LDU"}, 1, 1000);
    EXPECT_EQ(options.Options(), (std::vector<std::string>{"LDU"}));
    EXPECT_EQ(options.CountryCode(), 1);
    EXPECT_EQ(options.StateCode(), 1000);

    Services::AdDataProcessing().SetDataProcessingOptions({""});
    EXPECT_EQ(options.Options(), (std::vector<std::string>{""}));
    // Codes left out of the second call are cleared; the 1 and 1000 of the first do not linger.
    EXPECT_FALSE(options.CountryCode().has_value());
    EXPECT_EQ(options.Calls().Lines(),
              (std::vector<std::string>{"SetDataProcessingOptions([\"LDU\"], 1, 1000)",
                                        "SetDataProcessingOptions([\"\"])"}));
}
