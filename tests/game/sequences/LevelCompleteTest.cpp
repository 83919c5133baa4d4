#include "../base/GameSceneFixture.h"
#include "QueueProbe.h"

#include "game/level/SceneParts.h"
#include "game/sequences/LevelComplete.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/widgets/TreasureChestLootContainer.h"

#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleManifest.h"
#include "framework/core/AssetBundleUtils.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"
#include "framework/rewards/AnimatedNumber.h"

#include "engine/access/AccessibleButton.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace
{

using AnimationSequences::LevelComplete;
using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;
using testing::ElementsAre;

// The asset host of these tests: serves the bundles it holds by the end of their path, answers
// anything else with 404, each on the next frame.
struct BundleHost final : engine::IHttpClient
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::vector<std::string> asked;

    engine::HttpRequestHandle Send(engine::HttpRequest request, Callback callback) override
    {
        const std::string url = request.url.substr(0, request.url.find('?'));
        asked.push_back(url);
        engine::HttpResponse response;
        response.url = request.url;
        response.outcome = engine::HttpResponse::Outcome::Success;
        response.statusCode = 404;
        for (const auto& [path, bytes] : files)
            if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0)
            {
                response.statusCode = 200;
                response.body = bytes;
            }
        engine::MainThread::Post([callback = std::move(callback), response] { callback(response); });
        return {};
    }
};

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

class LevelCompleteScreen : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        qor::Utils::AssetBundleUtils::ResetStatics();
        qor::Utils::AssetBundleUtils::SetHttpClient(&bundles);
        qor::Utils::AssetBundleUtils::SetCacheFolder(_folder.File("bundles"));
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        config->app_params->newAssetBundlePath = "https://assets.test/bundles/";
        qor::Uninav::ConfigResponse = config;
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        qor::QorUserService::User = std::make_shared<qor::Objects::QorUser>(); // a guest

        engine::Object* root = Ui("Scene");
        root->AddComponent<engine::ui::Canvas>();
        engine::Object* object = Controller::SceneParts::Stretched("Level Complete", root);
        chest = object->AddComponent<LevelComplete>();
        chest->mainCanvasGroup = Controller::SceneParts::HiddenGroup(object);
        Controller::SceneParts::LayOutLevelComplete(*chest);
        RT().Step(0.016f);
    }
    void TearDown() override
    {
        qor::Utils::AssetBundleUtils::SetHttpClient(nullptr);
        qor::Utils::AssetBundleUtils::ResetStatics();
        qor::Uninav::ConfigResponse.reset();
        GameSceneFixture::TearDown();
    }

    // The asset host holds the chest bundle with this controller text (none: no bundle at all).
    void ServeChest(const std::string& controllerText)
    {
        const std::string bundle = LevelComplete::ChestBundlePath();
        bundles.files["/bundles/Android/Android"] = qor::Utils::AssetBundle::Pack(
            "Android", {{qor::Utils::AssetBundleUtils::kManifestAssetName,
                         Bytes(qor::Utils::AssetBundleManifest::ToText({{bundle, "h1"}}))}});
        bundles.files["/bundles/Android/" + bundle] = qor::Utils::AssetBundle::Pack(
            bundle, {{LevelComplete::ChestControllerPath(), Bytes(controllerText)}});
    }

    static void PrizeBox(int tokens, int hints, int shuffles, int entries)
    {
        GameEndInfo::PrizeBoxData = Responses::PrizeBoxData{hints, shuffles, tokens, entries};
    }

    // What the level result does with a paid box: prepares the screen, then the queue starts it.
    void Show()
    {
        if (GameEndInfo::PrizeBoxData && GameEndInfo::PrizeBoxData->tokens > 0)
            chest->StartTask(chest->UpdateData());
        probe.Start(*chest);
        RunFor(0.1);
    }
    void RunFor(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02)
            RT().Step(0.02f);
    }
    void Tap() { chest->chestBtn->Press(); }
    static std::vector<qor::Tracker::TrackingCall> Tracked(const std::string& eventName)
    {
        std::vector<qor::Tracker::TrackingCall> calls;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == eventName)
                calls.push_back(call);
        return calls;
    }
    static std::int32_t StoredChest() { return Utils::DataManager::GetPersistentData().currentChest; }
    bool Spoke(const std::string& text) const
    {
        return std::find(spoken.begin(), spoken.end(), text) != spoken.end();
    }
    // A registration tutorial as the framework host keeps it.
    Ftux::RegistrationFtux* AddRegistrationTutorial()
    {
        Controller::QorFrameworkController* host = AddHost();
        engine::Object* object = Controller::SceneParts::Stretched("Registration Ftux", &chest->GetObject());
        auto* tutorial = object->AddComponent<Ftux::RegistrationFtux>();
        tutorial->ftuxDialogue = Controller::SceneParts::DialogueBubble(object, 300);
        tutorial->skipBtn = Controller::SceneParts::ButtonObject("Skip Button", object, {100, 100});
        host->RegistrationFtuxObj = tutorial;
        RT().Step(0.016f);
        return tutorial;
    }

    BundleHost bundles;
    LevelComplete* chest = nullptr;
    QueueProbe probe;
    std::vector<std::string> spoken;
};

// A paid box of 5 tokens and 3 entries: two lines, tokens first, the spoken summary, one opening per
// showing, each line's amount rolling in once, and the end 3 s after the last line.
TEST_F(LevelCompleteScreen, PaidBoxOpensOnceBringsItsLinesInAndEnds)
{
    ServeChest(
        R"({"name":"Unlock3","parameters":[{"name":"open","type":"bool"}],"states":[{"name":"Idle"}]})");
    LevelInfo::CurrentLevel = 4;
    GameEndInfo::TokensBalance = 100;
    GameEndInfo::BonusTokensAwarded = 7;
    PrizeBox(5, 0, 0, 3);
    Show();

    EXPECT_EQ(GameEndInfo::TokensBalance, 107);
    ASSERT_EQ(chest->Loot().size(), 2u);
    EXPECT_EQ(chest->Loot()[0].type, "tokens");
    EXPECT_EQ(chest->Loot()[0].value, "5");
    EXPECT_EQ(chest->Loot()[1].type, "entries");
    EXPECT_EQ(chest->AdaCopy(), "You earned all this : 5 tokens,  3 prize entries, ");
    const auto items = chest->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetObject().Name(), "tokens Item");
    EXPECT_EQ(items[1]->GetObject().Name(), "entries Item");
    EXPECT_TRUE(chest->IsShowing());
    EXPECT_TRUE(LevelInfo::LevelEndChestCollected);
    // The held chest sits lower than its layout place while it waits for the tap.
    EXPECT_FLOAT_EQ(chest->chestHolderRectTransform->AnchoredPosition().y, -100);
    // The bundle's animation reached all three animators.
    ASSERT_NE(chest->chestAnimator->Controller(), nullptr);
    EXPECT_EQ(chest->chestAnimator->Controller()->name, "Unlock3");
    EXPECT_EQ(chest->chestOutlineAnimator->Controller(), chest->chestAnimator->Controller());

    const auto calls = Tracked("Level_Complete");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].TrackersList(), qor::Qor::AllTrackers);

    RunFor(5.0);
    EXPECT_EQ(probe.ends, 0); // the chest waits for its tap
    Tap();
    Tap(); // the button has no action after the first tap
    RunFor(2.2);
    EXPECT_TRUE(chest->chestAnimator->GetBool("open"));
    EXPECT_TRUE(Spoke(chest->AdaCopy()));
    EXPECT_EQ(std::count(spoken.begin(), spoken.end(), chest->AdaCopy()), 1);

    RunFor(3.6); // both lines in, their icons landed
    for (auto* line : items)
    {
        EXPECT_NEAR(line->rect->LocalPosition().x, 0, 0.01f);
        for (const auto& cell : line->AnimatedNumbers())
            EXPECT_FLOAT_EQ(cell->numberCanvasGroup->Alpha(), 1);
    }
    EXPECT_EQ(probe.ends, 0);
    const std::int32_t before = StoredChest();
    RunFor(3.2);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(chest->IsShowing());
    EXPECT_EQ(StoredChest(), before + 1);
    EXPECT_FALSE(chest->chestAnimator->GetObject().ActiveSelf());
    EXPECT_EQ(chest->ChestBundle(), nullptr); // unloaded at the end
    RunFor(5.0);
    EXPECT_EQ(probe.ends, 1);
}

TEST_F(LevelCompleteScreen, TheFirstTwentyLevelsAlsoFeedTheAcquisitionFunnel)
{
    for (int level : {20, 21})
    {
        qor::Tracker::ResetStatics();
        LevelComplete::TrackLevelEnd(level, 5, 3);
        const auto complete = Tracked("Level_Complete");
        ASSERT_EQ(complete.size(), 1u) << level;
        ASSERT_TRUE(complete[0].Parameters);
        std::vector<std::string> keys;
        for (const auto& property : *complete[0].Parameters)
            keys.push_back(property.key);
        EXPECT_THAT(keys, ElementsAre("Level", "TokensWon", "EntriesEarned"));
        const auto acquisition = Tracked("ACQ_LevelComplete_" + std::to_string(level));
        if (level == 20)
        {
            ASSERT_EQ(acquisition.size(), 1u);
            EXPECT_EQ(acquisition[0].TrackersList(),
                      (std::vector<qor::Qor::SupportedTrackers>{qor::Qor::SupportedTrackers::AppsFlyer,
                                                                qor::Qor::SupportedTrackers::Firebase}));
        }
        else
            EXPECT_TRUE(acquisition.empty());
    }
}

// Without a bundle the chest has no animation, and a box that paid no tokens has no lines: the screen
// still opens on its tap and ends, and shows nothing of the showing before it.
TEST_F(LevelCompleteScreen, MissingBundleOrTokenlessBoxStillOpensAndEnds)
{
    PrizeBox(5, 2, 0, 0);
    Show();
    EXPECT_EQ(chest->Items().size(), 2u);
    EXPECT_EQ(chest->chestAnimator->Controller(), nullptr);
    Tap();
    RunFor(12.0);
    ASSERT_EQ(probe.ends, 1);

    PrizeBox(0, 2, 0, 0);
    Show();
    EXPECT_TRUE(chest->Items().empty());
    EXPECT_TRUE(chest->Loot().empty());
    EXPECT_EQ(chest->itemHolderRectTransform->GetObject().ChildCount(), 0u);
    Tap();
    RunFor(6.0);
    EXPECT_EQ(probe.ends, 2);
}

// A guest at the configured chest number gets the registration upsell; the screen waits for the
// tutorial and ends once when it is skipped. The counter has moved on, so the next chest ends by itself.
TEST_F(LevelCompleteScreen, GuestAtTheUpsellChestWaitsForTheRegistrationTutorial)
{
    Ftux::RegistrationFtux* tutorial = AddRegistrationTutorial();
    LevelInfo::UpsellChestNumber = StoredChest();
    PrizeBox(5, 0, 0, 0);
    Show();
    Tap();
    RunFor(6.0);
    EXPECT_TRUE(chest->UpsellInProgress());
    EXPECT_TRUE(tutorial->InProgress());
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), Ftux::RegistrationFtux::StartingDialogueText);
    EXPECT_TRUE(tutorial->skipBtn->GetObject().ActiveSelf());
    RunFor(20.0);
    EXPECT_EQ(probe.ends, 0);

    tutorial->skipBtn->Press();
    EXPECT_EQ(probe.ends, 1);
    EXPECT_EQ(tutorial->ftuxDialogue->Text(), Ftux::RegistrationFtux::SkipRegistrationText);
    EXPECT_FALSE(tutorial->IsFinished());
    EXPECT_EQ(StoredChest(), LevelInfo::UpsellChestNumber + 1);

    // A later skip or finish of the tutorial no longer reaches this screen.
    Show();
    Tap();
    RunFor(12.0);
    EXPECT_EQ(probe.ends, 2);
    tutorial->SkipRegistrationStep();
    tutorial->FinishFtux();
    EXPECT_EQ(probe.ends, 2);
}

TEST_F(LevelCompleteScreen, RegisteredUsersAndFinishedTutorialsGetNoUpsell)
{
    Ftux::RegistrationFtux* tutorial = AddRegistrationTutorial();
    LevelInfo::UpsellChestNumber = StoredChest();
    auto user = std::make_shared<qor::Objects::QorUser>();
    user->RegLevel = qor::Qor::UserRegLevels::MINI_REG;
    qor::QorUserService::User = user;
    PrizeBox(5, 0, 0, 0);
    Show();
    Tap();
    RunFor(8.0);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_FALSE(tutorial->InProgress());

    qor::QorUserService::User = std::make_shared<qor::Objects::QorUser>();
    tutorial->MarkFinished();
    LevelInfo::UpsellChestNumber = StoredChest();
    Show();
    Tap();
    RunFor(8.0);
    EXPECT_EQ(probe.ends, 2);
    EXPECT_FALSE(tutorial->InProgress());
}

} // namespace
