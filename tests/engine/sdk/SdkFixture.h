#pragma once

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/sdk/Services.h"

#include <gtest/gtest.h>

// Every test starts from fresh stand-ins and an empty main-thread queue, and leaves them so.
class SdkFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::sdk::Services::Reset();
        engine::MainThread::Drain();
    }

    void TearDown() override
    {
        engine::sdk::Services::Reset();
        engine::MainThread::Drain();
    }

    // Keeps the stand-ins' call lines out of the test output; tests may read it.
    engine::LogCapture log;
};
