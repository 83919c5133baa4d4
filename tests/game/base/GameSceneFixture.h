#pragma once

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/data/LevelInfo.h"
#include "game/data/PromoInfo.h"
#include "game/data/Communication.h"
#include "game/data/GameEndpoints.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/AudioController.h"
#include "game/shell/LoaderController.h"
#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "framework/core/Communication.h"
#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/net/IHttpClient.h"
#include "engine/core/Runtime.h"
#include "engine/io/TempFolder.h"
#include "engine/sdk/Services.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/game/GameTestStatics.h"
#include "tests/support/game/IdleFrameworkHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Every game-scene test starts from an empty runtime, a private data folder with a dummy file key,
// a fixed clock and fresh statics of the hub, the links and the run-time records.
class GameSceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        ASSERT_FALSE(_folder.Path().empty());
        _folder.UseAsPersistentDataPath();
        qor::Utils::LocalFileKey::SetOverride("Tk9dummy0Key123");
        _clock = std::make_shared<engine::ManualClock>(engine::DateTime(2024, 3, 15, 12, 0, 0, engine::DateTime::Kind::Utc));
        _previousClock = engine::Clock::Set(_clock);
        ResetAll();
        Utils::Communication::SetHttpClient(&http);
        // The framework's access-token step before each game request fails at once: no network.
        frameworkHttp.answerFails = true;
        qor::Utils::Communication::SetHttpClient(&frameworkHttp);
        Controller::AudioController::MusicToggleReader = [] { return true; };
        Controller::AudioController::SfxToggleReader = [] { return true; };
    }
    void TearDown() override
    {
        engine::Runtime::Reset();
        ResetAll();
        qor::Utils::LocalFileKey::ResetStatics();
        engine::Clock::Set(_previousClock);
    }

    static void ResetAll()
    {
        qor::Qor::ResetStatics();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        qor::QorUserService::ResetStatics();
        engine::sdk::Services::Reset();
        game::testsupport::ResetGameStatics();
        qor::Utils::Communication::SetHttpClient(nullptr);
        qor::Tracker::ResetStatics();
        engine::access::ScreenReader::Instance().SetEnabled(false);
    }

    // The game client's HTTP in these tests: records every request and answers each on the next
    // frame with `answerText` (status 200), or with a connection error when `answerFails`.
    struct RecordingHttpClient final : engine::IHttpClient
    {
        std::string answerText;
        bool answerFails = false;
        std::vector<engine::HttpRequest> sent;

        engine::HttpRequestHandle Send(engine::HttpRequest request, Callback callback) override
        {
            sent.push_back(request);
            engine::HttpResponse response;
            response.url = request.url;
            if (!answerFails)
            {
                response.outcome = engine::HttpResponse::Outcome::Success;
                response.statusCode = 200;
                response.body.assign(answerText.begin(), answerText.end());
            }
            engine::MainThread::Post([callback = std::move(callback), response] { callback(response); });
            return {};
        }
        // How many requests went to a URL ending in `path` (the query aside).
        int CountTo(const std::string& path) const
        {
            int n = 0;
            for (const auto& r : sent)
            {
                const std::string url = r.url.substr(0, r.url.find('?'));
                if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0)
                    ++n;
            }
            return n;
        }
    };

    // The real framework host, published but kept disabled so that it does not boot the framework.
    static Controller::QorFrameworkController* AddHost() { return game::testsupport::AddIdleFrameworkHost(); }
    // The real lobby on a bare object (its scene's widgets are not needed by the callers here).
    static Controller::LobbyController* AddLobby()
    {
        return engine::Object::Create("Lobby")->AddComponent<Controller::LobbyController>();
    }

    static engine::Runtime& RT() { return engine::Runtime::Current(); }

    static engine::Object* Ui(const std::string& name, engine::Object* parent = nullptr)
    {
        return engine::Object::Create<engine::ui::RectTransform>(name, parent);
    }
    static engine::ui::RectTransform& Rect(engine::Object* object)
    {
        return object->TransformAs<engine::ui::RectTransform>();
    }

    RecordingHttpClient http;
    RecordingHttpClient frameworkHttp;
    engine::TempFolder _folder;
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IClock> _previousClock;
};
