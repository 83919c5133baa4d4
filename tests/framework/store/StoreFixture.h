#pragma once

#include "framework/core/LocalFileCodec.h"
#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "tests/support/framework/FrameworkTestScope.h"

#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/time/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh framework (FrameworkTestScope: private data folder, manual clock, dummy credentials, SDK
// stand-ins reset) with the clock at 2024-03-09 15:30 (local = UTC), a dummy local-file key of its
// own, en-US as the device culture and a fresh store for every test.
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
        _clock->SetUtcNow(engine::DateTime(2024, 3, 9, 15, 30, 0, engine::DateTime::Kind::Utc));
        qor::Utils::LocalFileKey::SetOverride(DummyKey());
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
        qor::Qor::Env = qor::Qor::Environment::Prod;
        Store::ResetStatics();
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

    // How often the product-analytics identity was reset.
    static int AnalyticsResets() { return engine::sdk::LocalProductAnalytics::Instance().Calls().Count("Reset"); }

    qor::testsupport::FrameworkTestScope _scope;
    const engine::TempFolder& _folder = _scope.DataFolder();
    engine::ManualClock* _clock = &_scope.Clock();
    engine::LogCapture _log;
};
