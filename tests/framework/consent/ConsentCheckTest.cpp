/*
 * Runs the consent check against the fake server and reads back what it sent and stored. A round
 * sets the stored and current user, sets the fake's answer and lets Check() run until it settles;
 * then the status calls, the reject-all calls and the stored uuid are compared. A reject-all goes
 * out after the status answer was taken in, so its query shows which uuid was stored by then. The
 * last test also asks for the URL directly: without a usable host and property id there is none,
 * and no request leaves.
 */
#include "tests/framework/consent/ConsentFixture.h"

#include "framework/core/UrlParts.h"

using qor::Qor;
using Level = qor::Qor::UserRegLevels;

namespace
{
using ConsentCheckTest = ConsentFixture;
} // namespace

TEST_F(ConsentCheckTest, AGuestAsksWithAnEmptyAccountIdKeepsTheUuidAndRejectsNothing)
{
    // The guest is marked do-not-sell, so the missing reject-all at the end is due to the guest
    // state and not to the flag.
    User(Level::Guest, true, "", "old-uuid");
    fake.Consent().SetStatus("new-uuid", false);
    Check();

    const auto calls = StatusCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].query, "authId=&ccpaUUID=old-uuid");
    EXPECT_EQ(calls[0].Header("Host"), Consent::kConsentHost);
    // The consent platform gets the common headers only: no token, no app identity, no device.
    for (const char* secret : {"Authentication", "App-Id", "App-Platform", "user_agent_id", "device_type"})
        EXPECT_FALSE(calls[0].HasHeader(secret)) << secret;
    EXPECT_EQ(calls[0].Header("Qor-Framework-Version"), "4.2.0");
    EXPECT_EQ(Store::Ud.Ccpauuid, "new-uuid");
    EXPECT_TRUE(RejectCalls().empty());
}

TEST_F(ConsentCheckTest, ARegisteredDoNotSellUserIsRejectedOnceUnlessThePlatformHasItAlready)
{
    struct Case
    {
        const char* name;
        Level level;
        bool doNotSell;
        bool rejectedAll;
        std::size_t rejects;
    };
    // One reject-all is due when the user does not sell and the platform's answer says rejectedAll
    // is false; rows two and three each break one half of that.
    const Case cases[] = {
        {"do-not-sell, not rejected yet", Level::FULL_REG_GOLD, true, false, 1},
        {"do-not-sell, already rejected", Level::FULL_REG_GOLD, true, true, 0},
        {"selling allowed", Level::MINI_REG, false, false, 0},
        {"silver do-not-sell", Level::FULL_REG_SILVER, true, false, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // The fake keeps recording across rounds, so the counts below hold only after a reset.
        fake.ClearRequests();
        User(test.level, test.doNotSell, "acct 1&x", "old-uuid");
        // The names put a slash and spaces in the uuid, so the reject-all query also proves the
        // encoding: "uuid/selling allowed" would become "uuid%2Fselling%20allowed".
        fake.Consent().SetStatus("uuid/" + std::string(test.name), test.rejectedAll);
        Check();
        ASSERT_EQ(StatusCalls().size(), 1u);
        // Values are percent-encoded; the e-mail hash never goes along.
        EXPECT_EQ(StatusCalls()[0].query, "authId=acct%201%26x&ccpaUUID=old-uuid");
        const auto rejects = RejectCalls();
        ASSERT_EQ(rejects.size(), test.rejects);
        if (!rejects.empty())
        {
            EXPECT_EQ(rejects[0].query,
                      "authId=acct%201%26x&ccpaUUID=" + qor::Utils::PercentEncode("uuid/" + std::string(test.name)));
            EXPECT_TRUE(rejects[0].body.empty());
        }
        EXPECT_EQ(fake.Requests().size(), 1 + test.rejects) << "nothing else is asked";
    }
}

TEST_F(ConsentCheckTest, AnswersThatDoNotParseOrFailStoreNothingAndAnEmptyUuidKeepsTheStoredOne)
{
    struct Case
    {
        const char* name;
        std::string body;
        bool fail;
    };
    const Case cases[] = {
        {"not JSON", "{\"userConsent\":", false},
        {"no userConsent", "{\"other\":1}", false},
        {"empty uuid", R"({"userConsent":{"ccpaUUID":"","rejectedAll":false}})", false},
        {"server error", "", true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        fake.ClearRequests();
        fake.ClearFailures();
        User(Level::FULL_REG_GOLD, true, "g-1", "kept-uuid");
        if (test.fail)
            fake.Fail("GET", Consent::StatusPath(kPropId), qor::testsupport::FakeAppServices::Failure::ServerError);
        else
            fake.Consent().SetStatusBody(test.body);
        int failures = 0;
        // Counts the reported connection failures of this round. Only the server error reports
        // one; an answer that arrives but does not parse ends quietly.
        Qor::ConnectionFail = [&failures](const std::string&, const std::string&, bool) { ++failures; };
        Check();
        EXPECT_EQ(Store::Ud.Ccpauuid, "kept-uuid");
        EXPECT_EQ(failures, test.fail ? 1 : 0);
        // Only the empty-uuid answer parsed: its reject-all carries the kept uuid.
        const auto rejects = RejectCalls();
        // One side is made a std::string so that the text is compared and not the two pointers.
        if (test.name == std::string("empty uuid"))
        {
            ASSERT_EQ(rejects.size(), 1u);
            EXPECT_EQ(rejects[0].query, "authId=g-1&ccpaUUID=kept-uuid");
        }
        else
            EXPECT_TRUE(rejects.empty());
    }
}

TEST_F(ConsentCheckTest, CallsGoOnlyToAPlainConfiguredConsentHost)
{
    // This user would cause a status call and perhaps a reject-all on a good host. Requests are
    // not cleared between rounds, so the one check for emptiness further down covers every Check()
    // of the test.
    User(Level::FULL_REG_GOLD, true, "g-1", "u");
    for (const char* host : {"", "evil.test/x", "a.test:8443", "user@consent.test", ".consent.test"})
    {
        SCOPED_TRACE(host);
        settings->consentHost = host;
        EXPECT_FALSE(qor::ConsentManagement::ConsentUrl("consent-status", "g", "u"));
        Check();
    }
    // The good host is put back, so the empty property id alone has to stop the call.
    settings->consentHost = Consent::kConsentHost;
    settings->propId = "";
    EXPECT_FALSE(qor::ConsentManagement::ConsentUrl("consent-status", "g", "u"));
    Check();
    EXPECT_TRUE(fake.Requests().empty());

    // The property id is one path segment: its slash must turn into %2F, or "p/1" would add a
    // level to the path.
    settings->propId = "p/1";
    EXPECT_EQ(*qor::ConsentManagement::ConsentUrl("reject-all", "g", "u"),
              std::string("https://") + Consent::kConsentHost + "/ccpa/ccpa/consent/p%2F1/reject-all?authId=g&ccpaUUID=u");
}
