#pragma once

#include "framework/core/LocalFileCodec.h"
#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A private data folder, a dummy local-file key, a manual clock at 2024-03-09 15:30 (local = UTC),
// en-US as the device culture and a fresh store for every test.
class StoreTest : public ::testing::Test
{
protected:
    using Store = qor::Utils::QorDataManager;
    using Codec = qor::Utils::LocalFileCodec;

    static std::string DummyKey()
    {
        std::string key;
        for (char c = 'a'; key.size() < 15; ++c)
            key += c;
        return key;
    }

    void SetUp() override
    {
        _folder.UseAsPersistentDataPath();
        qor::Utils::LocalFileKey::SetOverride(DummyKey());
        qor::QorSettings::SetInstance(std::make_shared<qor::QorSettings>());
        _clock = std::make_shared<engine::ManualClock>(
            engine::DateTime(2024, 3, 9, 15, 30, 0, engine::DateTime::Kind::Utc));
        _previousClock = engine::Clock::Set(_clock);
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        qor::Qor::Env = qor::Qor::Environment::Prod;
        Store::ResetStatics();
    }

    void TearDown() override
    {
        Store::ResetStatics();
        qor::Qor::Env = qor::Qor::Environment::Prod;
        qor::Utils::LocalFileKey::ResetStatics();
        qor::QorSettings::ResetStatics();
        engine::Clock::Set(_previousClock);
    }

    // The file as the store would read it: deciphered, zero fill included.
    std::string Plain(const std::string& path) const
    {
        const auto read = Codec::Read(path, DummyKey());
        EXPECT_EQ(read.status, Codec::ReadStatus::Ok) << read.error;
        return read.text;
    }

    // A new run: records forgotten, files kept.
    static void Restart() { Store::ResetStatics(); }

    engine::TempFolder _folder;
    std::shared_ptr<engine::ManualClock> _clock;
    std::shared_ptr<engine::IClock> _previousClock;
    engine::LogCapture _log;
};
