#pragma once

#include "../base/GameSceneFixture.h"

#include "game/shell/AudioController.h"

#include "framework/core/Tracker.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

// Token screens laid out as the game scenes lay them out, on a canvas of the reference size, with
// the analytics facade started so that tracked events reach the product-analytics SDK at once.
class TokenScreenFixture : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        qor::Qor::IsConnected = true;
        RT().StartTask(qor::Tracker::Init());
        root = Ui("Scene");
        root->AddComponent<engine::ui::Canvas>();
        Rect(root).SetSizeDelta({1080, 1920});
    }

    // A screen object as the end-screen builder makes one, laid out by `layOut`.
    template <class T, class LayOut> T* Screen(const std::string& name, LayOut layOut)
    {
        engine::Object* object = Ui(name, root);
        Rect(object).SetAnchors({0, 0}, {1, 1});
        Rect(object).SetOffsets({0, 0}, {0, 0});
        auto* screen = object->AddComponent<T>();
        auto* group = object->AddComponent<engine::ui::CanvasGroup>();
        screen->mainCanvasGroup = group;
        screen->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
        layOut(*screen);
        return screen;
    }

    // The names and properties of the events tracked so far under `name`.
    std::vector<engine::sdk::Properties> Tracked(const std::string& name) const
    {
        std::vector<engine::sdk::Properties> found;
        for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
            if (event.name == name)
                found.push_back(event.properties);
        return found;
    }
    static std::string Text(const engine::sdk::Properties& properties, const std::string& key)
    {
        for (const auto& p : properties)
            if (p.key == key)
                if (const auto* text = std::get_if<std::string>(&p.value))
                    return *text;
        return "<missing>";
    }
    static bool Played(const std::string& clip)
    {
        return Controller::AudioController::GetInstance()->SoundEffectSource(clip) != nullptr;
    }
    template <class Counter> static std::string Shown(const Counter* counter)
    {
        return counter && counter->label ? counter->label->Text() : std::string("<none>");
    }

    engine::Object* root = nullptr;
};
