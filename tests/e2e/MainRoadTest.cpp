#include "tests/e2e/MainRoadFixture.h"

#include "app/sandbox/SandboxServer.h"

#include "game/data/DataManager.h"
#include "game/data/LevelInfo.h"

#include "engine/core/Runtime.h"

#include <algorithm>

#include <string>
#include <vector>

namespace e2e
{
namespace
{

using Controller::VorbalinaScenes;
using PersistentData::LevelInfo;

class MainRoad : public MainRoadFixture
{
};

constexpr const char* kTokenPath = "/v1/auth/token";
// The session id that the fake's token answer hands out and a restored user sends back.
constexpr const char* kStoredSession = "\"gmt\":\"fake-gmt\"";

// The install id every request of a run carries (one value, or empty when they differ).
std::string AppIdOf(const std::vector<RecordedRequest>& requests)
{
    std::string id;
    for (const RecordedRequest& request : requests)
    {
        if (!request.HasHeader("App-Id"))
            continue;
        if (!id.empty() && request.Header("App-Id") != id)
            return {};
        id = request.Header("App-Id");
    }
    return id;
}

TEST_F(MainRoad, AFreshInstallIsCoachedPlaysItsFirstPuzzleAndTheNextRunGoesOnFromThere)
{
    // --- first run: a fresh data folder --------------------------------------------------------------
    StartApp();
    player->speedRoundModes.clear(); // the puzzle's road only
    auto& runtime = engine::Runtime::Current();
    for (const char* name : {"[QOR Framework]", "[QOR Ad Manager]", "[QorAppsFlyer]", "[Audio Controller]"})
        EXPECT_NE(runtime.FindObject(name), nullptr) << name;

    ASSERT_TRUE(PlayUntilDone()) << Transcript();
    EXPECT_TRUE(Said("boot: scenes loaded: Scenes/Error Scenes/Framework Scenes/Lobby Scenes/LoadLevel "
                     "Scenes/DailyChallenge Scenes/Coaching"))
        << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    EXPECT_TRUE(Said("lobby: level 1, puzzle 1 of 10")) << Transcript();
    // The first-run player goes through the coaching board before the level.
    EXPECT_TRUE(Said("coaching board: first run")) << Transcript();
    EXPECT_TRUE(Said("coaching board: finished")) << Transcript();
    EXPECT_TRUE(Said("level game: level 1, puzzle 1")) << Transcript();
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().homeFtuxFinished);
    // A wrong word, a bonus word and every theme word of the puzzle the server sent went across the
    // wheel.
    EXPECT_TRUE(SaidWith("level game: dragged ", ": Word Not Found")) << Transcript();
    EXPECT_TRUE(SaidWith("level game: dragged ", ": bonus word counted")) << Transcript();
    const auto served = FakeGameEndpoints::LevelData(1, "assets.example").content;
    ASSERT_FALSE(served.empty());
    for (const auto& theme : served.front().content.theme_words)
        EXPECT_TRUE(Said("level game: dragged " + theme.word + ": theme word found")) << theme.word << "\n" << Transcript();
    EXPECT_TRUE(Said("level game: every theme word found")) << Transcript();

    // A new install: the token was asked for without a stored session. One game-end payload with
    // the level's code and the points of the words.
    const std::vector<RecordedRequest> firstTokens = fake.RequestsTo("POST", kTokenPath);
    ASSERT_FALSE(firstTokens.empty());
    EXPECT_EQ(firstTokens[0].body.find(kStoredSession), std::string::npos) << firstTokens[0].body;
    std::vector<RecordedRequest> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    Payloads::GameEndPayload payload;
    ASSERT_TRUE(engine::json::FromJson(posted[0].body, payload)) << posted[0].body;
    EXPECT_EQ(payload.code, "L1");
    EXPECT_GT(payload.score, 0);
    // The end-of-game queue played to its end and the next puzzle is on.
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->ScreensPlayed().empty()) << Transcript();
    EXPECT_EQ(player->ScreensPlayed().front(), "Level Game End");
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 2);
    EXPECT_EQ(Host()->CurrentScene, VorbalinaScenes::LevelGame);
    const std::string firstAppId = AppIdOf(fake.Requests());
    EXPECT_FALSE(firstAppId.empty());
    const std::string firstRun = Transcript();

    // --- second run: the same data folder ------------------------------------------------------------
    const std::size_t requestsBefore = fake.Requests().size();
    Restart();
    StartApp();
    player->speedRoundModes.clear();
    ASSERT_TRUE(PlayUntilDone()) << "first run:\n" << firstRun << "second run:\n" << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    EXPECT_TRUE(Said("lobby: level 1, puzzle 2 of 10")) << Transcript();
    EXPECT_FALSE(Said("coaching board")) << Transcript();
    EXPECT_TRUE(Said("level game: level 1, puzzle 2")) << Transcript();

    // The same user: the token is asked for with the session the first run stored, under the same
    // install id.
    const std::vector<RecordedRequest> all = fake.Requests();
    const std::vector<RecordedRequest> second(all.begin() + static_cast<std::ptrdiff_t>(requestsBefore), all.end());
    EXPECT_EQ(AppIdOf(second), firstAppId);
    const auto secondToken = std::find_if(second.begin(), second.end(), [](const RecordedRequest& request) {
        return request.method == "POST" && request.path == kTokenPath;
    });
    ASSERT_NE(secondToken, second.end());
    EXPECT_NE(secondToken->body.find(kStoredSession), std::string::npos) << secondToken->body;
    posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_TRUE(engine::json::FromJson(posted[1].body, payload)) << posted[1].body;
    EXPECT_EQ(payload.code, "L1");
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 3);
}

// The road of the README's run command: the sandbox's generated puzzle, real words from the word
// list, the app reaching the sandbox by its start line's port and authority as "--sandbox-port" and
// "--ca-file" make it do.
TEST_F(MainRoad, TheScriptedPlayerFinishesTheSandboxsFirstPuzzle)
{
    Sandbox::SandboxServer sandbox(Sandbox::SandboxServer::Options{});
    ASSERT_TRUE(sandbox.IsRunning()) << sandbox.Error();
    auto& client = engine::HttpClient::Shared();
    client.ClearConnectTo();
    client.SetCaFile(sandbox.CaFile());
    for (const std::string& host : sandbox.HostNames())
        client.AddConnectTo(host, 443, "127.0.0.1", sandbox.Port());

    StartApp();
    ASSERT_TRUE(PlayUntilDone()) << Transcript();
    EXPECT_EQ(fake.Requests().size(), 0u); // everything went to the sandbox
    const auto level = sandbox.Level(1, sandbox.HostNames().at(1));
    ASSERT_FALSE(level.content.empty());
    for (const auto& theme : level.content.front().content.theme_words)
        EXPECT_TRUE(Said("level game: dragged " + theme.word + ": theme word found")) << theme.word << "\n"
                                                                                     << Transcript();
    EXPECT_TRUE(Said("result posted: code L1, score ")) << Transcript();
    EXPECT_TRUE(Said("awards: ")) << Transcript();
    client.CancelAll(); // before the sandbox goes
}

} // namespace
} // namespace e2e
