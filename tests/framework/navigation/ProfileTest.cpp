#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/navigation/Profile.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/RewardsLevelDetailsResponse.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using qor::Objects::Controllers::HamburgerMenu::Profile;
using Level = qor::Qor::UserRegLevels;
using Endpoints = qor::testsupport::FakeNavigationEndpoints;

namespace
{

class ProfileTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        engine::Object* object = engine::Object::Create<engine::ui::RectTransform>("Profile");
        profile = object->AddComponent<Profile>();
        auto label = [object](const char* name)
        { return engine::Object::Create<engine::ui::RectTransform>(name, object)->AddComponent<engine::text::Label>(); };
        profile->nameLabel = label("Name");
        profile->allTimeTokenAmount = label("AllTime");
        profile->availableTokenAmount = label("Available");
        profile->tokenAllTime = label("AllTimePopup");
        profile->tokenBalance = label("BalancePopup");
        profile->nextLevelInfo = label("NextInfo");
        profile->nextLevelIcon =
            engine::Object::Create<engine::ui::RectTransform>("NextIcon", object)->AddComponent<engine::ui::RawImage>();
        Frames(1);
    }

    static void Levels(std::initializer_list<const char*> names)
    {
        qor::Uninav::QorUserLevelsList.clear();
        std::int32_t tokens = 0;
        for (const char* name : names)
        {
            qor::Responses::RewardsLevelDetailsResponse::LevelDetails level;
            level.name = name;
            level.min_tokens = tokens;
            tokens += 1'500'000;
            qor::Uninav::QorUserLevelsList.push_back(level);
        }
    }

    Profile* profile = nullptr;
};

} // namespace

TEST_F(ProfileTest, NamesAndCountsFollowTheRegistrationLevel)
{
    struct Case
    {
        Level level;
        const char* name;
    };
    for (const Case& test : {Case{Level::MINI_REG, "QOR User"}, Case{Level::FULL_REG_SILVER, "QOR User"},
                             Case{Level::MINI_REG_PLUS, "Ann B."}, Case{Level::FULL_REG_GOLD, "Ann B."}})
    {
        auto user = SignIn(test.level);
        user->FirstName = "Ann";
        user->LastName = "Baker";
        user->AllTimeTokens = 1'000'001;
        user->TokenBalance = 2500;
        profile->SetData();
        EXPECT_EQ(profile->nameLabel->Text(), test.name);
    }
    EXPECT_EQ(profile->allTimeTokenAmount->Text(), "1,000,001");
    EXPECT_EQ(profile->tokenAllTime->Text(), "1,000,001\nTOKENS");
    EXPECT_EQ(profile->tokenBalance->Text(), "2,500\nTokens");
}

TEST_F(ProfileTest, TheNextLevelFallsBackToTheSmallerIconAndTheLastLevelHasNone)
{
    auto user = SignIn(Level::FULL_REG_GOLD);
    user->RewardsLevel = qor::Qor::UserRewardsLevels::sapphire;
    Levels({"Sapphire", Endpoints::kFallbackOnlyLevel});
    ASSERT_TRUE(Run(profile->LoadNextLevelTexture()));
    ASSERT_TRUE(profile->nextLevelIcon->GetTexture());
    EXPECT_EQ(profile->nextLevelIcon->GetTexture()->height, Endpoints::kIcon162Height);
    EXPECT_EQ(fake.RequestsTo("GET", std::string(Endpoints::kLevelIconPrefix) + "192x192/ruby@2x.png").size(), 1u);
    EXPECT_NE(profile->nextLevelInfo->Text().find("1,500,000"), std::string::npos);
    EXPECT_NE(profile->nextLevelInfo->Text().find("ruby Level"), std::string::npos);

    Levels({"Gold", "Sapphire"});
    ASSERT_TRUE(Run(profile->LoadNextLevelTexture()));
    EXPECT_FALSE(profile->nextLevelIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(profile->nextLevelInfo->GetObject().ActiveSelf());

    // A level name is one path segment of the icon's address.
    EXPECT_TRUE(Profile::LevelIconUrl("Red Diamond", "192x192").ends_with("/levels/192x192/red_diamond@2x.png"));
    EXPECT_TRUE(Profile::LevelIconUrl("a/../b c", "162x162").ends_with("/levels/162x162/a%2F..%2Fb_c@2x.png"));
}
