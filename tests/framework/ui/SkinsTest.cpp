/*
 * Checks how skins are loaded, cached and chosen, and how their gradients are applied to images
 * and texts. A skin is a JSON resource whose "type" must match the class that asks for it.
 * Requests go through SkinResources to a loader, here an in-memory map that also logs each name,
 * so tests can tell a cached skin from a fresh load. Resolve prefers the skin named in the
 * settings and falls back to the class default. The gradient tests work on real image and label
 * components and need no resources.
 */
#include "tests/framework/ui/UiWidgetFixture.h"

#include "framework/ui/DailyRewardsContainerData.h"
#include "framework/ui/DailyRewardsData.h"
#include "framework/ui/EntriesPanelData.h"
#include "framework/ui/FixedRewardData.h"
#include "framework/ui/HowItWorksData.h"
#include "framework/ui/MaxEntriesData.h"
#include "framework/ui/MaxRewardContainerData.h"
#include "framework/ui/MoreWinnersData.h"
#include "framework/ui/PrizeBoxData.h"
#include "framework/ui/PrizeFooterData.h"
#include "framework/ui/PrizeRevealData.h"
#include "framework/ui/PrizeSwivelData.h"
#include "framework/ui/ProductControllerData.h"
#include "framework/ui/Skinning.h"
#include "framework/ui/TransactionPopupData.h"
#include "framework/ui/VerticalGradientEffect.h"
#include "framework/ui/WelcomeEntriesData.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using engine::Color;
namespace Skins = qor::Skins;

class SkinsTest : public UiWidgetFixture
{
protected:
    // The base SetUp resets SkinResources, so the loader is installed after it. The loader
    // captures this fixture, and the base TearDown resets the resources again while the fixture
    // still exists.
    void SetUp() override
    {
        UiWidgetFixture::SetUp();
        Skins::SkinResources::SetLoader([this](const std::string& name) -> std::optional<std::string> {
            // The name is logged before the lookup, so failed requests count too. The tests on
            // repeated lookups rely on that.
            requests.push_back(name);
            const auto it = resources.find(name);
            if (it == resources.end())
                return std::nullopt;
            return it->second;
        });
    }

    int RequestsFor(const std::string& name) const
    {
        return static_cast<int>(std::count(requests.begin(), requests.end(), name));
    }

    // Tests may change this map at any point, since the loader looks into it on each request. A
    // skin that is already cached does not notice the change.
    std::map<std::string, std::string> resources;
    std::vector<std::string> requests;
};

// Ties a skin class to its two strings: the value its JSON must carry as "type", and the resource
// name that DefaultSkin asks for. Renaming either one in code would orphan existing skin files.
template <class T>
void ExpectNames(const char* type, const char* resource)
{
    EXPECT_EQ(T::TypeName, type);
    EXPECT_EQ(T::DefaultSkinName, resource);
}

TEST_F(SkinsTest, EverySkinClassNamesItsBuiltInResource)
{
    ExpectNames<Skins::DailyRewardsContainerData>("DailyRewardsContainerData", "DailyRewardsContainerDefaultSkin");
    ExpectNames<Skins::DailyRewardsData>("DailyRewardsData", "DailyRewardsDefaultSkin");
    ExpectNames<Skins::EntriesPanelData>("EntriesPanelData", "EntriesPanelDefaultSkin");
    ExpectNames<Skins::FixedRewardData>("FixedRewardData", "FixedRewardSkin"); // no "Default"
    ExpectNames<Skins::HowItWorksData>("HowItWorksData", "HowItWorksDefaultSkin");
    ExpectNames<Skins::MaxEntriesData>("MaxEntriesData", "MaxEntriesDefaultSkin");
    ExpectNames<Skins::MaxRewardContainerData>("MaxRewardContainerData", "MaxRewardContainerDefaultSkin");
    ExpectNames<Skins::MoreWinnersData>("MoreWinnersData", "MoreWinnersDefaultSkin");
    ExpectNames<Skins::PrizeBoxData>("PrizeBoxData", "PrizeBoxDefaultSkin");
    ExpectNames<Skins::PrizeFooterData>("PrizeFooterData", "PrizeFooterDefaultSkin");
    ExpectNames<Skins::PrizeRevealData>("PrizeRevealData", "PrizeRevealDefaultSkin");
    ExpectNames<Skins::PrizeSwivelData>("PrizeSwivelData", "PrizeSwivelDefaultSkin");
    ExpectNames<Skins::ProductControllerData>("ProductControllerData", "ProductControllerDefaultSkin");
    ExpectNames<Skins::TransactionPopupData>("TransactionPopupData", "TransactionPopupDefaultSkin");
    ExpectNames<Skins::WelcomeEntriesData>("WelcomeEntriesData", "WelcomeEntriesDefaultSkin");
}

TEST_F(SkinsTest, DefaultSkinLoadsOnceAndIsReused)
{
    resources["PrizeSwivelDefaultSkin"] = R"({"type":"PrizeSwivelData","headerFgFont":"Gold","combineHeaderAndBody":true})";
    const auto first = Skins::PrizeSwivelData::DefaultSkin();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->headerFgFont, "Gold");
    EXPECT_TRUE(first->combineHeaderAndBody);
    // The comparison is by identity: the second call must return the same object, and the request
    // count below confirms that the loader was asked once.
    EXPECT_EQ(Skins::PrizeSwivelData::DefaultSkin(), first);
    EXPECT_EQ(RequestsFor("PrizeSwivelDefaultSkin"), 1);

    // A reset drops every cache, so the next test (or run) loads afresh.
    Skins::SkinResources::ResetStatics();
    // A loader is set again after the reset so that the next request can be answered and logged.
    // The request log belongs to the fixture and is not cleared, which is why the count goes on
    // from 1 to 2.
    Skins::SkinResources::SetLoader([this](const std::string& name) -> std::optional<std::string> {
        requests.push_back(name);
        return resources[name];
    });
    EXPECT_NE(Skins::PrizeSwivelData::DefaultSkin(), first);
    EXPECT_EQ(RequestsFor("PrizeSwivelDefaultSkin"), 2);
}

TEST_F(SkinsTest, AMissingOrForeignDefaultIsNotKeptAndLookedForAgain)
{
    EXPECT_EQ(Skins::PrizeFooterData::DefaultSkin(), nullptr);
    // Failures are not cached, so this second call asks the loader again. That lets a resource
    // which turns up later still be used.
    EXPECT_EQ(Skins::PrizeFooterData::DefaultSkin(), nullptr);
    EXPECT_EQ(RequestsFor("PrizeFooterDefaultSkin"), 2);

    // The capture has to exist before the loads whose messages are checked below.
    engine::LogCapture log;
    // The resource is found and is valid JSON, but its type belongs to another class, so it is
    // refused instead of being read into the wrong fields.
    resources["PrizeFooterDefaultSkin"] = R"({"type":"PrizeSwivelData"})"; // another class
    EXPECT_EQ(Skins::PrizeFooterData::DefaultSkin(), nullptr);
    EXPECT_TRUE(log.Contains("not a PrizeFooterData"));
    resources["PrizeFooterDefaultSkin"] = R"({"enableRays":true})"; // no type at all
    EXPECT_EQ(Skins::PrizeFooterData::DefaultSkin(), nullptr);
    // The type is right this time, but a string stands where a boolean is needed. One unreadable
    // field rejects the whole skin, with no half-filled result.
    resources["PrizeFooterDefaultSkin"] = R"({"type":"PrizeFooterData","enableRays":"yes"})"; // bad field
    EXPECT_EQ(Skins::PrizeFooterData::DefaultSkin(), nullptr);
    EXPECT_TRUE(log.Contains("cannot be read"));

    resources["PrizeFooterDefaultSkin"] = R"({"type":"PrizeFooterData","enableRays":true})";
    const auto skin = Skins::PrizeFooterData::DefaultSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_TRUE(skin->enableRays);
    EXPECT_EQ(Skins::PrizeFooterData::DefaultSkin(), skin);
    // Two requests while missing, one each for the foreign, untyped and unreadable versions, and
    // one for the good skin make six. The last call above was answered from the cache.
    EXPECT_EQ(RequestsFor("PrizeFooterDefaultSkin"), 6);
}

TEST_F(SkinsTest, TheSettingsSkinWinsAndTheDefaultIsNeverLoaded)
{
    resources["PrizeSwivelDefaultSkin"] = R"({"type":"PrizeSwivelData","headerFgFont":"Default"})";
    resources["SpringSwivel"] = R"({"type":"PrizeSwivelData","headerFgFont":"Spring"})";
    // The fixture installed this same object as the settings instance, so the change is visible
    // through QorSettings::Instance() in the next statement.
    settings->prizeSwivelSkin = "SpringSwivel";

    const auto skin = Skins::PrizeSwivelData::Resolve(qor::QorSettings::Instance().prizeSwivelSkin);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->headerFgFont, "Spring");
    EXPECT_EQ(Skins::PrizeSwivelData::Resolve(settings->prizeSwivelSkin), skin);
    // Skins named in the settings are cached as well: two Resolve calls led to one load.
    EXPECT_EQ(RequestsFor("SpringSwivel"), 1);
    EXPECT_EQ(RequestsFor("PrizeSwivelDefaultSkin"), 0);

    // Without a settings skin the screen takes the default, loaded on first use.
    settings->prizeSwivelSkin.clear();
    // With the name cleared, Resolve goes to the class default. The spring skin cached earlier
    // must not be returned in its place.
    EXPECT_EQ(Skins::PrizeSwivelData::Resolve(settings->prizeSwivelSkin)->headerFgFont, "Default");
    // The result is dropped on purpose; the call is there so that the count below can show that
    // the default was loaded once for both uses.
    Skins::PrizeSwivelData::Resolve(settings->prizeSwivelSkin);
    EXPECT_EQ(RequestsFor("PrizeSwivelDefaultSkin"), 1);
}

TEST_F(SkinsTest, ASettingsSkinThatCannotBeUsedFallsBackToTheDefault)
{
    resources["PrizeBoxDefaultSkin"] = R"({"type":"PrizeBoxData","customPendingBackground":"Pending"})";
    resources["WrongKind"] = R"({"type":"PrizeFooterData"})";
    engine::LogCapture log;
    // "Gone" is not in the map, while "WrongKind" exists with another class's type. Both end at
    // the default, recognisable by "Pending", and the missing name is also logged.
    EXPECT_EQ(Skins::PrizeBoxData::Resolve("Gone")->customPendingBackground, "Pending");
    EXPECT_EQ(Skins::PrizeBoxData::Resolve("WrongKind")->customPendingBackground, "Pending");
    EXPECT_TRUE(log.Contains("Skin Gone not found, using the default PrizeBoxData"));
}

TEST_F(SkinsTest, FieldsOfEveryKindAreRead)
{
    // This resource mixes a string, a boolean, a colour object and an enum given as a number.
    // Fields it leaves out must keep the defaults set in the class.
    resources["PrizeFooterDefaultSkin"] = R"({"type":"PrizeFooterData","bgImage":"FooterBg","enableGlowRay":true,
        "bonusBurstColor":{"r":1,"g":0.5,"b":0,"a":0.25},"giftBoxSkin":2})";
    // The container holds a list of nested skins. The entries carry no "type" of their own, and
    // each sets different fields, which shows that they are filled separately.
    resources["DailyRewardsContainerDefaultSkin"] = R"({"type":"DailyRewardsContainerData","checkmarkSfx":"Tick",
        "maxRewardContainerSkins":[{"enableSlantedUpText":true,"background":"A"},{"foreground":"B"}]})";
    resources["MoreWinnersDefaultSkin"] = R"({"type":"MoreWinnersData","pendingWinnerGradient":{"colorKeys":[
        {"color":{"r":1,"g":0,"b":0,"a":1},"time":0},{"color":{"r":0,"g":0,"b":1,"a":1},"time":1}]}})";
    resources["PrizeRevealDefaultSkin"] = R"({"type":"PrizeRevealData","giftBoxSquashSprites":["S1","S2","S3"]})";

    const auto footer = Skins::PrizeFooterData::DefaultSkin();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->bgImage, "FooterBg");
    EXPECT_TRUE(footer->enableGlowRay);
    EXPECT_FALSE(footer->enableRays);
    EXPECT_EQ(static_cast<Color>(footer->bonusBurstColor), Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(static_cast<Color>(footer->bonusGiftBoxGlowColor), Color::White()); // untouched default
    // The number 2 in the JSON becomes the enumerator with that value, so renumbering the enum
    // would change what existing skins mean.
    EXPECT_EQ(footer->giftBoxSkin, qor::GiftBox::AppName::Brask);

    const auto container = Skins::DailyRewardsContainerData::DefaultSkin();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->checkmarkSfx, "Tick");
    ASSERT_EQ(container->maxRewardContainerSkins.size(), 2u);
    EXPECT_TRUE(container->maxRewardContainerSkins[0].enableSlantedUpText);
    EXPECT_EQ(container->maxRewardContainerSkins[1].foreground, "B");

    const auto winners = Skins::MoreWinnersData::DefaultSkin();
    ASSERT_NE(winners, nullptr);
    ASSERT_EQ(winners->pendingWinnerGradient.colorKeys.size(), 2u);
    // Keys keep their order in the file: index 1 is the blue key at time 1. The reskin functions
    // depend on this order.
    EXPECT_EQ(static_cast<Color>(winners->pendingWinnerGradient.colorKeys[1].color), Color::Blue());

    const auto reveal = Skins::PrizeRevealData::DefaultSkin();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->giftBoxSquashSprites, (std::vector<std::string>{"S1", "S2", "S3"}));
}

TEST_F(SkinsTest, ResourcesAreReadFromTheSkinFolderWithoutALoader)
{
    engine::TempFolder folder;
    ASSERT_TRUE(engine::Files::WriteText(folder.File("FixedRewardSkin.json"),
                                         R"({"type":"FixedRewardData","claimBtn":"Claim"})"));
    // Clearing the loader from SetUp makes SkinResources read files instead. The file name is the
    // resource name plus ".json", and the temporary folder must outlive the loads.
    Skins::SkinResources::SetLoader(nullptr);
    Skins::SkinResources::SetFolder(folder.Path());
    const auto skin = Skins::FixedRewardData::DefaultSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->claimBtn, "Claim");
    // The folder holds no file for this class, so a missing file gives null just as a missing map
    // entry does.
    EXPECT_EQ(Skins::EntriesPanelData::DefaultSkin(), nullptr);
}

// --- gradients ------------------------------------------------------------------------------------

Skins::Gradient RedToBlue()
{
    Skins::Gradient g;
    // The alphas 0.9 and 0.8 differ from each other and from those used on the effect, so a test
    // can tell which alpha ended up in the result.
    g.colorKeys = {{Color(1, 0, 0, 0.9f), 0.0f}, {Color(0, 0, 1, 0.8f), 1.0f}};
    return g;
}

// Images and texts apply the same gradient in opposite directions. On an image the first key goes
// to the top; on a text it goes to the bottom corners. Skins depend on this, so making the two
// alike would flip one of them.
TEST_F(SkinsTest, ARedToBlueGradientIsRedOnTopOfAnImageButBlueOnTopOfAText)
{
    auto& imageRect = MakeRect("Image");
    auto* image = imageRect.GetObject().AddComponent<engine::ui::Image>();
    auto* effect = imageRect.GetObject().AddComponent<qor::Utils::VerticalGradientEffect>();
    effect->SetColors(Color(1, 1, 1, 0.5f), Color(1, 1, 1, 0.25f));

    qor::Utils::Skinning::ReskinImageGradient(image, RedToBlue());
    // Red, green and blue of the keys; the effect's own alpha values stay.
    EXPECT_EQ(effect->TopColor(), Color(1, 0, 0, 0.5f));
    // The second key is (0, 0, 1, 0.8), but the bottom keeps its own alpha of 0.25. A text, by
    // contrast, takes the key's alpha too.
    EXPECT_EQ(effect->BottomColor(), Color(0, 0, 1, 0.25f));
    EXPECT_TRUE(imageRect.GetObject().ActiveSelf());

    auto* label = MakeRect("Text").GetObject().AddComponent<engine::text::Label>();
    qor::Utils::Skinning::ReskinTextGradient(label, RedToBlue());
    const auto& corners = label->GetColorGradient();
    EXPECT_EQ(corners.topLeft, Color(0, 0, 1, 0.8f)); // full RGBA of the second key
    EXPECT_EQ(corners.topRight, Color(0, 0, 1, 0.8f));
    EXPECT_EQ(corners.bottomLeft, Color(1, 0, 0, 0.9f));
    EXPECT_EQ(corners.bottomRight, Color(1, 0, 0, 0.9f));
    // The reskin also switches vertex gradients on, as the test itself sets nothing but the
    // colours through the call.
    EXPECT_TRUE(label->EnableVertexGradient());
}

TEST_F(SkinsTest, ImageReskinRedrawsTheEffectAndLeavesAHiddenImageHidden)
{
    auto& imageRect = MakeRect("Image");
    auto* image = imageRect.GetObject().AddComponent<engine::ui::Image>();
    auto* effect = imageRect.GetObject().AddComponent<qor::Utils::VerticalGradientEffect>();
    // The version is read before the reskin because its growth is the sign that the image has been
    // marked for redrawing.
    const auto before = image->DirtyVersion();
    qor::Utils::Skinning::ReskinImageGradient(image, Color::Green(), Color::Black());
    EXPECT_GT(image->DirtyVersion(), before);
    EXPECT_EQ(effect->TopColor(), Color::Green());

    imageRect.GetObject().SetActive(false);
    qor::Utils::Skinning::ReskinImageGradient(image, Color::Red(), Color::Blue());
    // Reskinning must not switch the object on as a side effect. The colours are still stored, so
    // they are in place when the image is shown later.
    EXPECT_FALSE(imageRect.GetObject().ActiveSelf());
    EXPECT_EQ(effect->BottomColor(), Color::Blue());
}

TEST_F(SkinsTest, GradientsWithoutTwoKeysOrImagesWithoutTheEffectChangeNothing)
{
    engine::LogCapture log;
    auto& imageRect = MakeRect("Image");
    auto* image = imageRect.GetObject().AddComponent<engine::ui::Image>();
    qor::Utils::Skinning::ReskinImageGradient(image, RedToBlue()); // no effect on the image
    EXPECT_TRUE(log.Contains("has no gradient effect"));

    // The effect is added only after the first reskin, so that call met an image without one and
    // could do no more than log.
    auto* effect = imageRect.GetObject().AddComponent<qor::Utils::VerticalGradientEffect>();
    Skins::Gradient one;
    one.colorKeys = {{Color::Red(), 0.0f}};
    qor::Utils::Skinning::ReskinImageGradient(image, one);
    qor::Utils::Skinning::ReskinImageGradient(image, Skins::Gradient{});
    // White is the effect's starting colour. Neither the one-key gradient nor the empty one may
    // write even the single colour it could supply.
    EXPECT_EQ(effect->TopColor(), Color::White());

    auto* label = MakeRect("Text").GetObject().AddComponent<engine::text::Label>();
    qor::Utils::Skinning::ReskinTextGradient(label, one);
    EXPECT_EQ(label->GetColorGradient(), engine::text::ColorGradient());
    EXPECT_TRUE(log.Contains("needs two colour keys"));

    // Null targets are accepted and ignored; the check is that both calls return.
    qor::Utils::Skinning::ReskinImageGradient(nullptr, RedToBlue());
    qor::Utils::Skinning::ReskinTextGradient(nullptr, RedToBlue());
}

} // namespace
