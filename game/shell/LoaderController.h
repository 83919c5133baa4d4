#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace engine::ui
{
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui

namespace Controller
{

// The loading screen of the start scene. It picks phone or tablet splash art, spins the loading icon
// and, one frame after it starts, adds the app's six scenes to the running start scene. It stays for
// the whole run: ShowLoader fades it in while a user loads, HideLoader fades it out once a scene is
// ready.
class LoaderController final : public engine::Component
{
public:
    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::RectTransform> loadIconRectMobile;
    engine::Handle<engine::ui::RectTransform> loadIconRectTablet;
    engine::Handle<engine::ui::Image> mobileImage;
    engine::Handle<engine::ui::Image> tabletImage;

    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSpinSeconds = 2.0f;

    static LoaderController* GetLoader() { return _loaderController; }
    // The spinning icon of the chosen layout.
    static engine::ui::RectTransform* ActiveLoader() { return _activeLoader.Get(); }

    // The scenes added at start, in load order.
    static const std::vector<std::string>& SceneNames();
    // Width / height in single precision, compared with 0.6 in double precision: at or below it the
    // phone art. (1080 x 1800 is just above in single precision, so it gets the tablet art.) A screen
    // without height counts as a phone.
    static bool UsesPhoneLayout(int width, int height);

    // Fades the screen in and blocks input at once; says "Loading" and pauses the reader once up.
    void ShowLoader();
    // Fades the screen out and lets input through at once; the reader resumes once it is gone.
    void HideLoader();

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChooseLayout();
    void Spin();
    engine::Task<void> LoadScenes();
    void Fade(float to, bool showing);

    engine::Tween _fade;
    engine::Tween _spin;

    static inline LoaderController* _loaderController = nullptr;
    static inline engine::Handle<engine::ui::RectTransform> _activeLoader;
};

} // namespace Controller
