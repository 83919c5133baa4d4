/*
 * Checks the text rules behind requests, logs and cache files, with no request sent. Host tests
 * set the test hosts first, then vary Qor::Env or the configured names and ask which URLs are
 * built and which count as app-services. Masking tests feed JSON, broken text, URLs and link pairs
 * through the log helpers and compare the whole output, so both a leak and too much masking fail.
 * Cache path tests cover the mapping from URL and prefix to a file under a root folder, including
 * inputs that try to climb out of it.
 */
#include "framework/core/AppServicesHosts.h"
#include "framework/core/Communication.h"
#include "framework/core/LogMasking.h"
#include "framework/core/QorSettings.h"
#include "framework/core/TextureCache.h"
#include "framework/core/UrlParts.h"

#include "engine/io/Files.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include <gtest/gtest.h>

namespace qor::testing
{
namespace
{

using Utils::AppServicesHosts;
using Utils::Communication;
using Utils::TextureCache;

class HostsTest : public ::testing::Test
{
protected:
    testsupport::FrameworkTestScope scope;

    // Set anew for each test, since some tests below replace or reset the shared hosts.
    void SetUp() override { AppServicesHosts::Set(testsupport::FakeAppServices::TestHosts({})); }
};

TEST_F(HostsTest, EnvironmentPicksTheBaseDomainAndEveryPlaceholderIsFilled)
{
    // Production uses the bare domain, while the other environments put their own label in front
    // of it.
    const std::pair<Qor::Environment, const char*> cases[] = {{Qor::Environment::Prod, "vorbalina.test"},
                                                              {Qor::Environment::Dev, "dev.vorbalina.test"},
                                                              {Qor::Environment::Qa, "qa.vorbalina.test"},
                                                              {Qor::Environment::Stg, "stg.vorbalina.test"}};
    for (const auto& [env, base] : cases)
    {
        Qor::Env = env;
        EXPECT_EQ(Communication::GetEnvironmentBase(), base);
        // The placeholder occurs twice, so replacing just the first one would fail here.
        EXPECT_EQ(Communication::GetEnvironmentUrl("https://a.{0}/x/{0}"), std::string("https://a.") + base + "/x/" + base);
        EXPECT_EQ(Communication::AppServicesUrl("/v1/device"), std::string("https://app-services.") + base + "/v1/device");
    }
}

TEST_F(HostsTest, AppServicesHeadersAreDecidedByTheParsedHostOnly)
{
    // The current environment does not narrow the match: with Prod set, the dev, qa and stg hosts
    // below still count as app-services.
    Qor::Env = Qor::Environment::Prod;
    // Letter case, the explicit default port and a missing path do not matter. The name must be
    // the real host, though: in a query, path, fragment or user part it counts for nothing. A
    // trailing dot, port 8443, plain http and a missing scheme are turned down too, as are labels
    // that name no environment, such as uat. "prod" is also refused, because production has no
    // label.
    const std::pair<const char*, bool> cases[] = {
        {"https://app-services.vorbalina.test/v1/device", true},
        {"https://app-services.qa.vorbalina.test/v1/x?y=1", true},
        {"https://APP-SERVICES.Stg.vorbalina.test/v1", true},
        {"https://app-services.vorbalina.test:443/v1", true},
        {"https://app-services.vorbalina.test", true},
        {"https://app-services.vorbalina.test.evil.example/v1", false},
        {"https://evil.example/?next=//app-services.vorbalina.test/", false},
        {"https://evil.example/https://app-services.vorbalina.test/", false},
        {"https://app-services.vorbalina.test@evil.example/v1", false},
        {"https://evil.example#//app-services.vorbalina.test.", false},
        {"https://xapp-services.vorbalina.test/", false},
        {"https://app-services.vorbalina.test./v1", false},
        {"https://app-services.vorbalina.test:8443/v1", false},
        {"https://app-services.vorbalina.test\\@evil.example/", false},
        {"https://app-services.uat.vorbalina.test/v1", false},
        {"https://app-services.dev.vorbalina.test/v1", true},
        {"https://app-services.prod.vorbalina.test/v1", false},
        {"https://app-services.devvorbalina.test/v1", false},
        {"https://app-services.dev.vorbalina.tes/v1", false},
        {"https://app-services.vorbalina.testx/v1", false},
        {"https://app-services.stg./v1", false},
        {"https://app-services-assets.vorbalina.test/v1", false},
        {"http://app-services.vorbalina.test/v1", false},
        {"app-services.vorbalina.test/v1", false},
        {"", false},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(Communication::IsAppServicesUrl(url), expected) << url;
}

// Names configured in capitals match their host written in lower case, and only it.
TEST_F(HostsTest, HostNamesConfiguredInCapitalsStillMatch)
{
    AppServicesHosts hosts = testsupport::FakeAppServices::TestHosts({});
    // Capitals are now on the configured side, so a match needs both sides compared without regard
    // to case.
    hosts.appServicesLabel = "App-Services";
    hosts.productionDomain = "Vorbalina.TEST";
    AppServicesHosts::Set(hosts);
    EXPECT_TRUE(Communication::IsAppServicesUrl("https://app-services.vorbalina.test/v1"));
    EXPECT_TRUE(Communication::IsAppServicesUrl("https://APP-services.dev.vorbalina.test/v1"));
    // The label differs in its last letter here and the domain in its last letter on the next
    // line, so a comparison that stops one character early would be caught.
    EXPECT_FALSE(Communication::IsAppServicesUrl("https://app-servicex.vorbalina.test/v1"));
    EXPECT_FALSE(Communication::IsAppServicesUrl("https://app-services.vorbalina.tesx/v1"));
}

TEST_F(HostsTest, UnsetHostsMatchNothing)
{
    AppServicesHosts::ResetStatics();
    EXPECT_FALSE(Communication::IsAppServicesUrl("https://app-services.vorbalina.test/v1"));
    // A lone dot is what an empty label and an empty domain would join to, so it must not pass as
    // a host.
    EXPECT_FALSE(AppServicesHosts::Current().IsHostOf(AppServicesHosts::Role::AppServices, "."));
}

TEST_F(HostsTest, HostsLoadFromTheirAssetOnFirstUse)
{
    // The folder and its file have to be in place before the reset, because the first use after
    // the reset is what loads them.
    QorSettings::SetResourceFolder(scope.DataFolder().Path());
    ASSERT_TRUE(engine::Files::WriteText(
        scope.DataFolder().File(AppServicesHosts::kAssetName),
        R"({"productionDomain":"example.test","appServicesLabel":"api","assetsLabel":"cdn",)"
        R"("promoLabel":"promo","staticContentLabel":"img","caFile":""})"));
    AppServicesHosts::ResetStatics();
    Qor::Env = Qor::Environment::Dev;
    // This call triggers the load. The static content label "img", the Dev label and the loaded
    // domain make up the host.
    EXPECT_EQ(Communication::HostUrl(AppServicesHosts::Role::StaticContent, "/i.png"), "https://img.dev.example.test/i.png");
    EXPECT_TRUE(Communication::IsAppServicesUrl("https://api.dev.example.test/v1"));
    // A file that is missing or does not read leaves the hosts as they are.
    EXPECT_FALSE(AppServicesHosts::LoadFromFile(scope.DataFolder().File("missing.json")));
    // The text is valid JSON, but the domain is a number. The load is refused as a whole, and the
    // domain loaded before stays.
    ASSERT_TRUE(engine::Files::WriteText(scope.DataFolder().File("bad.json"), R"({"productionDomain":5})"));
    EXPECT_FALSE(AppServicesHosts::LoadFromFile(scope.DataFolder().File("bad.json")));
    EXPECT_EQ(AppServicesHosts::Current().productionDomain, "example.test");
}

TEST(AppendQueryParametersTest, JoinsWithQuestionMarkThenAmpersandAndEncodes)
{
    // The values hold a space, "&" and "=", which would split or change the query if they were not
    // encoded.
    Communication::TextPairs params{{"gmt", "g 1"}, {"emh", "a&b=c"}};
    EXPECT_EQ(Communication::AppendQueryParameters("https://h/p", params), "https://h/p?gmt=g%201&emh=a%26b%3Dc");
    // The URL already has a query, so the first new pair is joined with "&" instead of a second
    // question mark.
    EXPECT_EQ(Communication::AppendQueryParameters("https://h/p?x=1", params), "https://h/p?x=1&gmt=g%201&emh=a%26b%3Dc");
    // An empty list adds nothing, not even the question mark.
    EXPECT_EQ(Communication::AppendQueryParameters("https://h/p", {}), "https://h/p");
    // The characters ~ . - _ need no encoding and stay in the key. The accented letter is two
    // bytes in UTF-8, C3 and A9, and each gets its own percent code.
    EXPECT_EQ(Communication::AppendQueryParameters("https://h/p", {{"k~.-_", "é"}}), "https://h/p?k~.-_=%C3%A9");
}

TEST(LogMaskingTest, SecretMembersAreMaskedAtAnyDepthAndInBrokenText)
{
    // A member is masked by its whole name or its ending, in any letter case: auth_token and
    // Refresh_Token are, tokens and token_count are not. The entire value goes, so the number 7
    // and a nested object both become the string "***", and an escaped quote does not end a value
    // early. Text cut off inside a secret is masked up to its end. The word token as a value, or
    // in plain prose, is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"auth":{"type":"Bearer","token":"abc","expires_at":"1/1/2030"}})",
         R"({"auth":{"type":"Bearer","token":"***","expires_at":"1/1/2030"}})"},
        {R"({"rf":{"ticket":"t\"1"},"security_token":"s","auth_token":"x","Refresh_Token":7})",
         R"({"rf":{"ticket":"***"},"security_token":"***","auth_token":"***","Refresh_Token":"***"})"},
        {R"({"tracking_token" : "tt", "tokens": 5, "token_count": 2})",
         R"({"tracking_token" : "***", "tokens": 5, "token_count": 2})"},
        {R"({"token":{"nested":"x"},"ok":"token"})", R"({"token":"***","ok":"token"})"},
        {R"([{"auth_ticket":"a"},{"client_secret":"c","password":"p"}])",
         R"([{"auth_ticket":"***"},{"client_secret":"***","password":"***"}])"},
        {R"({"auth":{"token":"cut)", R"({"auth":{"token":"***")"},
        {R"({"user":{"gmt":"g1","emh":"e1","oat":"o"}})", R"({"user":{"gmt":"***","emh":"***","oat":"o"}})"},
        {"not json at all token", "not json at all token"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Utils::MaskSecretsInText(in), out) << in;
}

TEST(LogMaskingTest, UserIdsInLoggedUrlsAreMasked)
{
    // Keys match in any letter case, and the fragment after "#" is not swallowed with the last
    // value.
    EXPECT_EQ(Utils::MaskUrlForLog("https://h/p?gmt=G1&x=1&EMH=E1&e=mail#f"), "https://h/p?gmt=***&x=1&EMH=***&e=***#f");
    // A key must match as a whole: egg and emhx merely contain or begin with masked names.
    EXPECT_EQ(Utils::MaskUrlForLog("https://h/p?egg=1&emhx=2"), "https://h/p?egg=1&emhx=2");
    EXPECT_EQ(Utils::MaskUrlForLog("https://h/p"), "https://h/p");
    EXPECT_EQ(Utils::MaskUrlForLog("https://h/p?encsso=X9&tid=T1&tidy=1"), "https://h/p?encsso=***&tid=***&tidy=1");
    EXPECT_EQ(Utils::MaskUrlForLog("https://h/p?token=T1&auth_token=T2&tokens=3"),
              "https://h/p?token=***&auth_token=***&tokens=3");
}

TEST(LogMaskingTest, LinkCredentialsAreMaskedInAnyText)
{
    // Covers two forms in one pass: members of a JSON record, and key=value pairs in text,
    // including a URL inside one of the record's strings. An object such as encsso is replaced
    // entirely. An empty value is masked as well, so "e=" turns into "e=***".
    const std::pair<const char*, const char*> cases[] = {
        // A record with a URL inside one of its strings and credentials as members of their own.
        {R"({"url":"https://h/p?promo-key=K&gmt=G1&e=E1#x","emh":"H1","encsso":{"a":1},"campaignId":"c"})",
         R"({"url":"https://h/p?promo-key=K&gmt=***&e=***#x","emh":"***","encsso":"***","campaignId":"c"})"},
        // Pairs at the start, behind "?" or "&" only; look-alike keys stay.
        {"gmt=G1&emh=H1&tid=T1", "gmt=***&emh=***&tid=***"},
        {"https://h/path&emh=H1&e=E1", "https://h/path&emh=***&e=***"},
        {"https://h/p?age=3&theme=dark&e=", "https://h/p?age=3&theme=dark&e=***"},
        {"no credentials here", "no credentials here"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Utils::MaskLinkCredentials(in), out) << in;
    // The key is looked at first: for a credential key the value is hidden whatever it holds. For
    // other keys the value is searched for credentials, so a link keeps its shape and plain text
    // like "mail" comes back unchanged.
    EXPECT_EQ(Utils::MaskLinkEntryForLog("EMH", "anything"), "***");
    EXPECT_EQ(Utils::MaskLinkEntryForLog("link", "https://h/p?e=E1"), "https://h/p?e=***");
    EXPECT_EQ(Utils::MaskLinkEntryForLog("media_source", "mail"), "mail");
}

TEST_F(HostsTest, TheMakersHostsAreTheProductionDomainAndTheNamesUnderIt)
{
    const AppServicesHosts& hosts = AppServicesHosts::Current();
    // Subdomains count at any depth, as the name with both promo and dev in front shows.
    for (const char* host : {"vorbalina.test", "www.vorbalina.test", "promo.dev.vorbalina.test"})
        EXPECT_TRUE(hosts.IsMakerHost(host)) << host;
    // A dot must stand before the domain, so a longer name that just ends in the same letters
    // fails. The parent "test" and a name that continues after the domain fail too.
    for (const char* host : {"", "test", "xvorbalina.test", "vorbalina.test.example", "example"})
        EXPECT_FALSE(hosts.IsMakerHost(host)) << host;
}

TEST(TextureCachePathTest, NormalisingForcesHttps)
{
    // Surrounding blanks and line breaks are trimmed before the scheme is replaced; a URL without
    // a scheme gets one.
    EXPECT_EQ(TextureCache::NormaliseUrl("  http://cdn.test/a.png \n"), "https://cdn.test/a.png");
    EXPECT_EQ(TextureCache::NormaliseUrl("https://cdn.test/a.png"), "https://cdn.test/a.png");
    EXPECT_EQ(TextureCache::NormaliseUrl("cdn.test/a.png"), "https://cdn.test/a.png");
    // Only a leading scheme goes: a URL carried in the query is kept.
    EXPECT_EQ(TextureCache::NormaliseUrl("http://cdn.test/i?src=https://other.test/b.png"),
              "https://cdn.test/i?src=https://other.test/b.png");
}

TEST(TextureCachePathTest, FileLiesUnderHostAndPathFoldersWithPrefixAndQuery)
{
    // The host and the path's folders become folders under the root, and the prefix goes in front
    // of the file name only.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test/x/y.png", "p_"), "/d/cdn.test/x/p_y.png");
    // The query follows "@" before the extension, so the file still ends in .png. "=" and "&" are
    // escaped as %3D and %26.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test/x/y.png?v=1&w=2", "p_"),
              "/d/cdn.test/x/p_y@v%3D1%26w%3D2.png");
    EXPECT_NE(TextureCache::CacheFilePath("/d", "https://cdn.test/y.png?v=1", ""),
              TextureCache::CacheFilePath("/d", "https://cdn.test/y.png?v=2", ""));
    // Even a bare "?" makes a different URL and therefore gets a file of its own.
    EXPECT_NE(TextureCache::CacheFilePath("/d", "https://cdn.test/y.png?", ""),
              TextureCache::CacheFilePath("/d", "https://cdn.test/y.png", ""));
    // A path that ends in a slash leaves no file name, so there is no cache path at all.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test/x/", ""), std::nullopt);
    // The port belongs to the folder name, with its colon escaped as %3A. A name without an
    // extension is accepted.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test:8443/y", ""), "/d/cdn.test%3A8443/y");
}

TEST(TextureCachePathTest, NoUrlLeavesTheCacheFolder)
{
    const char* hostile[] = {
        "https://cdn.test/../../etc/passwd",      "https://cdn.test/a/%2e%2e/%2E%2E/b.png",
        "https://../x.png",                        "https://cdn.test/./../.",
        "https://cdn.test/a/..",                   "https://cdn.test/a/b.png?x=/../../c",
        "https://cdn.test/a/b.png#/../../c",       "https://user@cdn.test/a.png",
    };
    for (const char* url : hostile)
    {
        // Either outcome is allowed here: no path at all, or one that passes the checks below. The
        // prefix tries to climb as well.
        std::optional<std::string> path = TextureCache::CacheFilePath("/d", url, "../");
        if (!path)
            continue;
        EXPECT_EQ(path->rfind("/d/", 0), 0u) << url;
        // No folder or file name on the way may be a parent or current-folder step.
        std::string rest = path->substr(3);
        // The three characters of "/d/" have been cut off, so the loop below sees just the names
        // under the root.
        std::size_t start = 0;
        // The bound includes the end of the text, so a path that ends in a slash yields one more,
        // empty name and fails the check.
        while (start <= rest.size())
        {
            std::size_t slash = rest.find('/', start);
            std::string name = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            EXPECT_NE(name, "..") << url << " -> " << *path;
            EXPECT_NE(name, ".") << url << " -> " << *path;
            EXPECT_FALSE(name.empty()) << url << " -> " << *path;
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
    }
    // A last step of ".." is kept as a file name with its dots escaped, so it no longer means the
    // parent folder.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test/a/..", ""), "/d/cdn.test/a/%2E%2E");
    // With its slash escaped, the prefix joins the file name. The name begins with two dots but is
    // not a parent step.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test/a.png", "../"), "/d/cdn.test/..%2Fa.png");
    // 300 letters and the extension make a name of 304 characters, above the 255 that many file
    // systems allow, so no path is returned.
    EXPECT_EQ(TextureCache::CacheFilePath("/d", "https://cdn.test/" + std::string(300, 'a') + ".png", ""), std::nullopt);
}

} // namespace
} // namespace qor::testing
