#include "tests/game/lobby/LobbyFixture.h"

#include "game/lobby/AnimatedLetterContainer.h"
#include "game/lobby/DailyChallengeLobbyHero.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace gameboot::testing
{
namespace
{

class LobbyHero : public LobbyFixture
{
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        ASSERT_NE(StartLobby(), nullptr);
        hero = Lobby()->GetObject().GetComponentInChildren<GameObjects::DailyChallengeLobbyHero>(true);
        ASSERT_NE(hero, nullptr);
    }

    // Steps `frame`-second frames from `from` up to `to` (game time since the animation began).
    static void StepTo(float& now, float to, float frame = 0.005f)
    {
        while (now < to - 1e-5f)
        {
            engine::Runtime::Current().Step(frame);
            now += frame;
        }
    }

    GameObjects::DailyChallengeLobbyHero* hero = nullptr;
};

TEST_F(LobbyHero, TheWordDemoGrowsItsTilesAndMovesTheHandOnItsTimeline)
{
    GameObjects::AnimatedLetterContainer* demo = hero->animatedLettersClock.Get();
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->letterBgs.size(), 4u);
    ASSERT_EQ(demo->letterConnectors.size(), 3u);
    demo->ResetAnimation();
    demo->DrawWord();
    auto scale = [&](std::size_t i) { return demo->letterBgs[i]->LocalScale().x; };
    auto fill = [&](std::size_t i) { return demo->letterConnectors[i]->FillAmount(); };
    auto handX = [&] { return demo->hand->LocalPosition().x; };
    float now = 0;
    StepTo(now, 0.195f);
    EXPECT_NEAR(scale(0), 0.0f, 1e-3f); // the tiles grow one after another from 0.2 s
    EXPECT_NEAR(handX(), demo->letterBgs[0]->LocalPosition().x, 1.0f);
    StepTo(now, 0.275f);
    EXPECT_NEAR(scale(0), 0.5f, 0.05f);
    StepTo(now, 0.35f);
    EXPECT_NEAR(scale(0), 1.0f, 1e-3f);
    EXPECT_NEAR(fill(0), 0.5f, 0.06f); // hand and connector 0 from 0.3 s to 0.4 s
    StepTo(now, 0.4f);
    EXPECT_NEAR(fill(0), 1.0f, 1e-3f);
    EXPECT_NEAR(handX(), demo->letterBgs[1]->LocalPosition().x, 1.0f);
    EXPECT_NEAR(fill(1), 0.0f, 1e-3f);
    StepTo(now, 0.5f);
    EXPECT_NEAR(fill(1), 0.5f, 0.06f); // 0.45 s to 0.55 s
    StepTo(now, 0.7f);
    EXPECT_NEAR(handX(), demo->letterBgs[3]->LocalPosition().x, 1.0f); // 0.6 s to 0.7 s
    EXPECT_NEAR(scale(3), 1.0f / 3.0f, 0.05f); // 0.65 s to 0.8 s
    StepTo(now, 0.995f);
    EXPECT_NEAR(demo->hand->LocalScale().x, 1.0f, 1e-3f);
    StepTo(now, 1.05f);
    EXPECT_NEAR(demo->hand->LocalScale().x, 0.5f, 0.06f); // shrinks from 1.0 s to 1.1 s
    StepTo(now, 1.11f);
    EXPECT_NEAR(demo->hand->LocalScale().x, 0.0f, 1e-3f);
}

TEST_F(LobbyHero, TheHeroPlaysWhenTheLobbyShowsOnItsTimelineAndStopsWhenItHides)
{
    Controller::QorFrameworkController::sceneChange.Invoke(Controller::VorbalinaScenes::Lobby);
    ASSERT_TRUE(hero->clockSeq.IsActive());
    const float restX = 0; // the builder's resting position of the top logo half
    auto logoX = [&] { return hero->logoTop->LocalPosition().x; };
    auto boardScale = [&] { return hero->tiltedBoardRect->LocalScale().x; };
    EXPECT_FLOAT_EQ(hero->clock->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(logoX(), -2000.0f);
    float now = 0;
    StepTo(now, 0.71f, 0.01f);
    EXPECT_NEAR(hero->clock->LocalScale().x, 1.0f, 1e-3f); // out-bounce to 1 over 0.7 s
    StepTo(now, 2.24f, 0.01f);
    EXPECT_FLOAT_EQ(logoX(), -2000.0f); // the logo waits for 2.25 s
    EXPECT_FLOAT_EQ(boardScale(), 0.0f);
    StepTo(now, 2.7f, 0.01f);
    EXPECT_NEAR(logoX(), restX, 1.0f);
    StepTo(now, 3.64f, 0.01f);
    EXPECT_FLOAT_EQ(boardScale(), 0.0f); // the board waits for 3.65 s
    StepTo(now, 3.97f, 0.01f);
    EXPECT_NEAR(boardScale(), 1.0f, 1e-3f);

    // Another scene: the three sequences die where they are.
    Controller::QorFrameworkController::sceneChange.Invoke(Controller::VorbalinaScenes::LevelGame);
    EXPECT_FALSE(hero->clockSeq.IsActive());
    EXPECT_FALSE(hero->logoSeq.IsActive());
    EXPECT_FALSE(hero->tiltedBoardSeq.IsActive());
    const float angle = hero->clock->LocalEulerAngles().z;
    StepTo(now, 4.5f, 0.05f);
    EXPECT_FLOAT_EQ(hero->clock->LocalEulerAngles().z, angle);
}

} // namespace
} // namespace gameboot::testing
