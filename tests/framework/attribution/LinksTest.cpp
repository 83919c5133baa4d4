/*
 * Follows a link from the moment it opens the app to its end: its query is merged into its data,
 * missing sources are looked up at the fake server, and the link then goes either to the browser
 * as a cross-promotion or to the promo manager and the login step. Some tests drive that whole
 * path through the SDK; others call the manager's static steps directly to pin down one rule.
 * Results are read from the tracker's super properties and campaign record, the opened URLs and
 * the promo manager's last data. These are shared state, so a test that opens several links either
 * checks the latest entry or clears the record between them.
 */
#include "tests/framework/attribution/AttributionFixture.h"

#include "framework/core/Blowfish.h"
#include "framework/core/Tracker.h"

namespace attributiontest
{
namespace
{

using Manager = qor::QorAppsFlyerManager;
using qor::testsupport::FakeAppServices;
using qor::testsupport::FakePromoEndpoints;

class Links : public AttributionFixture
{
protected:
    // One app-open attribution, handled to its end.
    void Open(const std::string& json)
    {
        // Handling may wait for a promo details request, so frames run until the manager's flag
        // drops and callers can check results right away. A failed ASSERT here returns from this
        // helper only; the calling test carries on with the failure recorded.
        Sdk().FireAppOpenAttribution(json);
        ASSERT_TRUE(RunUntilLinkHandled());
    }

    std::size_t DetailsRequests() const { return fake.CountOf("GET", FakePromoEndpoints::kPromoDetailsPath); }
};

TEST_F(Links, APromoKeyInTheLinksQueryIsMergedAndLookedUp)
{
    SetUser(Qor::UserRegLevels::Guest);
    Open(R"({"link":"https://www.vorbalina.test/vb/promo?promo-key=PK-7&media_source=mail&x=1=2"})");

    // Asserted before the request is read, since the next lines dereference it.
    ASSERT_EQ(DetailsRequests(), 1u);
    const auto request = fake.LastRequestTo("GET", FakePromoEndpoints::kPromoDetailsPath);
    EXPECT_EQ(request->query, "businessUnitId=vb&promo-key=PK-7");
    // The guest set above has no login, so the lookup goes out without this header.
    EXPECT_FALSE(request->HasHeader("Authentication"));

    // The query's source stays; the missing campaign came from the details.
    EXPECT_EQ(LastSuperProperties().data,
              (LinkData{{"PromoKey", "PK-7"}, {"PromoMediaSource", "mail"}, {"PromoCampaignCode", "spring-sale"}}));
    // The source "mail" is not organic, so the campaign gets the 30-minute window even though its
    // code came from the server.
    EXPECT_EQ(LastSuperProperties().timeoutWindow, 30);
    EXPECT_EQ(Qor::PromoCampaign, "spring-sale");
    ASSERT_TRUE(promos->LastPromoData());
    EXPECT_EQ(Text(*promos->LastPromoData(), "promo-key"), "PK-7");
    EXPECT_EQ(Text(*promos->LastPromoData(), "x"), "<none>"); // "x=1=2" is no pair
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(qor::Tracker::emailHubCampaignInfo.PromoKey, "PK-7");
}

TEST_F(Links, KnownSourcesNeedNoLookupAndAnEmptySourceIsOrganic)
{
    // With source and campaign both in the link there is nothing to look up, despite the promo
    // key. The super properties then hold those two entries and no PromoKey.
    Open(R"({"link":"https://www.vorbalina.test/vb/promo","promo-key":"PK-1","media_source":"ads","campaign":"c1"})");
    EXPECT_EQ(DetailsRequests(), 0u);
    EXPECT_EQ(LastSuperProperties().data, (LinkData{{"PromoMediaSource", "ads"}, {"PromoCampaignCode", "c1"}}));
    EXPECT_EQ(LastSuperProperties().timeoutWindow, 30);

    // An empty source is a known one: it becomes "Organic" with window 0, and the campaign "c2" is
    // kept.
    Open(R"({"media_source":"","campaign":"c2"})");
    EXPECT_EQ(LastSuperProperties().data, (LinkData{{"PromoMediaSource", "Organic"}, {"PromoCampaignCode", "c2"}}));
    EXPECT_EQ(LastSuperProperties().timeoutWindow, 0);

    // The utm fields stand in for missing ones.
    Open(R"({"utm_source":"news","utm_campaign":"weekly"})");
    EXPECT_EQ(LastSuperProperties().data, (LinkData{{"PromoMediaSource", "news"}, {"PromoCampaignCode", "weekly"}}));
}

TEST_F(Links, PromoDetailsThatFailFillNothingAndTheLinkGoesOn)
{
    int connectionFailures = 0;
    Qor::ConnectionFail += [&](const std::string&, const std::string&, bool) { ++connectionFailures; };
    int loginSteps = 0;
    Qor::AttributionLoginProcessed = [&] { ++loginSteps; };
    const auto path = FakePromoEndpoints::kPromoDetailsPath;
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
    };
    // The first case is a well-formed reply that carries an error code along with the values
    // "mail" and "c"; those must not be used. The other two give no usable reply.
    const Case cases[] = {
        {"error code", [&] { fake.Promo().SetPromoDetails(12, "mail", "c"); }},
        {"broken body", [&] { fake.Fail("GET", path, FakeAppServices::Failure::Malformed, 1); }},
        {"server error", [&] { fake.Fail("GET", path, FakeAppServices::Failure::ServerError, 1); }},
    };
    for (const Case& c : cases)
    {
        c.arrange();
        // The link has a key but neither source nor campaign, which is what makes the lookup
        // necessary.
        Open(R"({"promo-key":"PK-2"})");
        // The key alone is registered. No "Organic" default is put in, unlike for an empty source,
        // and the window stays 0.
        EXPECT_EQ(LastSuperProperties().data, (LinkData{{"PromoKey", "PK-2"}})) << c.name;
        EXPECT_EQ(LastSuperProperties().timeoutWindow, 0) << c.name;
    }
    EXPECT_EQ(DetailsRequests(), 3u);
    // Three lookups fail but only one raises ConnectionFail, while the login step below runs for
    // all three links: a failed lookup must not hold up the start-up.
    EXPECT_EQ(connectionFailures, 1);
    EXPECT_EQ(loginSteps, 3);
}

TEST_F(Links, CampaignKeysFillTheCampaignRecordTheLaterKeyWinning)
{
    // Entries are applied in list order, and utm_source and media_source write the same field, so
    // "u-src" is overwritten by "m-src". Unknown keys are passed over.
    Manager::SetEmailHubCampaignInfo({{"utm_source", "u-src"},
                                      {"media_source", "m-src"},
                                      {"af_channel", "chan"},
                                      {"tid", "track-1"},
                                      {"edid", ""},
                                      {"fs", std::int64_t{7}},
                                      {"web_gaclientid", "ga-1"},
                                      {"unknown", "x"}});
    const auto& info = qor::Tracker::emailHubCampaignInfo;
    EXPECT_EQ(info.QorCustomUtmSource, "m-src");
    EXPECT_EQ(info.QorCustomUtmMedium, "chan");
    EXPECT_EQ(info.TrackingToken, "track-1");
    // An empty text is stored as a value. That is not the same as a field without one, such as
    // EmailModuleId below.
    EXPECT_EQ(info.EmailVendorId, "");
    // The field holds text, so the integer 7 arrives as "7".
    EXPECT_EQ(info.ForeignSource, "7");
    EXPECT_EQ(info.WebGaClientId, "ga-1");
    EXPECT_FALSE(info.EmailModuleId.has_value());

    // A null value clears its field; absent keys keep theirs.
    Manager::SetEmailHubCampaignInfo({{"tid", std::monostate{}}});
    EXPECT_FALSE(qor::Tracker::emailHubCampaignInfo.TrackingToken.has_value());
    EXPECT_EQ(qor::Tracker::emailHubCampaignInfo.QorCustomUtmSource, "m-src");

    // The query of a link is merged in the link's own order, so the later key wins there too (a
    // repeated key keeps its first value).
    for (const auto& [query, source] :
         {std::pair<std::string, std::string>{"media_source=m1&utm_source=u1", "u1"},
          {"utm_source=u2&media_source=m2", "m2"},
          {"media_source=m3&utm_source=u3&fs=1&utm_source=u4&media_source=m4&af_ad==x", "u3"}})
    {
        // The raw string ends in "&", so the query continues after promo-key=K. In the third case
        // the repeats u4 and m4 are ignored, leaving media_source=m3 before utm_source=u3, and the
        // later key gives "u3".
        Open(R"({"campaign":"c","link":"https://www.vorbalina.test/vb/promo?promo-key=K&)" + query + R"("})");
        EXPECT_EQ(qor::Tracker::emailHubCampaignInfo.QorCustomUtmSource, source) << query;
    }
}

TEST_F(Links, CrossPromotionsOpenInTheBrowserWithTheUserOnlyOnTheMakersHttpsLinks)
{
    struct Case
    {
        Qor::UserRegLevels level;
        const char* link;
        const char* opened; // nullptr: nothing opened
    };
    // The user's values are added only when the link is https, on the maker's host, without a
    // query of its own, and the user is no guest. The look-alike starts with the maker's domain
    // but ends in another, so comparing only the beginning of the host would wrongly match it.
    const Case cases[] = {
        {Qor::UserRegLevels::MINI_REG, "https://www.vorbalina.test/games",
         "https://www.vorbalina.test/games?emh=user%20emh%2F1&e=User-Gmt-1"},
        {Qor::UserRegLevels::MINI_REG, "https://www.vorbalina.test/games?a=1", "https://www.vorbalina.test/games?a=1"},
        {Qor::UserRegLevels::Guest, "https://www.vorbalina.test/games", "https://www.vorbalina.test/games"},
        // Not the maker's host, a look-alike, plain http: opened as they came.
        {Qor::UserRegLevels::MINI_REG, "https://other.example/games", "https://other.example/games"},
        {Qor::UserRegLevels::MINI_REG, "https://vorbalina.test.other.example/x", "https://vorbalina.test.other.example/x"},
        {Qor::UserRegLevels::MINI_REG, "http://www.vorbalina.test/games", "http://www.vorbalina.test/games"},
        // Not a web link: not opened at all.
        {Qor::UserRegLevels::MINI_REG, "intent://www.vorbalina.test/games", nullptr},
        {Qor::UserRegLevels::MINI_REG, "javascript:alert(1)", nullptr},
    };
    int loginSteps = 0;
    Qor::AttributionLoginProcessed = [&] { ++loginSteps; };
    for (const Case& c : cases)
    {
        SetUser(c.level);
        // Starts each case with no opened URLs, so the comparison sees this case's link alone.
        engine::sdk::LocalUrlOpener::Instance().RestoreDefaults();
        // The link's own "gmt" must not show up in the opened URL: the first case expects the
        // signed-in user's User-Gmt-1.
        Open(std::string(R"({"link":")") + c.link + R"(","gmt":"ignored"})");
        if (c.opened)
            EXPECT_EQ(Opened(), std::vector<std::string>{c.opened}) << c.link;
        else
            EXPECT_TRUE(Opened().empty()) << c.link;
        // A cross-promotion ends the link: the promo manager hears of no promo, nobody logs in.
        ASSERT_TRUE(promos->LastPromoData()) << c.link;
        EXPECT_TRUE(promos->LastPromoData()->empty()) << c.link;
    }
    // One step for each of the eight links, including the two that were not opened; the start-up
    // waits on this step and would hang on a link that skipped it.
    EXPECT_EQ(loginSteps, static_cast<int>(std::size(cases)));
    EXPECT_EQ(DetailsRequests(), 0u);
}

TEST_F(Links, WithoutBusinessUnitsEveryLinkIsACrossPromotion)
{
    // Splitting and trimming " , " leaves no unit at all, so not even a promo page is recognised
    // as one.
    settings->promoBusinessUnitIDs = " , ";
    // The check also acts: when it answers true it has already opened the link, which is why
    // Opened() is examined at the end.
    EXPECT_TRUE(Manager::CheckCrossPromo({{"link", "https://www.vorbalina.test/vb/promo?promo-key=1"}}));
    settings->promoBusinessUnitIDs = "vb";
    EXPECT_FALSE(Manager::CheckCrossPromo({{"link", "https://www.vorbalina.test/vb/promo?promo-key=1"}}));
    // An empty or missing link is no cross-promotion, so it goes on to the promo handling.
    EXPECT_FALSE(Manager::CheckCrossPromo({{"link", ""}}));
    EXPECT_FALSE(Manager::CheckCrossPromo({{"other", "https://x.example"}}));
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://www.vorbalina.test/vb/promo?promo-key=1"});
}

TEST_F(Links, TheLinkLogsInWithTheLowerCasedAccountAndTheHashAsItCame)
{
    struct Case
    {
        LinkData data;
        const char* account; // nullptr: no login
        const char* hash;
    };
    // An account and a hash are both needed. "e" wins over "gmt" even when it comes later in the
    // list, but an empty "e" falls back to "gmt"; a null counts as missing. Lower-casing touches
    // the account only: "Hash-X" keeps its capitals.
    const Case cases[] = {
        {{{"gmt", "GMT-A"}, {"e", "E-Acct"}, {"emh", "Hash-X"}}, "e-acct", "Hash-X"},
        {{{"gmt", "GMT-A"}, {"emh", "Hash-X"}}, "gmt-a", "Hash-X"},
        {{{"e", ""}, {"gmt", "GMT-A"}, {"emh", "Hash-X"}}, "gmt-a", "Hash-X"},
        {{{"gmt", "GMT-A"}}, nullptr, nullptr},
        {{{"emh", "Hash-X"}}, nullptr, nullptr},
        {{{"gmt", std::monostate{}}, {"emh", "Hash-X"}}, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        const auto login = Manager::LinkLoginOf(c.data);
        ASSERT_EQ(login.has_value(), c.account != nullptr) << engine::sdk::PropertiesText(c.data);
        if (!login)
            continue;
        EXPECT_EQ(login->accountId, c.account);
        EXPECT_EQ(login->emailHash, c.hash);
    }

    // No login: the login step is reported done at once.
    int loginSteps = 0;
    Qor::AttributionLoginProcessed = [&] { ++loginSteps; };
    // An account without a hash is no login, so the step must be reported here at once and not
    // after a server's answer.
    LinkData data{{"gmt", "GMT-A"}};
    Manager::ProcessUserAutoLogin(data);
    EXPECT_EQ(loginSteps, 1);
}

TEST_F(Links, AnEnciphredLoginAddsOnlyWhatTheLinkDoesNotHold)
{
    LinkData data{{"encsso", kEncsso}, {"gmt", "LinkGmt"}};
    Manager::ProcessUserAutoLogin(data);
    // The enciphered text also holds gmt=ENCGMT0042, but the link's own "LinkGmt" stays. The two
    // missing keys are appended at the end, and "encsso" itself is kept.
    EXPECT_EQ(data, (LinkData{{"encsso", kEncsso}, {"gmt", "LinkGmt"}, {"emh", "enc-emh-9f"}, {"tid", "trk77"}}));
    const auto login = Manager::LinkLoginOf(data);
    ASSERT_TRUE(login);
    // The login mixes both origins: the account from the link, lower-cased, and the hash from the
    // deciphered text. It can be formed only after the merge.
    EXPECT_EQ(login->accountId, "linkgmt");
    EXPECT_EQ(login->emailHash, "enc-emh-9f");
}

TEST_F(Links, AnEnciphredLoginThatCannotBeReadLeavesTheLinkAsItCame)
{
    int loginSteps = 0;
    Qor::AttributionLoginProcessed = [&] { ++loginSteps; };
    const std::string longText(5000, 'A');
    // Each value fails for its own reason: characters outside Base64, 7 bytes where a block needs
    // 8, a text enciphered under another key, and a text of 5000 characters.
    for (const char* encsso : {"not base64!", kEncssoShort, kEncssoOtherKey, longText.c_str()})
    {
        LinkData data{{"encsso", encsso}, {"media_source", "m"}};
        // ProcessUserAutoLogin changes its argument in place, so a copy is needed to show that a
        // failed attempt left no partial entries.
        const LinkData before = data;
        Manager::ProcessUserAutoLogin(data);
        EXPECT_EQ(data, before) << encsso;
    }
    // Without the key setting nothing can be deciphered.
    settings->autoLoginKey.clear();
    LinkData data{{"encsso", kEncsso}};
    Manager::ProcessUserAutoLogin(data);
    EXPECT_EQ(data.size(), 1u);
    // Four unreadable values and one missing key make 5: every attempt still reports its login
    // step.
    EXPECT_EQ(loginSteps, 5);
}

TEST_F(Links, TheHexKeyCipherMatchesThePublishedVectorAndRefusesBadKeys)
{
    // The key is given as hexadecimal text: 42 digits make 21 bytes.
    const qor::Utils::Blowfish cipher("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344");
    ASSERT_TRUE(cipher.IsValid());
    const std::vector<std::uint8_t> block{0xE6, 0xF5, 0x1E, 0xD7, 0x9B, 0x9D, 0xB2, 0x1F};
    const auto plain = cipher.DecryptEcb(block);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, (std::vector<std::uint8_t>{0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}));
    // Seven bytes are no whole 8-byte block, so there is no result; the input is not padded out.
    EXPECT_FALSE(cipher.DecryptEcb(std::vector<std::uint8_t>(7, 0)));
    // An empty key, an odd number of digits, and characters that are not hexadecimal, even after a
    // good first byte, as in "F0G1".
    for (const char* bad : {"", "F0E", "F0G1", "zz"})
        EXPECT_FALSE(qor::Utils::Blowfish(bad).IsValid()) << bad;
}

// The mended logging: no credential of a link login, of the user or of a cross-promotion reaches the
// log, whichever line would carry it.
TEST_F(Links, NoLinkCredentialReachesTheLog)
{
    // Must exist before the first link is fired, or the lines written until then would escape the
    // search.
    engine::LogCapture log;
    SetUser(Qor::UserRegLevels::FULL_REG_GOLD, "Cur-Gmt-55", "Cur-Emh-66");
    // Each of the link's values appears under its own key, and most appear again inside the link's
    // query, so masking by key name alone would not be enough.
    Sdk().FireConversionData(std::string(R"({"media_source":"mail","encsso":")") + kEncsso +
                             R"(","e":"Link-E-11","emh":"Link-Emh-22","gmt":"Link-Gmt-33","tid":"Tid-44",)"
                             R"("link":"https://x.example/p?gmt=Link-Gmt-33&emh=Link-Emh-22&tid=Tid-44"})");
    Open(R"({"link":"https://www.vorbalina.test/games?e=Link-E-11&gmt=Link-Gmt-33","tid":"Tid-44"})");
    // Without a query, this link gets the signed-in user's values appended, so the URL being
    // opened carries Cur-Gmt-55 and Cur-Emh-66. The link above has a query and so brings only its
    // own.
    Open(R"({"link":"https://www.vorbalina.test/games"})");
    engine::sdk::InAppClick click;
    click.action = engine::sdk::InAppClick::Action::Navigation;
    click.url = "https://www.vorbalina.test/vb/promo?promo-key=P&gmt=Link-Gmt-33";
    // An in-app click can carry values beside its URL; this covers that second way in.
    click.keyValues = {{"emh", "Link-Emh-22"}};
    EXPECT_TRUE(ClickInApp(click));
    click.url = "https://www.vorbalina.test/news";
    EXPECT_TRUE(ClickInApp(click));

    // The lines were written (the check is not vacuous) ...
    EXPECT_TRUE(log.Contains("AppsFlyer Conversion Data: emh - ***"));
    EXPECT_TRUE(log.Contains("Opening Cross Promo: "));
    EXPECT_TRUE(log.Contains("InAppCampaign: "));
    EXPECT_TRUE(log.Contains("InAppOpenUrl: "));
    // ... and none holds a credential.
    for (const char* secret : {kEncsso, "Link-E-11", "link-e-11", "Link-Emh-22", "Link-Gmt-33", "Tid-44", "ENCGMT0042",
                               "enc-emh-9f", "trk77", "Cur-Gmt-55", "Cur-Emh-66"})
    {
        // The search is case-sensitive, so the list also names "link-e-11", the form the account
        // takes at login, and the three values that exist only after "encsso" is deciphered.
        for (const auto& line : log.Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << secret << " in: " << line.text;
    }
}

} // namespace
} // namespace attributiontest
