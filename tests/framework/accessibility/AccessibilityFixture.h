/*
 * Clears the process-wide state on both sides of a test, so that neither an earlier test nor one
 * that stopped halfway can influence the next. Derived fixtures call this SetUp first, build their
 * own objects after it, and advance time with Frames.
 */
#pragma once

// A fresh framework for each accessibility test: runtime, hub, settings, service entries, the host,
// the speech helper, the web view's instance and the account flow's instance all reset.

#include "framework/account/UserFlow.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/ui/AccessibleWebView.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class AccessibilityFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        // Must come after ResetAll, which resets the settings' statics as well.
        qor::QorSettings::SetInstance(std::make_shared<qor::QorSettings>());
    }
    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        // Requests on the shared client are cancelled first, before the runtime and the statics
        // they may report to are reset.
        engine::HttpClient::Shared().CancelAll();
        engine::Runtime::Reset();
        engine::sdk::Services::Reset();
        qor::Controller::ResetStatics();
        qor::Qor::ResetStatics();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        qor::QorSettings::ResetStatics();
        qor::UserFlow::ResetStatics();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        qor::AccessibleWebView::ResetStatics();
    }

    static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::Current().RunFrames(n, dt); }
    static engine::access::ScreenReader& Reader() { return engine::access::ScreenReader::Instance(); }
};
