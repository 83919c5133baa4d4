#pragma once

// The token exchange built from its plain layout, against the fake app-services server: the feeds
// on the static-content host, a signed-in user and the frames to let the host's queue run dry.

#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/framework/FakeExchangeEndpoints.h"

#include "framework/exchange/PrizeFooter.h"
#include "framework/exchange/PrizeFooterItem.h"
#include "framework/exchange/PrizeFooterMenu.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterScreen.h"

#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

#include <string>

class ExchangeFixture : public NavigationFixture
{
protected:
    using Exchange = qor::RedemptionCenter;
    using Footer = qor::Objects::PrizeFooter;

    void TearDown() override
    {
        NavigationFixture::TearDown();
        Footer::ResetStatics();
    }

    // The exchange as the framework host makes it, started.
    static Exchange* MakeExchange()
    {
        const auto screen = engine::Template<>::WithTransform<engine::ui::RectTransform>(
            "Redemption Center", [](engine::Object& root) { qor::RedemptionCenterScreen::Build(root); });
        engine::Object* root = screen.Instantiate();
        Frames(1);
        return root->GetComponent<Exchange>();
    }

    qor::testsupport::FakeExchangeEndpoints& Feeds() { return fake.Exchange(); }

    std::string FeedUrl(const char* path) const
    {
        return "https://" + fake.Hosts().HostName(qor::Utils::AppServicesHosts::Role::StaticContent, qor::Qor::Env) +
               path;
    }

    // What the navigation bar's configuration step leaves: both feed addresses.
    void NameFeeds()
    {
        qor::Uninav::RedemptionUrl = FeedUrl(qor::testsupport::FakeExchangeEndpoints::kPrizesPath);
        qor::Uninav::RedemptionCategoriesUrl = FeedUrl(qor::testsupport::FakeExchangeEndpoints::kCategoriesPath);
    }

    // Signed in, feeds named, the exchange made and both feeds loaded.
    Exchange* LoadedExchange()
    {
        SignIn(qor::Qor::UserRegLevels::FULL_REG_GOLD);
        NameFeeds();
        Exchange* exchange = MakeExchange();
        Settle();
        return exchange;
    }

    // The feed's giveaway numbers in the order listed.
    static std::vector<std::int64_t> Numbers(const std::vector<qor::Responses::PrizeData>& prizes)
    {
        std::vector<std::int64_t> out;
        for (const auto& prize : prizes)
            out.push_back(prize.giveaway_number);
        return out;
    }
};
