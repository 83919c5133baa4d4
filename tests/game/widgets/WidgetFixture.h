/*
 * Wraps each widget test in a reset of process-wide state and gives it helpers to build objects
 * and run frames. SetUp resets first, then hooks the speech output and creates the root, since
 * both belong to the state of the new test. TearDown runs the same reset again once the test body
 * is done.
 */
#pragma once

// A fresh runtime and hub for each widget test, with a root rectangle to build under and a
// recorder for what the hub speaks.

#include "framework/core/Qor.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAll();
        // The callback captures this fixture and appends to its vector, so it must not be called
        // once the fixture is destroyed.
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        root = engine::Object::Create<engine::ui::RectTransform>("Root");
    }

    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        engine::Runtime::Reset();
        qor::Qor::ResetStatics();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        engine::ui::Screen::RestoreDefaults();
    }

    engine::ui::RectTransform& MakeRect(const std::string& name, engine::Object* parent = nullptr)
    {
        // A null parent means the root, so SetUp must have run before this is called.
        engine::Object* o = engine::Object::Create<engine::ui::RectTransform>(name, parent ? parent : root);
        return o->TransformAs<engine::ui::RectTransform>();
    }

    engine::text::Label& MakeLabel(const std::string& name, const std::string& text = "",
                                   engine::Object* parent = nullptr)
    {
        engine::ui::RectTransform& rect = MakeRect(name, parent);
        // Gives the label a fixed area of 600 by 120 before its text is set.
        rect.SetSizeDelta({600, 120});
        auto* label = rect.GetObject().AddComponent<engine::text::Label>();
        label->SetText(text);
        return *label;
    }

    // n frames of dt seconds (the default frame is 1/60 s).
    static void Steps(int n, float dt) { engine::Runtime::Current().RunFrames(n, dt); }
    static void Frames(int n) { engine::Runtime::Current().RunFrames(n); }

    engine::Object* root = nullptr;
    std::vector<std::string> spoken;
};
