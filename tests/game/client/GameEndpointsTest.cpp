/*
 * Runs chains of requests against the fixture's fake and checks both what the fake received and
 * what the game's records hold after parsing. The first test takes URLs out of one answer and uses
 * them for the next request, from the user status to level data, texture and music. The second
 * sends its results in a fixed order, because the token balance carries over from step to step and
 * each expected sum builds on the one before. The last goes through SendToAppServices, whose
 * single callback gets the body on success and an empty string on failure.
 */
#include "ClientFixture.h"

#include "game/data/AddLootPayload.h"
#include "game/data/GameEndPayload.h"
#include "game/data/GameEndResponse.h"
#include "game/data/GameEndpoints.h"
#include "game/data/GameRewardPayload.h"
#include "game/data/GameRewardResponse.h"
#include "game/data/LootResponses.h"

#include "engine/image/Texture.h"
#include "engine/json/Record.h"

namespace gameclient::testing
{
namespace
{

using Utils::GameEndpoints;

// The game's endpoints of the fake, reached the way the game reaches them: URLs from the endpoint
// templates, calls through the game client, answers read with the game's records.
class GameEndpointsTest : public ClientFixture
{
protected:
    // The endpoint picks a template and GetEnvironmentUrl then fills in the environment's base, so
    // the same endpoint leads to another host once the environment changes.
    static std::string AppServicesUrl(const GameEndpoints::Endpoint& endpoint)
    {
        return GameClient::GetEnvironmentUrl(GameEndpoints::AppServicesUrlTemplate(endpoint));
    }

    // A failed call or an unreadable answer is recorded with EXPECT, since ASSERT cannot be used
    // in a function that returns a value. The caller then goes on with a default-constructed
    // Answer, so it has to assert a list's size before it indexes into it.
    template <class Answer> Answer Parsed(const char* verb, const std::string& url, std::string payload = {})
    {
        CallResult result = Call(verb, url, std::move(payload));
        Answer answer;
        EXPECT_TRUE(result.success) << url;
        // Without this check a failed call would dereference an empty optional.
        if (result.success)
        {
            EXPECT_TRUE(engine::json::FromJson(*result.success, answer)) << *result.success;
        }
        return answer;
    }
};

TEST_F(GameEndpointsTest, LobbyLoadChainFromConfigToLevelArt)
{
    auto config = Parsed<Responses::ConfigResponse>(
        "GET", GameClient::GetEnvironmentUrl(GameEndpoints::ConfigUrlTemplate()));
    // The path alone does not tell which host was meant; the Host header shows that the config
    // came from the assets host.
    EXPECT_EQ(fake.LastRequestTo("GET", FakeGameEndpoints::kConfigPath)->Header("Host"), Host(Role::Assets));
    EXPECT_EQ(config.RewardedAdPayout(), 1);
    ASSERT_EQ(config.firstgameplay_assets.size(), 1u);
    EXPECT_EQ(config.firstgameplay_assets[0].reward_asset_tile,
              Url(Role::Assets, "/vorbalina/art/first/tile.png"));

    auto status = Parsed<Responses::UserStatusResponse>("GET", AppServicesUrl(GameEndpoints::UserStatus));
    EXPECT_EQ(status.level, 1);
    EXPECT_EQ(status.game, 1);
    EXPECT_EQ(status.level_code, "L1");
    EXPECT_EQ(status.loot.hints, 3);
    ASSERT_EQ(status.endless.size(), 3u);
    EXPECT_EQ(status.endless[1].mode, "crossword");

    // The URL is used exactly as the status gave it, so a wrong link in that answer fails here.
    auto level = Parsed<Responses::LevelDataResponse>("GET", status.level_url);
    EXPECT_EQ(level.level, 1);
    ASSERT_EQ(level.content.size(), 10u);
    // Games are counted from 1 while the list starts at 0, so the last of the ten entries, index
    // 9, is game 10.
    EXPECT_EQ(level.content[9].game, 10);
    ASSERT_EQ(level.content[0].content.theme_words.size(), 3u);

    auto round = Parsed<Objects::DailyChallengeData>("GET", status.endless[1].url);
    EXPECT_EQ(round.mode, "crossword");
    // The round's data has to repeat the code under which the status announced it.
    EXPECT_EQ(round.code, status.endless[1].code);

    std::shared_ptr<engine::Texture> background;
    GameClient::TextureCallback keepBackground = [&background](std::shared_ptr<engine::Texture> t)
    { background = t; };
    // The callback fills the local pointer, so the download has to run to its end before the
    // pointer is checked. The width of 4 then shows that the image was really decoded.
    ASSERT_TRUE(Run(GameClient::DownloadTexture(level.assets.background, keepBackground)));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->Width(), 4);

    std::shared_ptr<engine::audio::AudioClip> music;
    GameClient::AudioClipCallback keepMusic = [&music](std::shared_ptr<engine::audio::AudioClip> c)
    { music = c; };
    ASSERT_TRUE(Run(GameClient::DownloadAudio(level.music_assets.background, keepMusic)));
    EXPECT_TRUE(music);

    // Unknown levels and rounds are missing, not answered with a default.
    fake.Game().SetLevel(7, 4);
    // Only the level was changed on the fake, and the status now names 7.json instead of the first
    // level's file.
    EXPECT_EQ(
        Parsed<Responses::UserStatusResponse>("GET", AppServicesUrl(GameEndpoints::UserStatus)).level_url,
        Url(Role::Assets, "/vorbalina/levels/7.json"));
    EXPECT_TRUE(Call("GET", Url(Role::Assets, "/vorbalina/levels/zero.json")).error);
    EXPECT_TRUE(Call("GET", Url(Role::Assets, "/vorbalina/speedrounds/classic.json")).error);
}

TEST_F(GameEndpointsTest, GameEndRewardAndLootRoundTrips)
{
    Payloads::GameEndPayload level;
    level.code = "L1";
    level.score = 120;
    auto levelEnd = Parsed<Responses::GameEndResponse>(
        "POST", AppServicesUrl(GameEndpoints::LevelGameComplete), engine::json::ToJson(level));
    EXPECT_EQ(levelEnd.previous_balance, 100);
    EXPECT_EQ(levelEnd.tokens_earned, 12);
    // The level's 12 tokens are added to the 100 from before. The 5 tokens of the prize box are
    // not part of this 112 yet.
    EXPECT_EQ(levelEnd.tokens, 112);
    ASSERT_TRUE(levelEnd.prize_box);
    EXPECT_EQ(levelEnd.prize_box->tokens, 5);
    EXPECT_TRUE(levelEnd.endless.empty());

    Payloads::GameEndPayload round;
    round.code = "SR-rush";
    round.score = 50;
    round.words = 6;
    round.entries = 2;
    round.tokens = 8;
    auto roundEnd = Parsed<Responses::GameEndResponse>(
        "POST", AppServicesUrl(GameEndpoints::SpeedRoundComplete), engine::json::ToJson(round));
    // 112 from the level end, 5 from its prize box and 8 sent with this round make 125.
    EXPECT_EQ(roundEnd.tokens, 112 + 5 + 8);
    EXPECT_EQ(roundEnd.entries_awarded, 2);
    EXPECT_EQ(roundEnd.games_played, 1);
    EXPECT_TRUE(roundEnd.goal_words_found);
    EXPECT_EQ(roundEnd.endless.size(), 3u);
    EXPECT_EQ(fake.LastRequestTo("POST", FakeGameEndpoints::kSpeedRoundCompletePath)->body,
              engine::json::ToJson(round));

    Payloads::GameRewardPayload claim;
    // The claim needs the token from the round's answer, so it cannot be sent before the round has
    // ended.
    claim.reward = roundEnd.video_reward_token;
    auto reward = Parsed<Responses::GameRewardResponse>("PUT", AppServicesUrl(GameEndpoints::GameReward),
                                                        engine::json::ToJson(claim));
    EXPECT_EQ(reward.tokens_awarded, 10);
    // 125 after the round plus the 10 awarded, read from the fake's own state and not from an
    // answer.
    EXPECT_EQ(fake.Game().TokenBalance(), 135);
    // A claim that names no reward takes the error path.
    EXPECT_TRUE(Call("PUT", AppServicesUrl(GameEndpoints::GameReward), "{}").error);

    Payloads::AddLootPayload totals;
    totals.hints = 7;
    totals.shuffles = 2;
    auto added = Parsed<Responses::AddLootResponse>("POST", AppServicesUrl(GameEndpoints::AddLoot),
                                                    engine::json::ToJson(totals));
    EXPECT_EQ(added.hints_awarded, 7);
    EXPECT_EQ(added.shuffles_awarded, 2);
    // Reading the loot back shows that the fake stored the totals and did not just echo them.
    auto loot = Parsed<Responses::GetLootResponse>("GET", AppServicesUrl(GameEndpoints::GetLoot));
    EXPECT_EQ(loot.hints, 7);
    EXPECT_EQ(loot.shuffles, 2);
}

TEST_F(GameEndpointsTest, SendToAppServicesGoesThroughTheClientAndAFailureAnswersEmpty)
{
    // The optional tells "no answer yet" from "answered with an empty string", which is what a
    // failure gives.
    std::optional<std::string> answer;
    auto onDone = [&answer](std::string text) { answer = std::move(text); };
    GameClient::SendToAppServices("PUT", "/v1/game/reward", R"({"reward":"tok"})", onDone);
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return answer.has_value(); }));
    EXPECT_NE(answer->find("\"tokens_awarded\":10"), std::string::npos) << *answer;
    EXPECT_EQ(fake.LastRequestTo("PUT", "/v1/game/reward")->body, R"({"reward":"tok"})");

    // With the first answer still in place, the wait below would end at once and check the old
    // text.
    answer.reset();
    fake.Fail("PUT", "/v1/game/reward", FakeAppServices::Failure::ServerError, 1);
    GameClient::SendToAppServices("PUT", "/v1/game/reward", R"({"reward":"tok"})", onDone);
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, "") << "a failure answers empty";
    // The controller may not exist at all, so it is tested before it is asked; either way no error
    // screen may be up.
    EXPECT_FALSE(Controller::ErrorController::GetErrorController() &&
                 Controller::ErrorController::GetErrorController()->IsShown());
}


} // namespace
} // namespace gameclient::testing
