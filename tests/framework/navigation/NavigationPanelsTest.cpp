/*
 * Feeds prize, VIP, rewards-level and welcome-token records into the bar and its dropdowns, then
 * checks texts, pictures, colours, stored values and queued pops. Records are either built by hand
 * and passed to the loading steps or served by the fake server and fetched by the bar. The level
 * button ties several inputs together: the spin flag, the configuration and the wheel service
 * decide which dropdown it opens. Loaded results live in static members of Uninav and in the
 * user-data store, so tests clear or replace them before counting. The loading steps read the
 * current user, so SignIn comes first wherever the outcome depends on the level.
 */
#include "tests/framework/navigation/NavigationBarFixture.h"
#include "tests/support/framework/FakeLevelUpEndpoints.h"

#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetPrizesResponse.h"
#include "framework/rewards/LevelUpGame.h"

#include "engine/core/Enum.h"
#include "engine/image/Texture.h"
#include "engine/ui/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

using qor::Qor;
using qor::Uninav;
using qor::UninavDropdowns::PrizeDropdown;
using qor::testsupport::FakeNavigationEndpoints;
using Feature = qor::Responses::GetFeatureResponse;
using L = qor::Qor::UserRegLevels;

namespace
{

class NavigationPanels : public NavigationBarFixture
{
protected:
    // A complete level record whose name and spin flag vary. The token numbers stay fixed, so
    // formatted amounts such as "7,000" and "25,000" can be expected literally.
    static Feature::RewardsLevelData Level(const std::string& name, bool spin)
    {
        Feature::RewardsLevelData level;
        level.level_name = name;
        level.has_rewards_spin = spin;
        level.tokens = 7000;
        level.tokens_alltime = 25000;
        Feature::LevelDetailsData details;
        details.name = name;
        details.min_tokens = 5000;
        details.max_tokens = 19999;
        details.hex_color = "#112233";
        details.with_spin_msg_headline = "Spin!";
        // Points at a foreign host on purpose: the tests expect the icon from a path built from
        // the level name, not from this address.
        details.image192x192 = "https://elsewhere.example/icon.png";
        level.level_details = details;
        return level;
    }

    // A loaded configuration with the level-up auto-pop for these levels.
    static void AutoPopFor(std::vector<std::string> levels, bool nativeLevelUp = true)
    {
        // Installed straight into the static member, without a request. An empty level list means
        // no level qualifies for the automatic pop.
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        config->app_params->levelUpAutoPop = true;
        config->app_params->levelUpAutoPopLevels = std::move(levels);
        config->app_params->enableNativeLevelUp = nativeLevelUp;
        Uninav::ConfigResponse = config;
    }

    // Whose dropdown the level button opens, after the slide.
    std::string LevelButtonOpens()
    {
        // Any open panel is closed first, because pressing the button of an open panel would close
        // it instead.
        bar->ClearDropdown();
        Step(0.8);
        Press(bar->levelButton);
        Step(0.8);
        // The pointer is taken before the panel is closed again, since CurrentDropdown is null
        // afterwards. "nothing" is also the answer for a panel that is neither of the two.
        const auto* open = bar->CurrentDropdown();
        bar->ClearDropdown();
        Step(0.8);
        if (open == bar->levelDropdown.Get())
            return "level";
        if (open == bar->levelUpDropdown.Get())
            return "level-up";
        return "nothing";
    }

    static std::string Text(const engine::Handle<engine::text::Label>& label) { return label->Text(); }
};

TEST_F(NavigationPanels, PrizePanelTextsAndPicture)
{
    struct Suffix
    {
        int day;
        const char* suffix;
    };
    // The last digit picks the suffix except for 11 to 13, which take "th": 21 gives "st", 11 does
    // not.
    for (const Suffix& c : {Suffix{1, "st"}, Suffix{2, "nd"}, Suffix{3, "rd"}, Suffix{11, "th"}, Suffix{12, "th"},
                            Suffix{13, "th"}, Suffix{21, "st"}, Suffix{22, "nd"}, Suffix{23, "rd"}, Suffix{31, "st"}})
        EXPECT_EQ(PrizeDropdown::GetDaySuffix(c.day), c.suffix) << c.day;

    MakeBar();
    PrizeDropdown& prize = *bar->prizeDropdown;
    prize.SetPrizeDescription(std::string(100, 'a'));
    EXPECT_EQ(Text(prize.prizeDescription), std::string(100, 'a'));
    // The limit is 100 characters before the dots: 100 stay untouched, while 101 become the first
    // 100 plus "...", 103 in all.
    prize.SetPrizeDescription(std::string(100, 'b') + "c");
    EXPECT_EQ(Text(prize.prizeDescription), std::string(100, 'b') + "...");

    qor::Responses::PrizeData data;
    data.description = "A car";
    data.drawing_date = "2025-03-21T16:00:00Z";
    data.tokens_per_entry = 12500;
    data.prize_name = "Car";
    // The host is looked up for the current environment, and the prefix is the path under which
    // the fake server hands out prize pictures. The picture's height then proves that the texture
    // came from there.
    data.image = "https://" + fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::Assets, Qor::Env) +
                 FakeNavigationEndpoints::kPrizeImagePrefix + "car.png";
    ASSERT_TRUE(Run(bar->LoadFeaturedPrize(std::make_shared<const qor::Responses::PrizeData>(data))));
    EXPECT_EQ(Text(prize.prizeTimeframeCopy), "AWARD DATE: Friday, March 21st, 2025");
    EXPECT_EQ(Text(prize.prizeEnterAmount), "12,500 TOKENS");
    EXPECT_EQ(Text(prize.prizeTitle), "Car");
    ASSERT_NE(prize.prizeImage->GetTexture(), nullptr);
    EXPECT_EQ(prize.prizeImage->GetTexture()->height, FakeNavigationEndpoints::kPrizeImageHeight);

    // Another culture; an unreadable date keeps the last one; a failed picture leaves none.
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    data.drawing_date = "soon";
    data.image = "https://" + fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::Assets, Qor::Env) +
                 FakeNavigationEndpoints::kPrizeImagePrefix + "missing.gif";
    // Still reports success: neither the unreadable date nor the missing picture fails the step,
    // and the amount is written anew with the German thousands separator.
    ASSERT_TRUE(Run(prize.InitializePrize(data)));
    EXPECT_EQ(Text(prize.prizeTimeframeCopy), "AWARD DATE: Friday, March 21st, 2025");
    EXPECT_EQ(Text(prize.prizeEnterAmount), "12.500 TOKENS");
    EXPECT_EQ(prize.prizeImage->GetTexture(), nullptr);
    data.drawing_date = "2025-03-21T16:00:00Z";
    ASSERT_TRUE(Run(prize.InitializePrize(data)));
    // Weekday and month follow the culture, while the label, the word order and the English day
    // suffix stay fixed.
    EXPECT_EQ(Text(prize.prizeTimeframeCopy), "AWARD DATE: Freitag, März 21st, 2025");
}

TEST_F(NavigationPanels, VipBadgesRingAndMessage)
{
    MakeBar();
    auto user = SignIn(L::MINI_REG);
    auto& vip = *bar->vipDropdown;
    auto& button = *bar->vipButton;
    const int superStar = static_cast<int>(Feature::VipBadgeType::SUPERSTAR);
    // Zero progress hides the ring. The panel and the button are set separately, so both need the
    // badge.
    vip.InitFromResponse(superStar, 0);
    button.InitFromResponse(superStar);
    EXPECT_TRUE(vip.starIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(vip.playerIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(vip.vipBadgeRing->GetObject().ActiveSelf());
    EXPECT_TRUE(button.btnStarIcon->GetObject().ActiveSelf());
    EXPECT_EQ(user->VipLevel, Qor::UserVipLevels::superStar);

    // An unknown badge shows no icon and keeps the level; progress shows the ring.
    vip.InitFromResponse(-1, 45);
    button.InitFromResponse(-1);
    EXPECT_FALSE(vip.starIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(button.btnStarIcon->GetObject().ActiveSelf());
    EXPECT_EQ(user->VipLevel, Qor::UserVipLevels::superStar);
    EXPECT_TRUE(vip.vipBadgeRing->GetObject().ActiveSelf());
    // The percentage is turned into a fraction for the fill, 45 / 100 = 0.45, while the label
    // keeps the whole number.
    EXPECT_FLOAT_EQ(vip.vipBadgeRing->FillAmount(), 0.45f);
    EXPECT_EQ(Text(vip.vipBadgeRingPercent), "45%");

    Feature::VipStatusData status;
    vip.SetMessage(status);
    // A status without a message falls back to the standard line.
    EXPECT_EQ(Text(vip.vipMessage), "Keep playing to level up!");
    status.msg.emplace();
    status.msg->detail.emplace();
    // 33 characters, long enough for the cut at ten to show.
    status.msg->detail->header = "Thirty-three characters of header";
    struct Name
    {
        const char* first;
        const char* shown;
    };
    // The length of the first name decides: 11 and 10 characters cut the header to its first ten,
    // without dots, while 9 characters leave it whole. "Bartholome" sits exactly on the limit.
    for (const Name& c : {Name{"Maximiliana", "Thirty-thr"}, Name{"Alexandra", "Thirty-three characters of header"},
                          Name{"Bartholome", "Thirty-thr"}})
    {
        // SignIn made this same record the current user, so SetMessage sees each new name without
        // another sign-in.
        user->FirstName = c.first;
        vip.SetMessage(status);
        EXPECT_EQ(Text(vip.vipMessage), c.shown) << c.first;
    }
}

TEST_F(NavigationPanels, LevelDetailsFillTheBarAndPickTheLevelDropdown)
{
    MakeBar();
    auto user = SignIn(L::MINI_REG);
    user->Initials = "AB";
    ASSERT_TRUE(Run(bar->LoadInterface(true))); // the logged-in row takes taps
    // No levels listed, so the automatic pop stays out of the dropdown checks below.
    AutoPopFor({});
    auto* wheel = MakeService<qor::LevelUpGame>("Wheel");
    wheel->LevelUpAvailable = true;

    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("gold", false))));
    const std::string staticHost = fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::StaticContent, Qor::Env);
    EXPECT_EQ(fake.CountOf("GET", "/rewards/dist/images/sprites/levels/192x192/gold@2x.png"), 1u);
    ASSERT_NE(Uninav::RewardIconImageTexture, nullptr);
    EXPECT_EQ(Uninav::RewardIconImageTexture->Height(), FakeNavigationEndpoints::kIcon192Height);
    EXPECT_EQ(bar->levelButtonIcon->GetTexture()->height, FakeNavigationEndpoints::kIcon192Height);
    EXPECT_EQ(Text(bar->levelDropdown->levelRange), "5,000 - 19,999");
    EXPECT_EQ(Text(bar->levelDropdown->levelName), "GOLD");
    // The two token numbers go to different panels: the current tokens to the prize panel, the
    // all-time tokens to the tokens panel.
    EXPECT_EQ(Text(bar->prizeDropdown->amount), "7,000");
    EXPECT_EQ(Text(bar->tokensDropdown->tokenAmount), "25,000");
    EXPECT_EQ(Text(bar->vipDropdown->playerIconLabel), "AB");
    EXPECT_EQ(user->RewardsLevel, Qor::UserRewardsLevels::gold);
    // Each pair of hex digits is one channel divided by 255, with alpha at 1: "#112233" gives
    // 0x11, 0x22 and 0x33.
    EXPECT_EQ(Uninav::RewardHexColor, (engine::Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));
    EXPECT_EQ(bar->levelDropdown->footer->GetColor(), Uninav::RewardHexColor);
    EXPECT_EQ(LevelButtonOpens(), "level");

    // Only at 162x162; a colour that does not parse tints nothing.
    Feature::RewardsLevelData ruby = Level(FakeNavigationEndpoints::kFallbackOnlyLevel, false);
    // Five digits instead of six, so parsing fails and the footer must keep the colour of the gold
    // level.
    ruby.level_details->hex_color = "#12345";
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(ruby)));
    // The larger size is asked for first and the smaller one after it fails, one request each. The
    // texture's height tells which of them was used.
    EXPECT_EQ(fake.CountOf("GET", "/rewards/dist/images/sprites/levels/192x192/ruby@2x.png"), 1u);
    EXPECT_EQ(fake.CountOf("GET", "/rewards/dist/images/sprites/levels/162x162/ruby@2x.png"), 1u);
    ASSERT_NE(Uninav::RewardIconImageTexture, nullptr);
    EXPECT_EQ(Uninav::RewardIconImageTexture->Height(), FakeNavigationEndpoints::kIcon162Height);
    EXPECT_EQ(bar->levelDropdown->footer->GetColor(), (engine::Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));

    // The server's level name is one path segment of the icon's address; no icon leaves none.
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("../../v1/user/status?x", false))));
    // Slashes and the question mark are percent-encoded, so the name can neither climb out of the
    // icon folder nor start a query. The count of zero below confirms that the user-status path
    // was not reached.
    EXPECT_TRUE(fake.LastRequestTo("GET", "/rewards/dist/images/sprites/levels/192x192/..%2F..%2Fv1%2Fuser%2Fstatus%3Fx@2x.png"));
    EXPECT_EQ(fake.CountOf("GET", "/v1/user/status"), 0u);
    EXPECT_EQ(Uninav::RewardIconImageTexture, nullptr);
    EXPECT_EQ(bar->levelButtonIcon->GetTexture(), nullptr);
    // A name that matches no known level leaves the user's level at the previous one.
    EXPECT_EQ(user->RewardsLevel, Qor::UserRewardsLevels::ruby);

    // The spin offer: level-up dropdown unless the native wheel says the user cannot spin.
    struct Case
    {
        bool spin;
        bool native;
        bool available;
        const char* opens;
    };
    // Without a spin the level dropdown opens even if the wheel is available. With a spin,
    // availability matters only when enableNativeLevelUp is on: native and unavailable gives
    // "level", not native and unavailable still gives "level-up".
    for (const Case& c : {Case{true, true, true, "level-up"}, Case{true, true, false, "level"},
                          Case{true, false, false, "level-up"}, Case{false, false, true, "level"}})
    {
        engine::json::Value config = FakeNavigationEndpoints::DefaultConfig();
        engine::json::Value params = config.Get("app_params");
        params.Set("enableNativeLevelUp", c.native);
        config.Set("app_params", params);
        Navigation().SetConfig(config);
        // The flag reaches the bar through the served configuration, so it is changed there and
        // loaded again for every case.
        ASSERT_TRUE(Run(bar->LoadConfig()));
        Settle();
        // Set once the queue is dry, right before the level details are loaded, so that work
        // queued by the configuration cannot change it in between.
        wheel->LevelUpAvailable = c.available;
        ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("gold", c.spin))));
        EXPECT_EQ(LevelButtonOpens(), c.opens) << c.spin << c.native << c.available;
    }
}

TEST_F(NavigationPanels, TheLevelUpPopIsOfferedOncePerLevel)
{
    MakeBar();
    SignIn(L::MINI_REG);
    MakeService<qor::LevelUpGame>("Wheel");
    AutoPopFor({"gold"});
    // The queue is static, so it is emptied to let the counts below start from zero.
    Uninav::Actions.clear();
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("gold", true))));
    EXPECT_EQ(Uninav::Actions.size(), 1u);
    EXPECT_EQ(Store::Ud.LastLevelUpSpinLevel, "gold");
    // The stored level equals the loaded one, so the second load queues nothing.
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("gold", true))));
    EXPECT_EQ(Uninav::Actions.size(), 1u);
    // The stored level survives a restart of the store.
    Store::Ud = {};
    // The copy in memory has just been emptied, so "gold" can come back only from what was saved.
    Store::LoadUserData();
    EXPECT_EQ(Store::Ud.LastLevelUpSpinLevel, "gold");
    // Not listed: no pop, stored all the same; no spin: nothing stored.
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("platinum", true))));
    EXPECT_EQ(Uninav::Actions.size(), 1u);
    EXPECT_EQ(Store::Ud.LastLevelUpSpinLevel, "platinum");
    // Gold differs from the stored platinum, yet without a spin the stored level is not touched.
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("gold", false))));
    EXPECT_EQ(Store::Ud.LastLevelUpSpinLevel, "platinum");
}

TEST_F(NavigationPanels, VipAndWelcomeTokensQueueTheirPopsAndGuestsChangeNothing)
{
    MakeBar();
    auto user = SignIn(L::MINI_REG);
    user->TokenBalance = 1234;
    user->AllTimeTokens = 5678;
    Uninav::Actions.clear();
    Feature::VipStatusData vip;
    vip.badge = Feature::VipBadgeType::VIP;
    // Alert values 0 and 2 queue no pop; the value 1 further down does. The badge and the user's
    // VIP level are taken over either way.
    for (int alert : {0, 2})
    {
        vip.alert = alert;
        ASSERT_TRUE(Run(bar->LoadVipStatus(vip)));
        EXPECT_TRUE(Uninav::Actions.empty()) << alert;
    }
    EXPECT_EQ(Uninav::VipBadgeType, static_cast<int>(Feature::VipBadgeType::VIP));
    EXPECT_EQ(user->VipLevel, Qor::UserVipLevels::vip);
    vip.alert = 1;
    ASSERT_TRUE(Run(bar->LoadVipStatus(vip)));
    EXPECT_EQ(Uninav::Actions.size(), 1u);
    // The third load of the status still leaves one handler on the close button, so loads replace
    // it rather than add to it.
    EXPECT_EQ(bar->vipDropdown->vipCloseButton->onClick.ListenerCount(), 1);

    Feature::WelcomeTokensData welcome;
    // Zero tokens count as no award: no text, no stored date and no further pop.
    welcome.tokens_awarded = 0;
    ASSERT_TRUE(Run(bar->LoadWelcomeTokens(welcome)));
    EXPECT_EQ(Text(bar->welcomeTokensDropdown->tokenAmount), "");
    EXPECT_EQ(Store::Ud.WelcomeTokensAwarded, "");
    EXPECT_EQ(Uninav::Actions.size(), 1u);
    welcome.tokens_awarded = 500;
    welcome.welcome_token_description = "Welcome back";
    ASSERT_TRUE(Run(bar->LoadWelcomeTokens(welcome)));
    EXPECT_EQ(Text(bar->welcomeTokensDropdown->tokenAmount), "500 TOKENS!");
    EXPECT_EQ(Text(bar->welcomeTokensDropdown->description), "Welcome back");
    // These two amounts come from the user record set at the start, 1234 and 5678, not from the
    // welcome data.
    EXPECT_EQ(Text(bar->prizeDropdown->amount), "1,234");
    EXPECT_EQ(Text(bar->tokensDropdown->tokenAmount), "5,678");
    // Stored as today's short date in the current culture, so the text depends on the culture set
    // in SetUp.
    EXPECT_EQ(Store::Ud.WelcomeTokensAwarded, engine::Culture::Current().ToShortDateString(engine::DateTime::Now()));
    EXPECT_EQ(Uninav::Actions.size(), 2u);

    // A guest: none of the steps changes anything.
    SignIn(L::Guest);
    // Emptied, so that any write made for the guest would show. The configuration lists gold and
    // the level carries a spin, which leaves the guest level as the reason why no pop is queued.
    Store::Ud.WelcomeTokensAwarded.clear();
    Store::Ud.LastLevelUpSpinLevel.clear();
    AutoPopFor({"gold"});
    const engine::Color color = Uninav::RewardHexColor;
    ASSERT_TRUE(Run(bar->LoadVipStatus(vip)));
    ASSERT_TRUE(Run(bar->LoadWelcomeTokens(welcome)));
    ASSERT_TRUE(Run(bar->LoadRewardsLevelDetails(Level("gold", true))));
    EXPECT_EQ(Uninav::Actions.size(), 2u);
    EXPECT_EQ(Store::Ud.WelcomeTokensAwarded, "");
    EXPECT_EQ(Store::Ud.LastLevelUpSpinLevel, "");
    EXPECT_EQ(Uninav::RewardHexColor, color);
    // No icon is requested for a guest, and nothing earlier in this test asks for one either.
    EXPECT_EQ(fake.CountOf("GET", "/rewards/dist/images/sprites/levels/192x192/gold@2x.png"), 0u);
}

} // namespace

namespace
{

TEST_F(NavigationPanels, ALosingWheelWithdrawsTheSpinOfferAndAWonGameIsOffered)
{
    MakeBar();
    SignIn(L::MINI_REG);
    ASSERT_TRUE(Run(bar->LoadInterface(true))); // the logged-in row takes taps
    engine::json::Value feature = FakeNavigationEndpoints::DefaultFeature();
    engine::json::Value uninav = feature.Get("uninav");
    // Reuses the first default level with a new name and a spin, then serves it as the sole entry,
    // so the outcome does not depend on other levels.
    engine::json::Value level = uninav.Get("rewards_level").At(0);
    level.Set("level_name", "gold");
    level.Set("has_rewards_spin", true);
    engine::json::Value levels = engine::json::Value::EmptyArray();
    levels.Push(level);
    uninav.Set("rewards_level", levels);
    feature.Set("uninav", uninav);
    Navigation().SetFeature(feature);
    // Adds the level-up game's endpoints to the same fake server, so the bar and the wheel talk to
    // one host.
    qor::testsupport::FakeLevelUpEndpoints levelUp(fake);
    auto* wheel = MakeService<qor::LevelUpGame>("Wheel");
    ASSERT_TRUE(Run(bar->LoadUninavData()));
    ASSERT_TRUE(Run(bar->LoadConfig()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LevelButtonOpens(), "level-up");

    // A won game stays on offer; the automatic pop is for the loaded level only.
    ASSERT_TRUE(Run(wheel->LoadLevelUpGame()));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(wheel->UserLevelLoaded, "gold");
    EXPECT_EQ(LevelButtonOpens(), "level-up");

    // A losing game: the refresh the wheel asks for withdraws the offer.
    wheel->ResetLevelUpGame();
    levelUp.SetStart(qor::testsupport::FakeLevelUpEndpoints::NoWin("t"));
    ASSERT_TRUE(Run(wheel->LoadLevelUpGame()));
    // The refresh asked for by the wheel goes through the host's queue, so the button is pressed
    // after that has run dry.
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(wheel->LevelUpAvailable);
    // The test leaves the served spin flag at true, so the change back to the level dropdown rests
    // on the wheel being unavailable.
    EXPECT_EQ(LevelButtonOpens(), "level");
}

} // namespace
