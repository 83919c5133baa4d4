#pragma once

// The daily prize screen as its template builds it (panel, countdowns, popups, card, gift box),
// against the fake app-services server, with skins from an in-memory resource table and the
// culture en-US.

#include "tests/framework/navigation/NavigationFixture.h"
#include "tests/support/framework/FakeDailyPrizeEndpoints.h"

#include "framework/ads/AdManager.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeView.h"
#include "framework/dailyprize/EntriesPanel.h"
#include "framework/dailyprize/GiftBox.h"
#include "framework/dailyprize/HowItWorks.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/dailyprize/PrizeCountdownTimer.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/ui/SkinResources.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalHeaderBidding.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <optional>
#include <string>

class DailyPrizeFixture : public NavigationFixture
{
protected:
    using Panel = qor::Objects::Controllers::DailyPrize::EntriesPanel;
    using Timer = qor::Objects::Controllers::DailyPrize::PrizeCountdownTimer;
    using MaxPopup = qor::Objects::Controllers::DailyPrize::MaxEntriesPopupController;
    using Help = qor::Objects::Controllers::DailyPrize::HowItWorks;
    using Card = qor::Objects::Controllers::DailyPrize::ProductController;
    using Levels = qor::Qor::UserRegLevels;

    void SetUp() override
    {
        NavigationFixture::SetUp();
        _previousCulture = engine::Culture::Current();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        qor::Skins::SkinResources::SetLoader([this](const std::string& name) -> std::optional<std::string> {
            const auto it = resources.find(name);
            if (it == resources.end())
                return std::nullopt;
            return it->second;
        });
    }

    void TearDown() override
    {
        NavigationFixture::TearDown();
        engine::Culture::SetCurrent(_previousCulture);
    }

    template <class T = engine::Object>
    static engine::Object* Node(const char* name, engine::Object* parent)
    {
        return engine::Object::Create<engine::ui::RectTransform>(name, parent);
    }
    static engine::text::Label* Text(const char* name, engine::Object* parent, const std::string& text = {})
    {
        auto* label = Node(name, parent)->AddComponent<engine::text::Label>();
        label->SetText(text);
        return label;
    }
    static engine::ui::Image* Picture(const char* name, engine::Object* parent)
    {
        return Node(name, parent)->AddComponent<engine::ui::Image>();
    }
    static engine::ui::Button* Btn(const char* name, engine::Object* parent)
    {
        engine::Object* object = Node(name, parent);
        object->AddComponent<engine::ui::Image>();
        return object->AddComponent<engine::ui::Button>();
    }
    static Timer* MakeTimer(const char* name, engine::Object* parent)
    {
        engine::Object* object = Node(name, parent);
        auto* timer = object->AddComponent<Timer>();
        timer->timerLabel = Text("Time", object);
        timer->titleOneLabel = Text("Title 1", object);
        timer->titleTwoLabel = Text("Title 2", object);
        timer->titleThreeLabel = Text("Title 3", object);
        timer->formattedTimer = Text("Words", object);
        return timer;
    }

    // The whole screen under a root canvas, started (one frame) once the remote configuration is
    // there, as in the app (an empty one unless the test set its own): the daily prize is on, and a
    // signed-in user's status is read.
    void BuildScreen()
    {
        if (!qor::Uninav::ConfigResponse)
            qor::Uninav::ConfigResponse = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        engine::Object* canvas = Node("Framework Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Object* root = Node("[Daily Prize]", canvas);
        prize = root->AddComponent<qor::DailyPrize>();
        view = root->AddComponent<qor::DailyPrizeView>();
        prize->uiCanvasGroup = Node("Swivel", root)->AddComponent<engine::ui::CanvasGroup>();
        prize->bodyCanvasGroup = Node("Body", root)->AddComponent<engine::ui::CanvasGroup>();
        prize->infoBtn = Btn("Info", root);

        footerEntries = Node("Footer Entries", root);
        footerEntries->AddComponent<engine::ui::Image>();
        view->footerLeftBoxTransform = &footerEntries->TransformAs<engine::ui::RectTransform>();

        BuildEntriesPanel(root);
        BuildMaxPopup(root);
        BuildHowItWorks(root);
        BuildCard(root);
        BuildGiftBox(root);
        prize->entriesPanel = panel;
        view->entriesPanelTransform = &panel->GetTransform();
        prize->howItWorks = help;
        prize->currentContainer = card;
        view->giftBox = giftBox;
        Frames(1);
    }

    void BuildEntriesPanel(engine::Object* root)
    {
        engine::Object* object = Node("Entries Panel", root);
        panel = object->AddComponent<Panel>();
        engine::Object* registered = Node("Registered Anchor", object);
        engine::Object* unregistered = Node("Unregistered Anchor", object);
        engine::Object* box = Node("Entries Box", registered);
        panel->registeredEntriesAnchor = &registered->GetTransform();
        panel->unregisteredEntriesAnchor = &unregistered->GetTransform();
        panel->entriesLayoutTransform = &box->GetTransform();
        panel->entriesHeaderTransform = &Node("Header", object)->GetTransform();
        panel->raysTransform = &Node("Rays", object)->GetTransform();
        panel->entriesHeaderLabel = Text("Header Label", object);
        panel->entriesLabel = Text("Entries Label", box);
        panel->timerTitle = Text("Timer Title", object);
        panel->backgroundImage = Picture("Background", object);
        panel->entryImage = Picture("Entry", box);
        panel->maxLockImage = Picture("Max Lock", box);
        panel->guestLockImage = Picture("Guest Lock", box);
        panel->decorationImage = Picture("Decoration", object);
        panel->registerBtn = Btn("Register", object);
        panel->registerBtnImage = panel->registerBtn->GetComponent<engine::ui::Image>();
        panel->lockColor = engine::Color(0.5f, 0.5f, 0.5f, 1);
        panelTimer = MakeTimer("Panel Timer", object);
        panel->prizeCountdownTimer = panelTimer;
    }

    void BuildMaxPopup(engine::Object* root)
    {
        engine::Object* object = Node("Max Entries Popup", root);
        maxPopup = object->AddComponent<MaxPopup>();
        maxPopup->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
        maxPopup->blockerCanvasGroup = Node("Blocker", object)->AddComponent<engine::ui::CanvasGroup>();
        engine::Object* safe = Node("Safe Area", object);
        maxPopup->popupSafeAreaTransform = &safe->TransformAs<engine::ui::RectTransform>();
        maxPopup->popupPanelContainerTransform = &Node("Container", safe)->TransformAs<engine::ui::RectTransform>();
        maxPopup->entriesTitleLabel = Text("Title", object, "Max Entries");
        maxPopup->entriesTotalLabel = Text("Total", object);
        maxPopup->mainCopyLabel = Text("Copy", object);
        maxPopup->topCloseBtn = Btn("Close", object);
        maxPopup->confirmBtn = Btn("Confirm", object);
        maxPopup->blurImage = Picture("Blur", object);
        maxPopup->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
        prize->maxEntriesPopupController = maxPopup;
    }

    void BuildHowItWorks(engine::Object* root)
    {
        engine::Object* object = Node("How It Works", root);
        help = object->AddComponent<Help>();
        help->canvas = object->AddComponent<engine::ui::CanvasGroup>();
        help->closeBtn = Btn("Close", object);
        help->playCopy = Text("Play", object, "Play to earn {PrizeType} entries, {PrizeType} every day");
        help->earnCopy = Text("Earn", object, "Earn {PrizeType} entries");
        help->winCopy = Text("Win", object, "Drawing at {DrawingTime}");
        help->footerDynamicLabel = Text("Footer", object, "{PrizeType} Prize");
        help->playTransform = &Node("Play Panel", object)->GetTransform();
        help->earnTransform = &Node("Earn Panel", object)->GetTransform();
        help->winTransform = &Node("Win Panel", object)->GetTransform();
        helpTimer = MakeTimer("Help Timer", object);
        help->timer = helpTimer;
    }

    void BuildCard(engine::Object* root)
    {
        engine::Object* object = Node("Prize Card", root);
        card = object->AddComponent<Card>();
        card->productAspectRatio = object->AddComponent<engine::ui::AspectRatioFitter>();
        card->titleLabel = Text("Title", object);
        card->productCopyLabel = Text("Copy", object);
        card->valueBannerLabel = Text("Banner", object);
        card->prizeDetailValueBannerLabel = Text("Detail Banner", object);
        card->productValue = Text("Value", object);
        card->productValueBg = Text("Value Bg", object);
        card->productOverlay = Picture("Overlay", object);
        card->productImage = Node("Picture", object)->AddComponent<engine::ui::RawImage>();
        card->productGameObject = &card->productImage->GetObject();
        card->productInfoBtn = Btn("Info", object);
        card->productInfoBackBtn = Btn("Back", object);
        card->productTitleContainerTransform = &Node("Title Box", object)->TransformAs<engine::ui::RectTransform>();
        card->productValueContainerTransform = &Node("Value Box", object)->TransformAs<engine::ui::RectTransform>();
        card->panelTransform = &Node("Panel", object)->TransformAs<engine::ui::RectTransform>();
        card->productOverlayGroupRoot =
            card->productOverlay->GetObject().AddComponent<engine::access::AccessibleGroupRoot>();
        card->productInfoBtnImage = card->productInfoBtn->GetComponent<engine::ui::Image>();
        card->productInfoBackBtnImage = card->productInfoBackBtn->GetComponent<engine::ui::Image>();
        card->outerBorder = Picture("Outer Border", object);
        card->innerBorder = Picture("Inner Border", object);
        card->productTitleBg = Picture("Title Background", object);
        card->productImageMask = Picture("Mask", object);
        card->valueBannerOverlayLabel = Text("Overlay Banner", object);
        card->takeTheCashLabel = Text("Take The Cash", object);
        card->takeTheCashOverlayLabel = Text("Overlay Take The Cash", object);
        card->prizeDetailLabel = Text("Prize Detail", object);
    }

    void BuildGiftBox(engine::Object* root)
    {
        engine::Object* object = Node("Gift Box", root);
        giftBox = object->AddComponent<qor::GiftBox>();
        giftBox->noiseGlowImage = Picture("Noise", object);
        giftBox->giftBoxImage = Picture("Box", object);
        giftBox->platformImage = Picture("Platform", object);
        giftBox->glowPlatformImage = Picture("Glow", object);
    }

    // The weekly prize's screen for a gold account (the configuration featuring it, nothing else).
    void BuildWeeklyPrizeScreen()
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = "weeklyprize";
        qor::Uninav::ConfigResponse = config;
        SignIn(Levels::FULL_REG_GOLD);
        BuildScreen();
    }

    // Frames of `seconds` of game time, the clock moving with them.
    void Advance(double seconds, float dt = 0.0625f)
    {
        for (double done = 0; done < seconds - 1e-9; done += dt)
        {
            clock->Advance(engine::TimeSpan::FromSeconds(dt));
            engine::Runtime::Current().Step(dt);
        }
    }

    static int CountOf(const std::vector<std::string>& names, const std::string& name)
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // The daily prize's rewarded ad on the mediation stand-in: the configuration gets an ad group "g"
    // whose rewarded ad (unit kDoublerUnit) serves the daily prize, and the ad is loaded.
    static constexpr const char* kDoublerUnit = "max-r";
    static void LoadDoublerAd(qor::Responses::GetAppServicesConfigResponse& config)
    {
        qor::QorSettings::Instance().maxSdkKey = "dummy-max-key";
        qor::Responses::GetAppServicesConfigResponse groups;
        ASSERT_TRUE(engine::json::FromJson(R"({"ad_configuration":[{"title":"g",
            "RewardedAd":{"CacheAmount":1,"NonTokenReward":1,"PlayLimit":50,"NonTokenDeclineLimit":5,
              "DailyDoubler":true,"ranges":[{"range_start":1,"range_end":100,"networks":[
              {"ad_network":"AppLovin MAX","android_placement":"max-r"}]}]}}]})",
                                           groups));
        config.ad_configuration = groups.ad_configuration;
        qor::AdManager::Init(config);
        auto& mediation = engine::sdk::LocalAdMediation::Instance();
        mediation.CompleteInitialization();
        while (engine::sdk::LocalHeaderBidding::Instance().CompleteNextBid())
        {
        }
        mediation.CompleteLoad(engine::sdk::IAdMediation::Format::Rewarded, kDoublerUnit);
        ASSERT_GE(qor::Qor::GetNextRewardedVideo("g", "daily_doubler", false), 0);
    }
    // The placement of the stand-in's latest show of the daily prize's rewarded ad.
    static std::string ShownPlacement()
    {
        return engine::sdk::LocalAdMediation::Instance()
            .MakeAdInfo(engine::sdk::IAdMediation::Format::Rewarded, kDoublerUnit)
            .placement;
    }

    std::map<std::string, std::string> resources;
    qor::DailyPrize* prize = nullptr;
    qor::DailyPrizeView* view = nullptr;
    Panel* panel = nullptr;
    Timer* panelTimer = nullptr;
    Timer* helpTimer = nullptr;
    MaxPopup* maxPopup = nullptr;
    Help* help = nullptr;
    Card* card = nullptr;
    qor::GiftBox* giftBox = nullptr;
    engine::Object* footerEntries = nullptr;

private:
    engine::Culture _previousCulture = engine::Culture::Invariant();
};
