/*
 * Gives the level tests a clean engine and game state, a canvas to build on and small helpers for
 * rectangles, labels, cells, clips and time. SetUp resets the runtime and the statics before it
 * installs its own hooks, and TearDown resets both again, so that state does not pass from one
 * test to the next. Time moves only when a test calls Frame or RunFor. FakeOwner stands in for the
 * game controller and keeps the words it receives in the order they arrive.
 */
#pragma once

#include "game/data/DataManager.h"
#include "game/level/GridLetter.h"
#include "game/level/GridWord.h"
#include "game/level/GridWordRow.h"
#include "game/level/LetterConnectorController.h"
#include "game/level/LetterContainerController.h"
#include "game/level/UserLetter.h"
#include "game/level/UserLetterTouchArea.h"
#include "game/level/WordGridController.h"
#include "game/level/BaseGameController.h"
#include "game/shell/AudioController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/UtilFunctions.h"

#include "framework/core/LocalFileKey.h"
#include "framework/core/Qor.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/io/TempFolder.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/game/GameTestStatics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace leveltest
{

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

// The scene owner of a wheel: records what the wheel hands it and answers as told.
class FakeOwner final : public Controller::BaseGameController
{
public:
    void TurnOnAdaComponents() override {}
    void TurnOffAdaComponents() override {}
    void CheckUserSelection(const std::string& userWord) override
    {
        // The word is recorded before the callback runs, so onSubmit can already find it in
        // submitted, and a callback that calls back into the wheel does so while the submission is
        // still in progress.
        submitted.push_back(userWord);
        if (onSubmit)
            onSubmit(userWord);
    }
    void CheckActiveSelection(const std::string& partialWord) override { partial.push_back(partialWord); }

    std::vector<std::string> submitted;
    std::vector<std::string> partial;
    // Optional answer to a submitted word; while it is empty, submissions are only recorded.
    std::function<void(const std::string&)> onSubmit;
};

// A fresh runtime, a 1080 x 1920 overlay canvas, a data folder with a dummy file key, fresh statics,
// sound effects on, and speech captured.
class LevelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        // Must come before the hooks below: it also resets the statics of LocalFileKey and
        // SpeechHelper, which are set up here afterwards.
        ResetStatics();
        folder.UseAsPersistentDataPath();
        qor::Utils::LocalFileKey::SetOverride("Tk9dummy0Key123");
        Controller::AudioController::SfxToggleReader = [] { return true; };
        Controller::AudioController::MusicToggleReader = [] { return true; };
        // The hook holds a pointer to this fixture, so it must not be called once the test object
        // is gone; TearDown resets SpeechHelper for that reason.
        qor::Objects::Controllers::SpeechHelper::TextSpoken = [this](const std::string& text)
        { spoken.push_back(text); };
        canvasObject = Object::Create<RectTransform>("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override
    {
        engine::Runtime::Reset();
        ResetStatics();
    }
    static void ResetStatics()
    {
        // Tests start with the screen reader off; one that needs it must switch it on after
        // LevelFixture::SetUp, or this call would undo it.
        engine::access::ScreenReader::Instance().SetEnabled(false);
        qor::Qor::ResetStatics();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        qor::Utils::LocalFileKey::ResetStatics();
        game::testsupport::ResetGameStatics();
        engine::ui::Screen::RestoreDefaults();
    }

    // The default step is one frame at 60 per second, about 0.017 s, which counts towards timed
    // effects as well.
    static void Frame(float dt = 1.0f / 60.0f) { engine::Runtime::Current().Step(dt); }
    static void RunFor(double seconds) { engine::Runtime::Current().RunFor(seconds); }

    static RectTransform& AddRect(Object* parent, const std::string& name, Vector2 size, Vector2 pivot = {0.5f, 0.5f})
    {
        Object* o = Object::Create<RectTransform>(name, parent);
        auto& rt = o->TransformAs<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetPivot(pivot);
        return rt;
    }
    // A child covering its parent's rectangle.
    static RectTransform& AddStretched(Object* parent, const std::string& name)
    {
        Object* o = Object::Create<RectTransform>(name, parent);
        auto& rt = o->TransformAs<RectTransform>();
        // Anchors on the parent's opposite corners with a zero size delta make the child as large
        // as the parent, and it keeps following when the parent is resized later.
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        return rt;
    }
    static engine::text::Label* AddLabel(Object* parent, const std::string& name)
    {
        auto* label = AddStretched(parent, name).GetObject().AddComponent<engine::text::Label>();
        // Labels lie over other graphics, so they must not catch the pointer meant for what is
        // beneath them.
        label->SetRaycastTarget(false);
        return label;
    }

    // The letter cell template shared by the wheel's display and the grid.
    static engine::Template<GameObjects::GridLetter> CellTemplate(std::vector<std::shared_ptr<engine::audio::AudioClip>> clips = {})
    {
        // The builder copies the clip list, since the template outlives this call and its
        // argument.
        return engine::Template<GameObjects::GridLetter>::WithTransform<RectTransform>(
            "gridLetter", [clips](Object& root) {
                auto* cell = root.AddComponent<GameObjects::GridLetter>();
                cell->frame = &root.TransformAs<RectTransform>();
                cell->letterBg = AddStretched(&root, "bg").GetObject().AddComponent<engine::ui::Image>();
                cell->label = AddLabel(&root, "label");
                cell->bgInactive = &AddStretched(&root, "inactive").GetObject();
                cell->bgActive = &AddStretched(&root, "active").GetObject();
                cell->overlay = AddStretched(&root, "overlay").GetObject().AddComponent<engine::ui::Image>();
                cell->audioClips = clips;
            });
    }

    static std::shared_ptr<engine::audio::AudioClip> Clip(const std::string& name)
    {
        return engine::audio::AudioClip::Create(name, 1.0f);
    }

    engine::TempFolder folder;
    // Plain pointer that the fixture never deletes; SetUp assigns a new canvas after resetting the
    // runtime, so pointers from before a reset must not be used.
    Object* canvasObject = nullptr;
    std::vector<std::string> spoken;
};

} // namespace leveltest
