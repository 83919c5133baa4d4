/*
 * Delivers taps the way the engagement SDK does and follows them to one of two ends: a URL opened
 * in the browser, or link data handed to the promo manager. Pushes enter through the attribution
 * manager and share the path of attribution links; in-app clicks enter through the promo manager.
 * The last test calls the engagement adapter directly and checks how values are typed, dropped or
 * extended on their way to that SDK.
 */
#include "tests/framework/attribution/AttributionFixture.h"

#include "framework/attribution/QorMoEngageService.h"

namespace attributiontest
{
namespace
{

using Click = engine::sdk::InAppClick;

class EngagementTaps : public AttributionFixture
{
protected:
    // Setting the action matters as much as the URL: a click that has a URL but no Navigation
    // action does nothing, as the in-app test shows.
    static Click Navigation(std::string url)
    {
        Click click;
        click.campaignId = "cmp-1";
        click.action = Click::Action::Navigation;
        click.url = std::move(url);
        return click;
    }
};

TEST_F(EngagementTaps, PushTapsReachTheManagerByNameAndUnusablePayloadsAreIgnored)
{
    engine::LogCapture log;
    // The payloads fail at successive stages: no JSON object, no default-action flag, an empty or
    // missing web URL, an action text without navigationUrl, an action that is an object instead
    // of text, and a quote that never closes.
    for (const char* payload : {"not json", "[1]", "{}", R"({"platform":"ios"})",
                                R"({"moe_isDefaultAction":true,"gcm_webUrl":""})",
                                R"({"moe_isDefaultAction":true})",
                                R"({"moe_isDefaultAction":false,"moe_navAction":"screen 'x'"})",
                                R"({"moe_isDefaultAction":false,"moe_navAction":{"navigationUrl":"'https://a.example'"}})",
                                R"({"moe_isDefaultAction":false,"moe_navAction":"navigationUrl 'unclosed"})"})
    {
        // True means that the named object and method received the tap, not that the payload was
        // usable.
        EXPECT_TRUE(TapPush(payload)) << payload;
        Frames(1);
    }
    EXPECT_FALSE(log.Contains("AppsFlyer onAppOpenAttribution Called"));
    EXPECT_TRUE(Opened().empty());
    // No value at all, which differs from the empty list the promo manager gets after a
    // cross-promotion: the payloads never reached link handling.
    EXPECT_FALSE(promos->LastPromoData());
}

TEST_F(EngagementTaps, APushsLinkIsHandledLikeAnAttributionLink)
{
    // The default action's web URL: not one of the maker's promo pages, so it opens in the browser.
    EXPECT_TRUE(TapPush(R"({"moe_isDefaultAction":true,"gcm_webUrl":"https://news.example/a"})"));
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://news.example/a"});

    // A navigation action's quoted URL becomes "link"; a promo page goes to the promo manager.
    EXPECT_TRUE(TapPush(
        R"({"moe_isDefaultAction":false,"platform":"web","media_source":"push","campaign":"c",)"
        R"("moe_navAction":"{type=screen, navigationUrl='https://www.vorbalina.test/qx/promo?promo-key=PP1', x='y'}"})"));
    // Waits for data that is not empty, because a link opened in the browser, like the one above,
    // hands over an empty list that would satisfy a mere has-value check.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([this] {
        return promos->LastPromoData() && !promos->LastPromoData()->empty();
    }));
    const LinkData& handed = *promos->LastPromoData();
    // The link is cut out of the text between the quotes after navigationUrl, so the trailing
    // x='y' is left behind. Its query then supplies promo-key.
    EXPECT_EQ(Text(handed, "link"), "https://www.vorbalina.test/qx/promo?promo-key=PP1");
    EXPECT_EQ(Text(handed, "promo-key"), "PP1");
    EXPECT_EQ(Text(handed, "platform"), "web");
    EXPECT_EQ(Opened().size(), 1u);
    // A push leaves the deep-link flag alone.
    EXPECT_FALSE(manager->AttributionStart());

    // "platform" is added when missing.
    EXPECT_TRUE(TapPush(
        R"({"moe_isDefaultAction":true,"gcm_webUrl":"https://www.vorbalina.test/vb/promo","media_source":"p","campaign":"c"})"));
    // The previous push left "web" here, so seeing "android" proves both that this push arrived
    // and that the platform was filled in.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([this] { return Text(*promos->LastPromoData(), "platform") == "android"; }));
}

TEST_F(EngagementTaps, InAppTapsOpenTheirLinkOrHandAPromoPageToThePromoManager)
{
    SetUser(Qor::UserRegLevels::MINI_REG_PLUS);
    EXPECT_TRUE(ClickInApp(Navigation("https://www.vorbalina.test/news")));
    EXPECT_TRUE(ClickInApp(Navigation("https://other.example/news?a=1")));
    EXPECT_TRUE(ClickInApp(Navigation("ftp://www.vorbalina.test/file")));
    // Three clicks, two URLs: the ftp link is dropped although its host is the maker's. The user's
    // values go only on the maker's link, with the space and slash of "user emh/1" escaped as %20
    // and %2F.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://www.vorbalina.test/news&emh=user%20emh%2F1&e=User-Gmt-1",
                                                  "https://other.example/news?a=1"}));

    EXPECT_TRUE(ClickInApp(Navigation("https://www.vorbalina.test/vb/promo?promo-key=IA1&tp=z")));
    EXPECT_EQ(Opened().size(), 2u);
    ASSERT_TRUE(promos->LastPromoData());
    // The query's pairs come first and the user's follow, still escaped. The page's URL itself is
    // not part of the data.
    EXPECT_EQ(*promos->LastPromoData(), (LinkData{{"promo-key", "IA1"},
                                                  {"tp", "z"},
                                                  {"emh", "user%20emh%2F1"},
                                                  {"e", "User-Gmt-1"}}));

    // A guest's tap carries nothing; a tap without a navigation URL does nothing.
    SetUser(Qor::UserRegLevels::Guest);
    EXPECT_TRUE(ClickInApp(Navigation("https://www.vorbalina.test/vb/promo?promo-key=IA2")));
    // The new click replaces the earlier data whole; nothing of IA1, tp or the former user
    // remains.
    EXPECT_EQ(*promos->LastPromoData(), (LinkData{{"promo-key", "IA2"}}));
    Click other;
    other.url = "https://www.vorbalina.test/news";
    EXPECT_TRUE(ClickInApp(other));
    EXPECT_TRUE(ClickInApp(Navigation("")));
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(EngagementTaps, TheAdapterTypesAttributesAndAddsTheCampaignToEvents)
{
    auto& sdk = Engagement();
    // UGender and UFirstName go to calls of their own and so are missing from Attributes() below.
    // UNothing is dropped, and the rest keep their types: 3 stays an integer and 0.5 a double.
    qor::QorMoEngageService::ConvertAndTrackUserAttributes({{"UGender", "MALE"},
                                                            {"UFirstName", "Ann"},
                                                            {"UCount", std::int64_t{3}},
                                                            {"URatio", 0.5},
                                                            {"UFlag", true},
                                                            {"UNothing", std::monostate{}},
                                                            {"UCity", "Springfield"}});
    EXPECT_EQ(sdk.UserGender(), engine::sdk::ICustomerEngagement::Gender::Male);
    EXPECT_EQ(sdk.FirstName(), "Ann");
    EXPECT_EQ(sdk.Attributes(), (LinkData{{"UCount", std::int64_t{3}},
                                          {"URatio", 0.5},
                                          {"UFlag", true},
                                          {"UCity", "Springfield"}}));

    // The globals keep their case; the lower-casing happens on the copies added to the event. They
    // come after the event's own entries, and the null "z" is left out.
    Qor::PromoSource = "Organic";
    Qor::PromoCampaign = "Spring";
    EXPECT_EQ(qor::QorMoEngageService::ConvertToPropertiesForTrackEvent({{"n", std::int64_t{1}}, {"z", std::monostate{}}}),
              (LinkData{{"n", std::int64_t{1}}, {"PromoSource", "organic"}, {"PromoCampaign", "spring"}}));
}

} // namespace
} // namespace attributiontest
