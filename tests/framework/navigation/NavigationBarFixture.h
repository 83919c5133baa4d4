#pragma once

// The navigation bar as the framework lays it out, started, against the fake app-services server:
// helpers to step simulated time, press the bar's buttons and read what was tracked.

#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/core/Tracker.h"
#include "framework/navigation/Uninav.h"
#include "framework/navigation/UninavDropdowns.h"
#include "framework/navigation/UninavScreen.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <string>

class NavigationBarFixture : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        engine::Culture::SetCurrent(engine::Culture::Get("en-US"));
    }

    qor::Uninav* MakeBar()
    {
        bar = qor::UninavScreen::Bar().Instantiate(nullptr);
        Frames(1);
        return bar;
    }

    // Simulated time in frames of 1/60 s.
    static void Step(double seconds) { engine::Runtime::Current().RunFor(seconds); }

    static void Press(engine::Object* object)
    {
        ASSERT_NE(object, nullptr);
        object->GetComponent<engine::ui::Button>()->Press();
    }
    template <class T> static void Press(const engine::Handle<T>& button)
    {
        ASSERT_TRUE(button);
        button->Press();
    }

    // How often "Universal_Navigation_Tap" was tracked with this option.
    static int Taps(const std::string& option)
    {
        int taps = 0;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == "Universal_Navigation_Tap" && call.Parameters &&
                engine::sdk::PropertiesText(*call.Parameters) == "{Option: " + option + "}")
                ++taps;
        return taps;
    }

    // Fully open: in its open place.
    static bool InOpenPlace(const qor::UninavDropdowns::UninavDropdown* panel)
    {
        return panel->rectTransform->AnchoredPosition().y == 0.0f;
    }

    qor::Uninav* bar = nullptr;
};
