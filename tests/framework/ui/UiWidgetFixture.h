#pragma once

// A fresh runtime, hub, settings and skin resources for each test, with one overlay canvas.

#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/navigation/DebugTools.h"
#include "framework/ui/SkinResources.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class UiWidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        // Code-made settings: nothing read from the shipped asset, Debug and above logged.
        settings = std::make_shared<qor::QorSettings>();
        qor::QorSettings::SetInstance(settings);
        canvasObject = engine::Object::Create<engine::ui::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    }

    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        engine::Runtime::Reset();
        qor::Qor::ResetStatics();
        qor::QorSettings::ResetStatics();
        qor::DebugTools::ResetStatics();
        qor::Skins::SkinResources::ResetStatics();
    }

    // A rectangle under `parent` (the canvas when null).
    engine::ui::RectTransform& MakeRect(const std::string& name, engine::Object* parent = nullptr)
    {
        engine::Object* o = engine::Object::Create<engine::ui::RectTransform>(name, parent ? parent : canvasObject);
        return o->TransformAs<engine::ui::RectTransform>();
    }

    static void Frames(int n) { engine::Runtime::Current().RunFrames(n); }

    std::shared_ptr<qor::QorSettings> settings;
    engine::Object* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};
