/*
 * Boots the real framework and game scenes against a fake server and checks the order of the
 * start-up steps. The central rule is that the boot waits for the attribution report before it
 * restores the user; a report, or a time-out if none comes, ends that wait, and a login in
 * progress extends it. Tests pick a fake attribution SDK that reports at once or never, load the
 * framework scene alone or start the whole app, and run frames until a state is reached. Other
 * tests cover screen creation, scene switching and the clean-up of files left by interrupted
 * saves.
 */
#include "tests/game/boot/GameBootFixture.h"

#include "game/shell/PopupPrompt.h"

#include "framework/account/UserFlow.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"

#include "engine/core/Object.h"
#include "engine/io/Files.h"
#include "engine/sdk/IAttribution.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

#include <unistd.h>

namespace gameboot::testing
{
namespace
{

using Controller::QorFrameworkController;
using Controller::VorbalinaScenes;

// An attribution SDK that reports processed conversion data the moment it is started, as the real
// one may when the data is cached. It also records whether the hub's handler was already there.
class InstantAttribution final : public engine::sdk::IAttribution
{
public:
    void SetDebug(bool) override {}
    void Initialize(std::string, std::string) override {}
    void Start() override
    {
        ++starts;
        // Read before the report below goes out, so that it shows the state the SDK met at its
        // start.
        handlerPresentAtStart = static_cast<bool>(qor::Qor::ConversionDataFinishedEvent);
        if (qor::QorAppsFlyerManager::Instance)
            qor::QorAppsFlyerManager::Instance->ConversionDataFinished();
    }
    void SendEvent(std::string, engine::sdk::StringPairs) override {}
    std::string GetAttributionId() const override { return "attribution-id"; }
    void SetCustomerUserId(std::string) override {}

    int starts = 0;
    bool handlerPresentAtStart = false;
};

class Boot : public GameBootFixture
{
protected:
    // The base class resets the runtime first, while the fake SDK is still registered. The pointer
    // is then cleared because the fakes are members of this fixture and are destroyed with it; a
    // later test would otherwise reach a dead object.
    void TearDown() override
    {
        GameBootFixture::TearDown();
        engine::sdk::Services::SetAttribution(nullptr);
    }

    // The framework host's scene (with the error scene), the boot's wait set to `waitSeconds`.
    QorFrameworkController* LoadFrameworkScene(double waitSeconds = 1000)
    {
        qor::Controller::BeforeFirstScene(); // the framework's task queue runs on it
        LoadScenes({Controller::Scenes::Error, Controller::Scenes::Framework});
        auto* host = engine::Runtime::Current().FindObjectOfType<QorFrameworkController>();
        // Set after loading but before any frame runs, so the wait starts with this value. The
        // default of 1000 s is far beyond the frames run here: at 0.016 s each, it would take
        // 62,500 of them. Tests that keep it therefore can't pass by time-out.
        if (host)
            host->conversionWaitSeconds = waitSeconds;
        return host;
    }

    // Lists direct children only, in their order, so comparing the result also catches extra,
    // doubled or misplaced screens.
    static std::vector<std::string> ChildNames(engine::Object& parent)
    {
        std::vector<std::string> names;
        for (engine::Object* child : parent.Children())
            names.push_back(child->Name());
        return names;
    }

    InstantAttribution instant;
    SilentAttribution silent;
};

// The SDK may report from inside Start. If the hub's handler were assigned after that call, the
// report would be lost and the boot would sit out its whole time-out.
TEST_F(Boot, HubEventsAreAssignedBeforeTheAttributionStartsSoAnInstantReportReleasesTheWait)
{
    engine::sdk::Services::SetAttribution(&instant);
    QorFrameworkController* host = LoadFrameworkScene();
    ASSERT_NE(host, nullptr);

    RunFrames(3);
    EXPECT_EQ(instant.starts, 1);
    EXPECT_TRUE(instant.handlerPresentAtStart);
    EXPECT_TRUE(host->ConversionDataLoaded());
    // The wait is released long before its time-out.
    EXPECT_TRUE(Until([] { return qor::UserFlow::UserRetrieved; }, 20));
}

TEST_F(Boot, FrameworkScreensAreCreatedOnceUnderTheCanvasInOrder)
{
    // With no report coming, the boot stays in its wait and the canvas holds just the screens made
    // up to that point.
    engine::sdk::Services::SetAttribution(&silent);
    QorFrameworkController* host = LoadFrameworkScene();
    ASSERT_NE(host, nullptr);
    RunFrames(4);

    engine::Object& canvas = host->frameworkCanvas->GetObject();
    const std::vector<std::string> expected{
        "No More Levels Prompt", "RedemptionCenter", "Uninav",           "Daily Prize",
        "HamburgerMenu",         "Treasure Chest",    "Reg Upsell Prompt", "UserFlow",
        "Accessible Web View",   "Promo Manager",     "Level Up Game",     "Debug Tools",
        "Registration Ftux"}; // the registration tutorial, once the boot's second step has run
    EXPECT_EQ(ChildNames(canvas), expected);

    // The navigation bar spans the canvas's height and its canvas group is kept.
    ASSERT_NE(qor::Uninav::Instance, nullptr);
    auto& bar = qor::Uninav::Instance->GetObject().TransformAs<engine::ui::RectTransform>();
    EXPECT_EQ(bar.OffsetMin().y, 0);
    EXPECT_EQ(bar.OffsetMax().y, 0);
    // The host must refer to the canvas group already on the bar, not to another one.
    EXPECT_EQ(host->UninavCanvasGroup.Get(),
              qor::Uninav::Instance->GetObject().GetComponent<engine::ui::CanvasGroup>());
    EXPECT_EQ(host->CurrentScene, VorbalinaScenes::None);
}

// Shows both halves of the rule: no token request while the report is missing, and exactly one
// however often the report comes.
TEST_F(Boot, UserIsRestoredOnceOnlyAfterConversionData)
{
    engine::sdk::Services::SetAttribution(&silent);
    QorFrameworkController* host = LoadFrameworkScene();
    ASSERT_NE(host, nullptr);

    RunFrames(30);
    EXPECT_FALSE(qor::UserFlow::UserRetrieved);
    EXPECT_EQ(Count("POST", "/v1/auth/token"), 0u);

    qor::QorAppsFlyerManager::Instance->ConversionDataFinished();
    ASSERT_TRUE(Until([] { return qor::UserFlow::UserRetrieved; }, 10));
    // The menu fills after the user has been retrieved, so its size is taken only once it has
    // items. Taken earlier, it would differ later for a harmless reason.
    ASSERT_TRUE(Until([] { return qor::HamburgerMenu::Instance && !qor::HamburgerMenu::AppItems.empty(); }));
    const std::size_t items = qor::HamburgerMenu::AppItems.size();

    // A second report changes nothing: one token call, one first-load menu.
    qor::QorAppsFlyerManager::Instance->ConversionDataFinished();
    RunFrames(60);
    EXPECT_EQ(Count("POST", "/v1/auth/token"), 1u);
    EXPECT_EQ(qor::HamburgerMenu::AppItems.size(), items);
}

// Players must not be stuck when the SDK stays silent. The first check falls at 0.16 s, well
// inside the 0.5 s wait; the next 60 frames add 0.96 s and pass it.
TEST_F(Boot, WithoutAnyConversionReportTheBootGoesOnAfterItsTimeOut)
{
    engine::sdk::Services::SetAttribution(&silent);
    QorFrameworkController* host = LoadFrameworkScene(0.5);
    ASSERT_NE(host, nullptr);

    RunFrames(10); // 0.16 s
    EXPECT_FALSE(qor::UserFlow::UserRetrieved);
    EXPECT_TRUE(Until([] { return qor::UserFlow::UserRetrieved; }, 60));
    // The time-out sets the same flag as a real report, so a true value doesn't prove that data
    // arrived.
    EXPECT_TRUE(host->ConversionDataLoaded());
}

// A login that starts during the wait takes over: neither the report nor the time-out may release
// the boot, since it would then restore a user while another is still loading.
TEST_F(Boot, LinkLoginDuringTheWaitHoldsItUntilThatUserHasLoaded)
{
    engine::sdk::Services::SetAttribution(&silent);
    QorFrameworkController* host = LoadFrameworkScene(0.2);
    ASSERT_NE(host, nullptr);
    RunFrames(3);

    // Raised before the report; in the opposite order the wait could already be over.
    qor::Qor::UserLoadingEvent.Invoke(); // the account flow starts a link auto-login
    qor::QorAppsFlyerManager::Instance->ConversionDataFinished();
    // 40 frames are 0.64 s, more than three times the 0.2 s wait.
    RunFrames(40); // past the time-out too: a running login is never cut short
    EXPECT_TRUE(host->WaitingForLogin());
    EXPECT_FALSE(qor::UserFlow::UserRetrieved);

    qor::Objects::QorUser linked;
    qor::Qor::UserLoadedEvent.Invoke(linked);
    EXPECT_TRUE(Until([] { return qor::UserFlow::UserRetrieved; }, 10));
}

TEST_F(Boot, SceneChangesSwitchTheDebugGroupsAndRaiseTheEvent)
{
    engine::sdk::Services::SetAttribution(&silent);
    QorFrameworkController* host = LoadFrameworkScene();
    RunFrames(3);
    ASSERT_NE(host, nullptr);
    // The groups are created here so that the switching has something to act on.
    for (const char* group : {"Level Game", "Mystery Words", "Word Rush", "Crossword"})
        qor::Qor::DebugAPI::CreateGroup(group);
    std::vector<VorbalinaScenes> raised;
    QorFrameworkController::sceneChange += [&raised](VorbalinaScenes scene) { raised.push_back(scene); };

    // Switched on by hand to prove that entering a scene turns other games' groups off as well as
    // its own on.
    qor::Qor::DebugAPI::SetGroupActive("Word Rush", true);
    ASSERT_TRUE(host->SetCurrentScene(VorbalinaScenes::LevelGame));
    EXPECT_TRUE(qor::Qor::DebugAPI::IsGroupActive("Level Game"));
    EXPECT_FALSE(qor::Qor::DebugAPI::IsGroupActive("Word Rush"));

    ASSERT_TRUE(host->SetCurrentScene(VorbalinaScenes::Lobby));
    for (const char* group : {"Level Game", "Mystery Words", "Word Rush", "Crossword"})
        EXPECT_FALSE(qor::Qor::DebugAPI::IsGroupActive(group)) << group;

    // A value that is not a known scene is refused: the call returns false, the current scene
    // stays, and no event is raised, as the list of two entries below confirms.
    EXPECT_FALSE(host->SetCurrentScene(static_cast<VorbalinaScenes>(5)));
    EXPECT_EQ(host->CurrentScene, VorbalinaScenes::Lobby);
    EXPECT_EQ(raised, (std::vector<VorbalinaScenes>{VorbalinaScenes::LevelGame, VorbalinaScenes::Lobby}));
}

// The full path from app start to lobby. The four host objects must exist as soon as StartApp
// returns, before a frame has run.
TEST_F(Boot, TheAppStartsAndReachesTheLobby)
{
    engine::sdk::Services::SetAttribution(&instant);
    Controller::Scenes::StartApp();
    EXPECT_NE(engine::Runtime::Current().FindObject("[QOR Framework]"), nullptr);
    EXPECT_NE(engine::Runtime::Current().FindObject("[QOR Ad Manager]"), nullptr);
    EXPECT_NE(engine::Runtime::Current().FindObject("[QorAppsFlyer]"), nullptr);
    EXPECT_NE(engine::Runtime::Current().FindObject("[Audio Controller]"), nullptr);

    const bool reached = Until([] { return Host() && Host()->CurrentScene == VorbalinaScenes::Lobby; }, 2000);
    // On failure, lists the requests made so far, which shows how far the boot got.
    if (!reached)
        for (const auto& request : fake.Requests())
            ADD_FAILURE() << request.method << " " << request.path;
    ASSERT_TRUE(reached);
    // Exactly one of each: a second request would mean that a boot step ran twice.
    EXPECT_EQ(ConfigRequests(), 1u);
    EXPECT_EQ(StatusRequests(), 1u);
    EXPECT_EQ(Count("GET", "/vorbalina/levels/1.json"), 1u);
    EXPECT_EQ(PersistentData::LevelInfo::CurrentLevel, 1);
    EXPECT_EQ(PersistentData::LevelInfo::Puzzles.size(), 10u);
}

// The clean-up must remove only the temporary files. The finished record and the cached picture
// beside them have to survive, the record byte for byte.
TEST_F(Boot, TemporaryFilesOfSavesCutShortAreGoneAfterTheNextStart)
{
    // A run killed while saving leaves each save's temporary file beside its target: the stored
    // record in the data folder, a download in a cache folder.
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.homeFtuxFinished = true;
    Utils::DataManager::SavePersistentData(stored);
    const std::string record = Utils::DataManager::LocalPersistentDataFilePath();
    // Read after the save, so any change found later was made by the start.
    const auto before = engine::Files::ReadBytes(record);
    ASSERT_TRUE(before.IsOk());
    const std::string cache = engine::Files::PersistentDataPath() + "/assets.example/art";
    ASSERT_TRUE(engine::Files::CreateDirectories(cache).ok);
    std::vector<std::string> leftovers;
    // Taken by value because mkstemp writes the generated name over the six X characters;
    // afterwards the string holds the real path to look for.
    for (std::string pattern : {record + ".tmp.XXXXXX", cache + "/tile.png.tmp.XXXXXX"})
    {
        const int fd = ::mkstemp(pattern.data());
        ASSERT_GE(fd, 0);
        ::close(fd);
        leftovers.push_back(pattern);
    }
    ASSERT_TRUE(engine::Files::WriteText(cache + "/tile.png", "art").ok);

    engine::sdk::Services::SetAttribution(&instant);
    Controller::Scenes::StartApp();
    // Checked before any frame runs, so the clean-up has to happen within StartApp itself.
    for (const std::string& leftover : leftovers)
        EXPECT_FALSE(engine::Files::Exists(leftover)) << leftover;
    EXPECT_EQ(engine::Files::ReadBytes(record).bytes, before.bytes);
    EXPECT_TRUE(engine::Files::Exists(cache + "/tile.png"));
    EXPECT_TRUE(Until([] { return Host() && Host()->CurrentScene == VorbalinaScenes::Lobby; }, 2000));
}

} // namespace
} // namespace gameboot::testing
