#include "tests/e2e/MainRoadFixture.h"

#include "framework/core/QorDataManager.h"

#include "engine/culture/Culture.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/time/DateTime.h"

#include <string>

namespace e2e
{
namespace
{

constexpr const char* kTokenPath = "/v1/auth/token";
// The account that a later launch's conversion data logs in.
constexpr const char* kOtherGmt = "other-gmt-42";
constexpr const char* kOtherEmh = "Other-Emh-43";

// The main road up to the lobby, with the attribution SDK answering as in the app (its conversion
// data arrives on the frame after it starts).
class AttributionRoad : public MainRoadFixture
{
protected:
    void StartWithConversionData(const std::string& json)
    {
        auto& sdk = engine::sdk::LocalAttribution::Instance();
        sdk.SetAutoComplete(true);
        sdk.SetConversionData(json);
        StartApp();
    }

    bool PlayUntilLobby(int maxFrames = 20000)
    {
        auto& runtime = engine::Runtime::Current();
        for (int frame = 0; frame < maxFrames && !Said("lobby: "); ++frame)
        {
            if (!player || player->GetOutcome() != App::ScriptedPlayer::Outcome::Playing)
                return false;
            runtime.Step(1.0f / 60.0f);
            if (engine::HttpClient::Shared().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Said("lobby: ");
    }

    std::size_t IndexOf(const std::string& start) const
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0)
                return i;
        return lines.size();
    }

    // A first run on the fresh data folder: an organic install that ends in the lobby as a guest.
    void FirstRun()
    {
        StartWithConversionData("{}");
        ASSERT_TRUE(PlayUntilLobby()) << Transcript();
        ASSERT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
        firstUser = qor::Utils::QorDataManager::Ud;
        ASSERT_FALSE(firstUser.Oat.empty());
    }

    // What the first run stored.
    qor::Responses::LocalUserData firstUser;

    static std::string LinkLoginConversion()
    {
        return std::string(R"({"is_first_launch":true,"media_source":"email","gmt":")") + kOtherGmt +
               R"(","emh":")" + kOtherEmh + R"("})";
    }

    // The token endpoint: a call with the link's account signs in the other user (or fails, when
    // told so); any other call answers the fake's user.
    void RouteTokens(bool linkLoginFails)
    {
        const std::string expiry = engine::Culture::Current().Format(engine::DateTime(2099, 12, 31, 23, 59, 59), "G");
        fake.Route("POST", kTokenPath, [this, expiry, linkLoginFails](const RecordedRequest& request) {
            const bool linkLogin = request.body.find(kOtherGmt) != std::string::npos;
            if (linkLogin && linkLoginFails)
                return Reply::Json(500, FakeAppServices::kServerErrorBody);
            engine::json::Value auth = engine::json::Value::EmptyObject();
            auth.Set("type", "Bearer");
            auth.Set("token", linkLogin ? "link-token" : "restored-token");
            auth.Set("expires_at", expiry);
            engine::json::Value answer = engine::json::Value::EmptyObject();
            answer.Set("auth", auth);
            answer.Set("user", linkLogin ? OtherUser() : fake.User());
            return Reply::Json(200, answer.Dump());
        });
    }

    static engine::json::Value OtherUser()
    {
        engine::json::Value user = FakeAppServices::DefaultUser();
        user.Set("first_name", "Bea");
        user.Set("gmt", kOtherGmt);
        user.Set("emh", kOtherEmh);
        user.Set("oat", "other-oat");
        return user;
    }
};

TEST_F(AttributionRoad, AnOrganicFirstLaunchReachesTheLobbyOnceConversionDataHasArrived)
{
    StartWithConversionData("{}");
    ASSERT_TRUE(PlayUntilLobby()) << Transcript();
    const std::size_t attribution = IndexOf("boot: attribution: organic install");
    ASSERT_LT(attribution, lines.size()) << Transcript();
    EXPECT_LT(attribution, IndexOf("lobby: ")) << Transcript();
    EXPECT_TRUE(qor::Utils::QorDataManager::GetAppIdData().installTracked);
    ASSERT_NE(Host(), nullptr);
    EXPECT_TRUE(Host()->ConversionDataLoaded());

    // The next launch is a repeat launch.
    Restart();
    StartWithConversionData(R"({"is_first_launch":false})");
    ASSERT_TRUE(PlayUntilLobby()) << Transcript();
    EXPECT_TRUE(Said("boot: attribution: repeat launch")) << Transcript();
}

// A link login whose token call fails: the launch goes on as the user stored before, whose file
// stays readable and unchanged in its account.
TEST_F(AttributionRoad, AFailingLinkLoginLeavesThePreviousUserAndItsFile)
{
    FirstRun();
    Restart();
    RouteTokens(true);
    StartWithConversionData(LinkLoginConversion());
    ASSERT_TRUE(PlayUntilLobby()) << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    // The link login was tried, and the first run's user stayed.
    const auto tokens = fake.RequestsTo("POST", kTokenPath);
    EXPECT_TRUE(std::any_of(tokens.begin(), tokens.end(), [](const RecordedRequest& request) {
        return request.body.find(kOtherGmt) != std::string::npos;
    }));
    for (int pass = 0; pass < 2; ++pass)
    {
        // In memory, then as read back from the file.
        if (pass == 1)
            qor::Utils::QorDataManager::LoadUserData();
        const qor::Responses::LocalUserData& stored = qor::Utils::QorDataManager::Ud;
        EXPECT_EQ(stored.Oat, firstUser.Oat) << pass;
        EXPECT_EQ(stored.Gmt, firstUser.Gmt) << pass;
        EXPECT_EQ(stored.Emh, firstUser.Emh) << pass;
    }
}

// The link login of a later launch: the token call carries the link's gmt and emh and the player
// arrives as that account.
TEST_F(AttributionRoad, ALaterLaunchWithAnotherAccountsLinkArrivesAsThatUser)
{
    FirstRun();
    Restart();
    RouteTokens(false);
    fake.ClearRequests();
    StartWithConversionData(LinkLoginConversion());
    ASSERT_TRUE(PlayUntilLobby()) << Transcript();
    EXPECT_TRUE(Said("boot: user Bea, registration ")) << Transcript();
    EXPECT_EQ(qor::Utils::QorDataManager::Ud.Gmt, kOtherGmt);
    const auto tokens = fake.RequestsTo("POST", kTokenPath);
    const bool sawBoth = std::any_of(tokens.begin(), tokens.end(), [](const RecordedRequest& request) {
        return request.body.find(kOtherGmt) != std::string::npos && request.body.find(kOtherEmh) != std::string::npos;
    });
    EXPECT_TRUE(sawBoth);
}

} // namespace
} // namespace e2e
