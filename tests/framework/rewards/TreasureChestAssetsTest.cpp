/*
 * Checks how the chest's kind word, the user's registration level and the rewards level become
 * bundle and asset paths, and how the bundles are then downloaded, held, swapped and read for
 * animator controllers. A plain test covers the path rules; the fixture serves packed bundles and
 * their manifest from a loopback HTTP server and points the static AssetBundleUtils at it. Tests
 * drive the component's tasks through Run, then compare held bundle names, delivered controllers,
 * the server's request log and captured log lines. The signed-in user is static state which the
 * path helpers read, so SignIn has to come before a load or a level-dependent path.
 */
#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleUtils.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"
#include "framework/rewards/TreasureChestAssets.h"

#include "tests/engine/net/LoopbackFixture.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace qor::Objects::Controllers::TreasureChest
{
namespace
{

using engine::testsupport::Reply;
using Levels = QorEnums::UserRewardsLevels;
using Reg = QorEnums::UserRegLevels;
using Controller = std::shared_ptr<const engine::anim::AnimatorController>;

// In the load tests a registered user's chest and gem come from two bundles, the gem's named after
// the rewards level, while a guest's chest comes from one bundle.
constexpr const char* kDailyCommon = "qor/treasurechest/dailycommon";
constexpr const char* kDailyYellow = "qor/treasurechest/dailytreasurechest.yellowdiamond";
constexpr const char* kDailyRuby = "qor/treasurechest/dailytreasurechest.ruby";
constexpr const char* kGuest = "qor/treasurechest/guesttreasurechest.bundle";

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The smallest controller the tests need, with one state. The name is what tells them which bundle
// a delivered controller came from.
std::string ControllerJson(std::string_view name)
{
    return "{\"name\":\"" + std::string(name) + "\",\"states\":[{\"name\":\"Idle\"}]}";
}

// Replaces the whole static user record, so nothing set on an earlier user carries over. The
// change is seen by the next path helper or load that reads the user.
void SignIn(Reg reg, Levels level)
{
    auto user = std::make_shared<Objects::QorUser>();
    user->RegLevel = reg;
    user->RewardsLevel = level;
    QorUserService::User = user;
}

TEST(TreasureChestNames, KindAndRewardsLevelPickTheBundlesAndAssets)
{
    struct Case
    {
        Reg reg;
        Levels level;
        const char* type;
        const char* kind;
        const char* common;
        const char* gemBundle;
        const char* chestAsset;
        const char* gemAsset;
    };
    // The kind word forms the folder and file prefix, and the rewards level loses its underscore.
    // Gold with "ftue" and black_diamond gives "firsttime", then "firsttimecommon" and
    // "firsttimetreasurechest.blackdiamond". The last two rows show that the common bundle follows
    // the registration level: a guest's "daily" keeps the kind "daily" but still uses the guest
    // bundle.
    const Case cases[] = {
        {Reg::MINI_REG, Levels::yellow_diamond, "daily", "daily", kDailyCommon, kDailyYellow,
         "assets/externalqor/clips/treasurechest/dailytreasurechest/dailytreasurechest.controller",
         "assets/externalqor/clips/treasurechest/dailytreasurechest/yellowdiamond/dailyyellowdiamond.overridecontroller"},
        {Reg::FULL_REG_GOLD, Levels::black_diamond, "ftue", "firsttime", "qor/treasurechest/firsttimecommon",
         "qor/treasurechest/firsttimetreasurechest.blackdiamond",
         "assets/externalqor/clips/treasurechest/firsttimetreasurechest/firsttimetreasurechest.controller",
         "assets/externalqor/clips/treasurechest/firsttimetreasurechest/blackdiamond/firsttimeblackdiamond.overridecontroller"},
        {Reg::Guest, Levels::bronze, "ftue", "guest", kGuest, "qor/treasurechest/guesttreasurechest.bronze",
         "assets/externalqor/clips/treasurechest/guesttreasurechest/guesttreasurechest.controller",
         "assets/externalqor/clips/treasurechest/guesttreasurechest/bronze/guestbronze.overridecontroller"},
        {Reg::Guest, Levels::bronze, "daily", "daily", kGuest, "qor/treasurechest/dailytreasurechest.bronze",
         "assets/externalqor/clips/treasurechest/dailytreasurechest/dailytreasurechest.controller",
         "assets/externalqor/clips/treasurechest/dailytreasurechest/bronze/dailybronze.overridecontroller"},
    };
    for (const Case& c : cases)
    {
        // Must precede the lookups: GetChestType("ftue") answers "firsttime" or "guest" depending
        // on the user signed in at that moment.
        SignIn(c.reg, c.level);
        const std::string kind = TreasureChestAssets::GetChestType(c.type);
        EXPECT_EQ(kind, c.kind) << c.type;
        EXPECT_EQ(TreasureChestAssets::GetCommonPath(kind), c.common);
        EXPECT_EQ(TreasureChestAssets::GetAssetBundlePath(kind), c.gemBundle);
        EXPECT_EQ(TreasureChestAssets::GetChestAssetPath(kind), c.chestAsset);
        EXPECT_EQ(TreasureChestAssets::GetGemAssetPath(kind), c.gemAsset);
    }
    // The level-complete screen's chest follows the same rule.
    EXPECT_EQ(TreasureChestAssets::GetChestAssetPath("unlock3"),
              "assets/externalqor/clips/treasurechest/unlock3treasurechest/unlock3treasurechest.controller");
    EXPECT_EQ(TreasureChestAssets::GetKindBundlePath("unlock3"), "qor/treasurechest/unlock3treasurechest.bundle");
    // Unknown and empty words throw here. LoadAssets is given the same "weekly" further down and
    // has to turn it into a logged error.
    EXPECT_THROW(TreasureChestAssets::GetChestType("weekly"), std::out_of_range);
    EXPECT_THROW(TreasureChestAssets::GetChestType(""), std::out_of_range);
    // This test has no fixture to tidy up after it, and a static user would outlive it.
    QorUserService::User.reset();
}

// GoogleTest builds a new fixture object for each test, so the temp folder and with it the
// download cache start out empty. The request counts depend on that.
class TreasureChestAssetsTest : public engine::testsupport::LoopbackFixture
{
protected:
    engine::TempFolder temp;
    TreasureChestAssets* assets = nullptr;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        engine::Runtime::Reset();
        // Static state is put back before the client, cache folder and configuration are set,
        // since bundles held from an earlier test could hide a download that this one counts.
        Utils::AssetBundleUtils::ResetStatics();
        Uninav::ResetStatics();
        Utils::AssetBundleUtils::SetHttpClient(&client);
        Utils::AssetBundleUtils::SetCacheFolder(temp.File("cache"));
        auto config = std::make_shared<Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        // The base of the download address. The platform folder and the bundle name follow it,
        // giving for example "/bundles/" + "Android/" + "qor/treasurechest/dailycommon".
        config->app_params->newAssetBundlePath = CdnUrl("/bundles/");
        Uninav::ConfigResponse = config;

        std::map<std::string, std::string> hashes;
        for (const char* name : {kDailyCommon, kDailyYellow, kDailyRuby, kGuest})
            hashes[name] = "h1";
        // The manifest is itself a bundle, named after the platform, whose single asset is the
        // text listing the bundle hashes. It costs one request of its own, which the guest test
        // counts.
        server.On("GET", "/bundles/Android/Android",
                  Reply::Bytes(200, Utils::AssetBundle::Pack("Android", {{Utils::AssetBundleUtils::kManifestAssetName,
                                                                           Bytes(Utils::AssetBundleManifest::ToText(hashes))}})));
        Serve(kDailyCommon, TreasureChestAssets::GetChestAssetPath("daily"), ControllerJson("DailyChest"));
        // The user changes between the Serve calls because GetGemAssetPath reads the rewards level
        // when called: the same "daily" yields the yellow path here and the ruby path below. A
        // guest is left signed in at the end, so each test signs in its own user before loading.
        SignIn(Reg::MINI_REG, Levels::yellow_diamond);
        Serve(kDailyYellow, TreasureChestAssets::GetGemAssetPath("daily"), ControllerJson("YellowGem"));
        SignIn(Reg::MINI_REG, Levels::ruby);
        Serve(kDailyRuby, TreasureChestAssets::GetGemAssetPath("daily"), ControllerJson("RubyGem"));
        SignIn(Reg::Guest, Levels::bronze);
        Serve(kGuest, TreasureChestAssets::GetChestAssetPath("guest"), ControllerJson("GuestChest"));

        assets = engine::Object::Create<engine::Transform>("Treasure Chest")->AddComponent<TreasureChestAssets>();
    }

    void TearDown() override
    {
        engine::Runtime::Reset();
        Utils::AssetBundleUtils::ResetStatics();
        Uninav::ResetStatics();
        QorUserService::User.reset();
    }

    // Packs one asset into one bundle. A later reply for the same path has to win over an earlier
    // one, as the failure test overrides this setup with a 503 and then serves the bundle again.
    void Serve(const std::string& bundle, const std::string& asset, const std::string& text)
    {
        server.On("GET", "/bundles/Android/" + bundle, Reply::Bytes(200, Utils::AssetBundle::Pack(bundle, {{asset, Bytes(text)}})));
    }

    // The predicate does the work as well as the asking: each call advances the runtime by a 16 ms
    // frame, while PumpUntil keeps the HTTP client moving. Callers check the result, because a
    // task that never ends shows up as false.
    bool Run(engine::Task<void> task)
    {
        engine::TaskHandle handle = assets->StartTask(std::move(task));
        return engine::testsupport::PumpUntil(client, [&] {
            engine::Runtime::Current().Step(0.016f);
            return !handle.IsRunning();
        });
    }

    // Compares the full path, so one bundle's count isn't raised by another's. A bundle taken from
    // memory or the cache sends no request and leaves the count alone.
    std::size_t RequestsTo(const std::string& bundle) const
    {
        std::size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.path == "/bundles/Android/" + bundle ? 1 : 0;
        return count;
    }

    // Runs a controller request; the outer optional tells whether the callback came at all.
    std::optional<Controller> ChestController(std::string type)
    {
        // Three outcomes are possible: empty when no callback came, a held null when the callback
        // brought no controller, and a held pointer on success. The callback writes here by
        // reference, so the task has to finish before this function returns.
        std::optional<Controller> got;
        auto keep = [&got](Controller c) { got = std::move(c); };
        EXPECT_TRUE(Run(assets->GetChestController(std::move(type), std::move(keep))));
        return got;
    }
    std::optional<Controller> GemController()
    {
        std::optional<Controller> got;
        auto keep = [&got](Controller c) { got = std::move(c); };
        EXPECT_TRUE(Run(assets->GetGemController(std::move(keep))));
        return got;
    }
};

TEST_F(TreasureChestAssetsTest, RegisteredUserGetsChestAndGemAndTheSameLoadDownloadsNothingMore)
{
    SignIn(Reg::MINI_REG, Levels::yellow_diamond);
    ASSERT_TRUE(Run(assets->LoadAssets("daily")));
    EXPECT_EQ(assets->CurrentChestBundle(), kDailyCommon);
    EXPECT_EQ(assets->CurrentGemBundle(), kDailyYellow);

    auto chest = ChestController("daily");
    ASSERT_TRUE(chest && *chest);
    EXPECT_EQ((*chest)->name, "DailyChest");
    auto gem = GemController();
    ASSERT_TRUE(gem && *gem);
    EXPECT_EQ((*gem)->name, "YellowGem");

    // Same user and same kind, so both bundle names match those already held and the counts below
    // stay at 1.
    ASSERT_TRUE(Run(assets->LoadAssets("daily")));
    EXPECT_EQ(RequestsTo(kDailyCommon), 1u);
    EXPECT_EQ(RequestsTo(kDailyYellow), 1u);

    // A new rewards level swaps only the gem bundle; the old one is unloaded.
    const auto oldGem = assets->GemBundle();
    SignIn(Reg::MINI_REG, Levels::ruby);
    ASSERT_TRUE(Run(assets->LoadAssets("daily")));
    EXPECT_FALSE(oldGem->IsLoaded());
    EXPECT_EQ(assets->CurrentGemBundle(), kDailyRuby);
    // The common bundle's name doesn't depend on the rewards level, so going from yellow to ruby
    // leaves the chest in place.
    EXPECT_EQ(RequestsTo(kDailyCommon), 1u);
    gem = GemController();
    ASSERT_TRUE(gem && *gem);
    EXPECT_EQ((*gem)->name, "RubyGem");
}

TEST_F(TreasureChestAssetsTest, GuestLoadsOnlyTheGuestChest)
{
    SignIn(Reg::Guest, Levels::bronze);
    ASSERT_TRUE(Run(assets->LoadAssets("ftue")));
    EXPECT_EQ(assets->CurrentChestBundle(), kGuest);
    // GetAssetBundlePath would name a gem bundle for a guest too; it is the load that leaves it
    // out.
    EXPECT_TRUE(assets->CurrentGemBundle().empty());
    EXPECT_EQ(server.Requests().size(), 2u); // the manifest and the guest chest
    auto chest = ChestController("ftue");
    ASSERT_TRUE(chest && *chest);
    EXPECT_EQ((*chest)->name, "GuestChest");

    // After sign-up the kind word changes and the registered chest replaces the guest one.
    const auto guestBundle = assets->ChestBundle();
    // Signing up alone swaps nothing. The next load finds that the wanted name is now the daily
    // common bundle and lets the guest one go.
    SignIn(Reg::MINI_REG, Levels::yellow_diamond);
    ASSERT_TRUE(Run(assets->LoadAssets("daily")));
    EXPECT_FALSE(guestBundle->IsLoaded());
    EXPECT_EQ(assets->CurrentChestBundle(), kDailyCommon);
}

TEST_F(TreasureChestAssetsTest, FailuresDeliverNoControllerAndAreLogged)
{
    SignIn(Reg::MINI_REG, Levels::yellow_diamond);
    {
        // Asking before anything is held: logged, no callback.
        engine::LogCapture log;
        // The helper still expects the task to end, so a caller can wait for the task but not for
        // the callback.
        EXPECT_FALSE(ChestController("daily").has_value());
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back().text, TreasureChestAssets::kNotLoadedError);
    }
    {
        // An unknown kind stops the load before any download.
        engine::LogCapture log;
        // The task finishes normally although GetChestType throws for this word. Not even the
        // manifest is asked for.
        ASSERT_TRUE(Run(assets->LoadAssets("weekly")));
        EXPECT_TRUE(server.Requests().empty());
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back().level, engine::Log::Level::Error);
        EXPECT_FALSE(ChestController("weekly").has_value());
    }
    // A failed fetch: the controller request yields none, and the next load tries again.
    server.On("GET", std::string("/bundles/Android/") + kDailyCommon, Reply::Text(503, "down"));
    {
        engine::LogCapture log;
        ASSERT_TRUE(Run(assets->LoadAssets("daily")));
    }
    // Nothing is held after the 503, yet the request below does call back, with null. It stays
    // silent when no load has got as far as fetching.
    EXPECT_EQ(assets->ChestBundle(), nullptr);
    auto chest = ChestController("daily");
    ASSERT_TRUE(chest.has_value());
    EXPECT_EQ(*chest, nullptr);
    // A valid bundle with an asset under another path: the download succeeds and the lookup by
    // controller path finds nothing. The request count reaches 2, one for the 503 and one for
    // this.
    Serve(kDailyCommon, "something else", "{}");
    ASSERT_TRUE(Run(assets->LoadAssets("daily")));
    EXPECT_EQ(RequestsTo(kDailyCommon), 2u);
    // A bundle without the controller asset also yields none.
    chest = ChestController("daily");
    ASSERT_TRUE(chest.has_value());
    EXPECT_EQ(*chest, nullptr);
}

} // namespace
} // namespace qor::Objects::Controllers::TreasureChest
