#include "SdkFixture.h"

#include "engine/sdk/LocalAttribution.h"

using namespace engine::sdk;

namespace
{
class AttributionTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        // Each handler puts its own prefix on the text, so a single list shows both which callback
        // ran and in what order.
        attribution.conversionDataReceived.Add([this](const std::string& json)
                                               { seen.push_back("data " + json); });
        attribution.conversionDataFailed.Add([this](const std::string& error)
                                             { seen.push_back("fail " + error); });
        attribution.appOpenAttribution.Add([this](const std::string& json)
                                           { seen.push_back("open " + json); });
        attribution.appOpenAttributionFailed.Add([this](const std::string& e)
                                                 { seen.push_back("openFail " + e); });
    }

    // Bound when the fixture is constructed, before SetUp resets the services, so the tests rely
    // on a reset keeping this same object in place.
    LocalAttribution& attribution = LocalAttribution::Instance();
    std::vector<std::string> seen;
};
} // namespace

TEST_F(AttributionTest, StartDeliversTheScriptedConversionData)
{
    IAttribution& sdk = Services::Attribution();
    sdk.SetDebug(true);
    sdk.Initialize("devkey", "1234567890");
    sdk.Start();
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(attribution.CompleteStart());
    // One start gives one completion: the first call used up the pending start, so the second
    // finds nothing and returns false.
    EXPECT_FALSE(attribution.CompleteStart());
    EXPECT_EQ(seen,
              (std::vector<std::string>{std::string("data ") + LocalAttribution::DefaultConversionData}));
    EXPECT_EQ(attribution.Calls().Names(), (std::vector<std::string>{"SetDebug", "Initialize", "Start"}));
    EXPECT_TRUE(attribution.Debug());

    attribution.SetConversionData(Properties{{"media_source", "email"}, {"is_first_launch", true}});
    // A new start is needed for the new data to go out, since the earlier one is already
    // completed.
    sdk.Start();
    attribution.CompleteStart();
    EXPECT_EQ(seen.back(), "data {\"media_source\":\"email\",\"is_first_launch\":true}");
}

TEST_F(AttributionTest, FailuresReachTheFailureCallback)
{
    // Skipping Initialize does not make Start itself fail here; the error is read from the failure
    // callback after completion.
    Services::Attribution().Start(); // never initialised
    attribution.CompleteStart();
    EXPECT_EQ(seen.back(), "fail SDK not initialised");

    attribution.Initialize("devkey", "app");
    attribution.FailConversion("timeout");
    // From here on the drain completes the start, so CompleteStart is not called again.
    attribution.SetAutoComplete(true);
    attribution.Start();
    engine::MainThread::Drain();
    EXPECT_EQ(seen.back(), "fail timeout");
}

TEST_F(AttributionTest, DeepLinksAppOpenAndEvents)
{
    DeepLinkResult received;
    attribution.deepLinked.Add([&](const DeepLinkResult& r) { received = r; });
    attribution.FireDeepLink({DeepLinkResult::Status::Found, {{"link", "https://x/?promo-key=A"}}, ""});
    EXPECT_EQ(received.status, DeepLinkResult::Status::Found);
    EXPECT_EQ(ValueText(*FindValue(received.values, "link")), "https://x/?promo-key=A");

    attribution.FireAppOpenAttribution(Properties{{"promo-key", "A"}});
    attribution.FireAppOpenAttributionFailed("bad");
    // The whole list is compared, which also shows that the deep link above reached none of the
    // four handlers from SetUp.
    EXPECT_EQ(seen, (std::vector<std::string>{"open {\"promo-key\":\"A\"}", "openFail bad"}));

    Services::Attribution().SendEvent("Ad_Displayed", {{"NetworkName", "n"}, {"revenue", "0.5000000000"}});
    Services::Attribution().SetCustomerUserId("user-9");
    ASSERT_EQ(attribution.SentEvents().size(), 1u);
    // The revenue is passed as text, so its ten decimals arrive unchanged instead of being
    // reformatted as a number.
    EXPECT_EQ(attribution.SentEvents()[0].values[1].second, "0.5000000000");
    // Looked up by name because SetCustomerUserId was called later, so SendEvent is not the newest
    // entry.
    EXPECT_EQ(attribution.Calls().Last("SendEvent")->Text(),
              "SendEvent(Ad_Displayed, {NetworkName: n, revenue: 0.5000000000})");
    EXPECT_EQ(attribution.CustomerUserId(), "user-9");
    EXPECT_FALSE(Services::Attribution().GetAttributionId().empty());
}
