#pragma once

#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/data/LevelInfo.h"
#include "game/level/GameLinks.h"
#include "game/shell/AudioController.h"
#include "game/shell/LoaderController.h"
#include "game/tutorials/EarnUtilsFtux.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/TempFolder.h"
#include "engine/sdk/Services.h"
#include "engine/time/Clock.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
        Controller::AudioController::ResetStatics();
        Controller::LoaderController::ResetStatics();
        Controller::GameLinks::ResetStatics();
        PersistentData::GameEndInfo::ResetStatics();
        PersistentData::LevelInfo::ResetStatics();
        Utils::DataManager::ResetStatics();
        Ftux::SpeedRoundFtux::ResetStatics();
        Ftux::EarnUtilsFtux::ResetStatics();
        engine::access::ScreenReader::Instance().SetEnabled(false);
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

    engine::TempFolder _folder;
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IClock> _previousClock;
};
