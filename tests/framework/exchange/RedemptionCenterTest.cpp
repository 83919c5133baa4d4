/*
 * Follows the exchange's data from the two feeds to the groomed list and the prize handed to
 * PrizeListLoaded, then checks the token tray, the list blocker, closing and the life of the
 * single instance. Loading needs a signed-in user and named feeds, and categories are asked for
 * before giveaways. The raw feed, the filter choices and the groomed list are static members of
 * Exchange, so tests can set them directly and call SetPrizeList without fetching. For the same
 * reason a test that runs several cases has to reset or clear them in between.
 */
#include "tests/framework/exchange/ExchangeFixture.h"

#include "framework/exchange/RedemptionCenterAccessibility.h"

#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>

using qor::Qor;
using qor::testsupport::FakeExchangeEndpoints;

namespace
{

class RedemptionCenterTest : public ExchangeFixture
{
protected:
    // The giveaway numbers PrizeListLoaded received (0 for none), in order.
    std::vector<std::int64_t> ListenToLoads()
    {
        // The handler is assigned, not added, so listening again does not record each load twice.
        // It writes to the fixture's member, which is where the tests read the numbers.
        Exchange::PrizeListLoaded = [this](std::shared_ptr<const qor::Responses::PrizeData> prize)
        { loaded.push_back(prize ? prize->giveaway_number : 0); };
        return loaded;
    }

    // Has to run before the feeds load, because the choice is looked up when the loaded prize is
    // handed over. The parameters are optional, hence the emplace.
    void ChooseFeatured(const char* choice)
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        config->app_params->uninavFeaturedPrize = choice;
        qor::Uninav::ConfigResponse = config;
    }

    std::vector<std::int64_t> loaded;
};

TEST_F(RedemptionCenterTest, StartsHiddenAndWaitsForTheConfigurationBeforeLoadingBothFeedsInOrder)
{
    SignIn(Qor::UserRegLevels::FULL_REG_GOLD);
    std::vector<std::string> outside;
    // Stands for the bar's own redeem handler. It is set before the exchange exists, so the test
    // can tell when the exchange takes the link over.
    Qor::RedeemBtnClickEvent = [&](const std::string& url) { outside.push_back(url); };
    ListenToLoads();
    Exchange* exchange = MakeExchange();
    ASSERT_NE(exchange, nullptr);
    EXPECT_TRUE(Exchange::IsInitialized);
    EXPECT_EQ(Exchange::Instance, exchange);
    EXPECT_EQ(exchange->GetObject().Name(), "RedemptionCenter");
    EXPECT_EQ(exchange->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->canvasGroup->BlocksRaycasts());

    // No feed named yet: nothing is asked and the bar's redeem link stays its own.
    Settle(60);
    EXPECT_EQ(fake.CountOf("GET", FakeExchangeEndpoints::kPrizesPath), 0u);
    // While no feed is named the event still reaches the outside handler, so users keep a working
    // link.
    Qor::RedeemBtnClickEvent.Invoke("outside");
    EXPECT_EQ(outside, std::vector<std::string>{"outside"});
    EXPECT_EQ(Exchange::CurrentCategory, 0);

    NameFeeds();
    ASSERT_TRUE(Settle());
    // The whole request list is compared, so order matters and a repeated or extra request would
    // fail too.
    EXPECT_EQ(Requests(), (Calls{std::string("GET ") + FakeExchangeEndpoints::kCategoriesPath,
                                 std::string("GET ") + FakeExchangeEndpoints::kPrizesPath}));
    // The id is read from the categories feed. It stays 0 when no category there has the weekly
    // slug.
    EXPECT_EQ(exchange->WeeklyPrizeId(), 9);
    ASSERT_TRUE(Exchange::_prizeCategories);
    EXPECT_EQ(Exchange::_prizeCategories->size(), 3u);
    ASSERT_TRUE(Exchange::_rawPrizeData);
    // Four giveaways arrive but two are listed: 101 and 103 are taken out as the weekly and
    // promotional prizes, while 102 is featured and still stays in the list.
    EXPECT_EQ(Exchange::_rawPrizeData->size(), 4u);
    EXPECT_EQ(Exchange::CurrentCategory, 1);
    ASSERT_TRUE(Exchange::WeeklyPrize);
    EXPECT_EQ(Exchange::WeeklyPrize->giveaway_number, 101);
    ASSERT_TRUE(Exchange::FeaturedPrize);
    EXPECT_EQ(Exchange::FeaturedPrize->giveaway_number, 102);
    ASSERT_TRUE(Exchange::PromotionalPrize);
    EXPECT_EQ(Exchange::PromotionalPrize->giveaway_number, 103);
    // The weekly grand prize is not in the list; featured first.
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (std::vector<std::int64_t>{102, 104}));
    // Without the "featured" choice the bar receives the weekly prize.
    EXPECT_EQ(loaded, std::vector<std::int64_t>{101});

    // The redeem link now opens the exchange inside the app.
    Qor::RedeemBtnClickEvent.Invoke("outside");
    // The count stays at 1, so the exchange has replaced the outside handler and not joined it.
    EXPECT_EQ(outside.size(), 1u);
    EXPECT_TRUE(exchange->IsOpen());
    EXPECT_TRUE(fake.Unrouted().empty());
}

TEST_F(RedemptionCenterTest, TheFeaturedChoiceHandsOverTheFeaturedPrize)
{
    ChooseFeatured("featured");
    ListenToLoads();
    LoadedExchange();
    EXPECT_EQ(loaded, std::vector<std::int64_t>{102});
}

TEST_F(RedemptionCenterTest, TheFeaturedChoiceWithoutAFeaturedGiveawayHandsOverNull)
{
    ChooseFeatured("featured");
    Feeds().SetPrizes("{\"data\":[]}");
    ListenToLoads();
    LoadedExchange();
    // An empty list is still a valid feed, so the load is announced, with null recorded here as 0.
    // A feed that cannot be read announces nothing.
    EXPECT_EQ(loaded, std::vector<std::int64_t>{0});
}

TEST_F(RedemptionCenterTest, FeedsThatFailOrDoNotReadChangeNothing)
{
    struct Case
    {
        const char* name;
        std::string body;
        int status;
        bool connectionFail;
    };
    // The list inside is valid and empty. Only the padding, which alone fills the limit, makes the
    // body too large to be accepted.
    const std::string oversized = "{\"data\":[],\"pad\":\"" + std::string(Exchange::MaxFeedBytes, 'x') + "\"}";
    // Only the failed status raises ConnectionFail, once per feed and so twice in all. A body that
    // arrives with 200 but cannot be used is dropped quietly.
    const Case cases[] = {
        {"server error", "{\"code\":500}", 500, true},
        {"empty", "", 200, false},
        {"cut short", "{\"data\":[{\"prize_name\":", 200, false},
        {"no data", "{}", 200, false},
        {"data not a list", "{\"data\":5}", 200, false},
        {"oversized", oversized, 200, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh runtime and framework, since an exchange or static data
        // left by the previous case would hide whether this feed was ignored. Feeds and handlers
        // are therefore set up after the reset.
        engine::Runtime::Reset();
        ResetFramework();
        qor::Controller::GetInstance();
        Feeds().SetPrizes(c.body, c.status);
        Feeds().SetCategories(c.body, c.status);
        int failures = 0;
        Qor::ConnectionFail = [&](const std::string&, const std::string&, bool) { ++failures; };
        ListenToLoads();
        // The fixture's member is outside what the reset covers, so it is emptied by hand.
        loaded.clear();
        Exchange* exchange = LoadedExchange();
        EXPECT_FALSE(Exchange::_rawPrizeData);
        EXPECT_FALSE(Exchange::_prizeCategories);
        EXPECT_EQ(Exchange::CurrentCategory, 0);
        EXPECT_EQ(exchange->WeeklyPrizeId(), 0);
        EXPECT_TRUE(loaded.empty());
        EXPECT_EQ(failures, c.connectionFail ? 2 : 0);
    }
}

TEST_F(RedemptionCenterTest, NotConnectedAsksForNothing)
{
    // The feeds are named and only the sign-in is left out, so the missing connection alone keeps
    // the exchange from asking.
    NameFeeds();
    ListenToLoads();
    MakeExchange();
    Settle();
    EXPECT_EQ(fake.CountOf("GET", FakeExchangeEndpoints::kPrizesPath), 0u);
    EXPECT_EQ(fake.CountOf("GET", FakeExchangeEndpoints::kCategoriesPath), 0u);
    EXPECT_FALSE(Exchange::_rawPrizeData);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(RedemptionCenterTest, LongFeedsKeepTheirFirstEntriesAndAFeedWithoutWeeklySlugLeavesTheIdAtZero)
{
    std::string prizes = "{\"data\":[";
    // Builds five entries more than the limit, numbered from 0, with a comma before every entry
    // but the first.
    for (std::size_t i = 0; i < Exchange::MaxFeedPrizes + 5; ++i)
        prizes += (i ? ",{\"giveaway_number\":" : "{\"giveaway_number\":") + std::to_string(i) + "}";
    Feeds().SetPrizes(prizes + "]}");
    Feeds().SetCategories("{\"data\":[{\"id\":1,\"name\":\"All\",\"slug\":\"all\"}]}");
    Exchange* exchange = LoadedExchange();
    ASSERT_TRUE(Exchange::_rawPrizeData);
    EXPECT_EQ(Exchange::_rawPrizeData->size(), Exchange::MaxFeedPrizes);
    // Numbering starts at 0, so keeping the first entries makes the last number the limit minus
    // one. Keeping the latest ones would give the limit plus four.
    EXPECT_EQ(Exchange::_rawPrizeData->back().giveaway_number,
              static_cast<std::int64_t>(Exchange::MaxFeedPrizes) - 1);
    EXPECT_EQ(exchange->WeeklyPrizeId(), 0);
}

TEST_F(RedemptionCenterTest, TheRefreshHookRegroomsTheStoredFeedWithDefaultChoicesWithoutFetching)
{
    // Before any feed: nothing to do.
    SignIn(Qor::UserRegLevels::FULL_REG_GOLD);
    Exchange* exchange = MakeExchange();
    // An arbitrary marker: with no stored feed the refresh must finish without putting the
    // category back to its default.
    Exchange::CurrentCategory = 7;
    EXPECT_TRUE(Run(exchange->ResetPrizeData()));
    EXPECT_EQ(Exchange::CurrentCategory, 7);

    NameFeeds();
    Settle();
    // Forgets the requests of the first load, so the last check sees only what the refresh itself
    // sends.
    fake.ClearRequests();
    Exchange::CurrentCategory = 7;
    Exchange::CurrentSortValue = Footer::SortValues::TokenLowToHigh;
    // The -1 leaves the range without an upper bound. Together with category 7 it cuts the list
    // down to 102, so the return of 104 shows that the choices were really reset.
    Exchange::CurrentPrizeFinderPrizeValues.push_back({500, -1});
    // Grooms the stored raw feed by the current static choices. Changing a choice has no effect on
    // the list until this runs.
    exchange->SetPrizeList();
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (std::vector<std::int64_t>{102}));
    EXPECT_TRUE(Run(exchange->ResetPrizeData()));
    EXPECT_EQ(Exchange::CurrentCategory, 1);
    EXPECT_EQ(Exchange::CurrentSortValue, Footer::SortValues::Default);
    EXPECT_TRUE(Exchange::CurrentPrizeFinderPrizeValues.empty());
    EXPECT_EQ(Numbers(Exchange::_groomedPrizes), (std::vector<std::int64_t>{102, 104}));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(RedemptionCenterTest, FinderRangesIncludeBothBoundsAndAnOpenUpperBound)
{
    Exchange* exchange = MakeExchange();
    auto feed = std::make_shared<std::vector<qor::Responses::PrizeData>>();
    // Giveaway n is worth n dollars and costs n tokens.
    for (int value : {99, 100, 200, 201, 249, 250, 499, 500})
    {
        qor::Responses::PrizeData prize;
        prize.giveaway_number = value;
        prize.cash_value = value;
        prize.tokens_per_entry = value;
        // From here on the fields are the same for every giveaway, so only its value and its token
        // cost can decide whether it is listed. The distant dates keep the result independent of
        // the day the test runs.
        prize.status = "enabled";
        prize.module_style = "default";
        prize.unlock_level = "Bronze";
        prize.drawing_date = "2099-01-01T00:00:00Z";
        prize.promotion_end = "2098-01-01T00:00:00Z";
        feed->push_back(prize);
    }
    // Puts the feed in place directly, with no sign-in or request, as grooming reads only the
    // static data.
    Exchange::_rawPrizeData = feed;
    Exchange::CurrentSortValue = Footer::SortValues::PrizeLowToHigh;
    using Ids = std::vector<std::int64_t>;
    struct Case
    {
        Footer::Range cash, tokens;
        Ids listed;
    };
    // Marks a case that sets no range of that kind. The loop compares with it and then leaves the
    // list of choices empty.
    const Footer::Range none{-2, -2};
    // The third cash range takes both 250 and 499 but neither 249 nor 500, and the fourth has no
    // upper end, so 500 is in. The first token range includes 200 and the second starts at 201, so
    // no giveaway falls into both.
    const Case cases[] = {
        {Footer::PrizeFinderPrizeValues[0].second, none, Ids{99}},
        {Footer::PrizeFinderPrizeValues[2].second, none, Ids{250, 499}},
        {Footer::PrizeFinderPrizeValues[3].second, none, Ids{500}},
        {none, Footer::PrizeFinderTokenValues[0].second, Ids{99, 100, 200}},
        {none, Footer::PrizeFinderTokenValues[1].second, Ids{201, 249, 250, 499, 500}},
    };
    for (const Case& c : cases)
    {
        // The choices are static lists, so without clearing them the ranges of earlier cases would
        // still apply.
        Exchange::CurrentPrizeFinderPrizeValues.clear();
        Exchange::CurrentPrizeFinderTokenValues.clear();
        if (c.cash != none)
            Exchange::CurrentPrizeFinderPrizeValues.push_back(c.cash);
        if (c.tokens != none)
            Exchange::CurrentPrizeFinderTokenValues.push_back(c.tokens);
        exchange->SetPrizeList();
        EXPECT_EQ(Numbers(Exchange::_groomedPrizes), c.listed);
    }
}

TEST_F(RedemptionCenterTest, TheTokenTrayFollowsTheLaidOutBalance)
{
    Exchange* exchange = MakeExchange();
    const float height = exchange->tokenBalanceTray->SizeDelta().y;
    // The text is written as soon as the task starts. The tray width has to wait for the label to
    // be laid out, hence the two frames before it is read.
    auto task = exchange->UpdateTokenBalance("1,234");
    exchange->StartTask(std::move(task));
    EXPECT_EQ(exchange->tokenBalance->Text(), "1,234");
    Frames(2);
    const float rendered = exchange->tokenBalance->GetRenderedValues().x;
    EXPECT_GT(rendered, 0.0f);
    // The tray is the rendered width plus a fixed 550, so a text 100 wide gives 650. The height
    // keeps its earlier value.
    EXPECT_FLOAT_EQ(exchange->tokenBalanceTray->SizeDelta().x, rendered + 550.0f);
    EXPECT_FLOAT_EQ(exchange->tokenBalanceTray->SizeDelta().y, height);

    // A longer balance widens the tray.
    exchange->StartTask(exchange->UpdateTokenBalance("1,234,567"));
    Frames(2);
    EXPECT_GT(exchange->tokenBalanceTray->SizeDelta().x, rendered + 550.0f);
}

TEST_F(RedemptionCenterTest, TheListBlockerFadesInTakesTouchesAndATapClosesTheOpenMenu)
{
    Exchange* exchange = LoadedExchange();
    Footer* footer = Footer::Instance;
    ASSERT_NE(footer, nullptr);
    auto& blocker = *exchange->listBlockerBtnCanvas;

    // Opening the sort menu also shows the blocker over the list, so nothing calls
    // ToggleListBlocker by hand in this part.
    footer->sortBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, footer->sortList.Get());
    EXPECT_FALSE(blocker.BlocksRaycasts()); // only once faded in
    // Thirty steps of 0.016 are 0.48 seconds, enough for the fade to end. Touches are taken only
    // from then on.
    for (int i = 0; i < 30; ++i)
        engine::Runtime::Current().Step(0.016f);
    EXPECT_FLOAT_EQ(blocker.Alpha(), 1.0f);
    EXPECT_TRUE(blocker.BlocksRaycasts());

    exchange->listBlockerBtn->Press();
    EXPECT_EQ(Footer::_currentMenuPopped, nullptr);
    // Hiding also removes the tap handler, so showing the blocker again later starts from zero and
    // does not add a second one.
    EXPECT_EQ(exchange->listBlockerBtn->onClick.ListenerCount(), 0);
    for (int i = 0; i < 30; ++i)
        engine::Runtime::Current().Step(0.016f);
    EXPECT_FLOAT_EQ(blocker.Alpha(), 0.0f);
    EXPECT_FALSE(blocker.BlocksRaycasts());

    // Showing it twice binds the tap once; shown and hidden at once, it ends hidden.
    exchange->ToggleListBlocker(true);
    exchange->ToggleListBlocker(true);
    EXPECT_EQ(exchange->listBlockerBtn->onClick.ListenerCount(), 1);
    // The fade-in is still under way when the blocker is hidden. Its end must not switch touches
    // back on, which is why the checks come after the full half second.
    exchange->ToggleListBlocker(false);
    for (int i = 0; i < 30; ++i)
        engine::Runtime::Current().Step(0.016f);
    EXPECT_FLOAT_EQ(blocker.Alpha(), 0.0f);
    EXPECT_FALSE(blocker.BlocksRaycasts());
}

TEST_F(RedemptionCenterTest, ClosingHidesTheScreenAndRaisesTheClosedEventWithOrWithoutTheDailyPrize)
{
    Exchange* exchange = MakeExchange();
    int closed = 0;
    Qor::RedemptionCenterClosedEvent += [&] { ++closed; };
    exchange->InternalRedeemLink("");
    // No feed is named, so the opened screen would stay invisible. Alpha and reader group are
    // switched on by hand to give closing something to undo.
    exchange->canvasGroup->SetAlpha(1);
    exchange->accessibleUIGroupRoot->SetEnabled(true);
    EXPECT_TRUE(exchange->IsOpen());
    // Takes effect within the call: the event, the alpha and the reader groups are all checked
    // without a frame in between.
    exchange->FadePrizes();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(exchange->IsOpen());
    EXPECT_EQ(exchange->canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(exchange->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(exchange->accessibleUIGroupRoot->Enabled());
    EXPECT_FALSE(exchange->redemptionCenterAccessibility->prizeListGroupRoot->Enabled());

    // With no handler nothing is raised, and nothing breaks.
    Qor::RedemptionCenterClosedEvent = nullptr;
    exchange->FadePrizes();
    EXPECT_EQ(closed, 1);
}

TEST_F(RedemptionCenterTest, AnExchangeThatGoesAwayWhileItsFeedsAreQueuedOrOnTheWayIsLeftAlone)
{
    SignIn(Qor::UserRegLevels::FULL_REG_GOLD);
    NameFeeds();
    ListenToLoads();
    // Queued, not started yet.
    Exchange* queued = MakeExchange();
    // Makes sure that the load is still in the queue, as otherwise the destruction below would
    // test a different moment.
    ASSERT_GT(qor::Controller::QueuedCount(), 0);
    engine::Destroy(&queued->GetObject());
    // The categories answer on the way, the giveaways still queued.
    fake.answerDelayMs = 100;
    Exchange* waiting = MakeExchange();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil(
        [&] { return fake.CountOf("GET", FakeExchangeEndpoints::kCategoriesPath) > 0; }));
    engine::Destroy(&waiting->GetObject());
    // Lets the late answer arrive and the queue empty. Neither may store data in the static
    // members or announce a load for an exchange that is gone.
    Settle();
    EXPECT_EQ(Exchange::Instance, nullptr);
    EXPECT_FALSE(Exchange::IsInitialized);
    EXPECT_FALSE(Exchange::_prizeCategories);
    EXPECT_FALSE(Exchange::_rawPrizeData);
    EXPECT_TRUE(loaded.empty());
}

TEST_F(RedemptionCenterTest, ASecondExchangeRemovesItselfAndTheFirstStaysInCharge)
{
    Exchange* first = MakeExchange();
    // The handle turns false once its object is destroyed, so it can still be checked after the
    // second exchange has removed itself. A plain pointer would dangle.
    const engine::Handle<engine::Object> second(engine::Object::Create("Second"));
    second->AddComponent<Exchange>();
    // The object is checked a frame later, which leaves the runtime time to carry out the removal.
    Frames(1);
    EXPECT_EQ(Exchange::Instance, first);
    EXPECT_FALSE(second);
    // The going of the second must not clear the shared instance and flag, which still belong to
    // the first.
    EXPECT_TRUE(Exchange::IsInitialized);
}

} // namespace
