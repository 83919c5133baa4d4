/*
 * Runs the loading screen and brings in the game's scenes. Start picks the phone or tablet
 * artwork, sets its icon spinning, makes the hierarchy persistent and starts a task that issues
 * the additive scene loads. ChooseLayout has to run before Spin because it selects the icon that
 * Spin turns. ShowLoader and HideLoader share one fade tween, whose completion pauses or resumes
 * the screen reader.
 */
#include "game/shell/LoaderController.h"

#include "framework/core/Qor.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Controller
{
namespace
{

// One scene load as a task of its own, so that all six are issued together.
engine::Task<void> LoadAdditive(std::string name)
{
    // The name is a by-value parameter and so lives in the coroutine's own frame, independent of
    // the caller's string.
    auto load = engine::Runtime::Current().LoadSceneAsync(std::move(name), engine::Runtime::LoadMode::Additive);
    co_await load;
}

template <class T>
void SetShown(const engine::Handle<T>& component, bool shown)
{
    if (component)
        component->GetObject().SetActive(shown);
}

} // namespace

const std::vector<std::string>& LoaderController::SceneNames()
{
    static const std::vector<std::string> names{"Scenes/Error",    "Scenes/Framework",      "Scenes/Lobby",
                                                "Scenes/LoadLevel", "Scenes/DailyChallenge", "Scenes/Coaching"};
    return names;
}

bool LoaderController::UsesPhoneLayout(int width, int height)
{
    // Avoids dividing by zero when the screen has no size; the phone layout is the fallback.
    if (height <= 0)
        return true;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    // 1080 x 2400 gives 0.45, a phone; 1536 x 2048 gives 0.75, a tablet. The float is compared
    // with a double, so exactly 600 x 1000 counts as a tablet: 0.6 as a float is slightly above
    // 0.6 as a double.
    return static_cast<double>(ratio) <= 0.6;
}

void LoaderController::ResetStatics()
{
    _loaderController = nullptr;
    _activeLoader = nullptr;
}
VOR_REGISTER_STATICS("Controller::LoaderController", engine::StaticState::Layer::Game,
                     &LoaderController::ResetStatics)

void LoaderController::Awake() { _loaderController = this; }

void LoaderController::OnDestroy()
{
    if (_loaderController == this)
        _loaderController = nullptr;
    // The spin restarts itself on completion, so it has to be ended here along with any running
    // fade.
    _fade.Kill();
    _spin.Kill();
}

void LoaderController::Start()
{
    _loaderController = this;
    ChooseLayout();
    Spin();
    engine::Runtime::Current().DontDestroyOnLoad(GetObject().Root());
    StartTask(LoadScenes());
}

void LoaderController::ChooseLayout()
{
    const bool phone = UsesPhoneLayout(engine::ui::Screen::Width(), engine::ui::Screen::Height());
    SetShown(mobileImage, phone);
    SetShown(loadIconRectMobile, phone);
    SetShown(tabletImage, !phone);
    SetShown(loadIconRectTablet, !phone);
    _activeLoader = phone ? loadIconRectMobile : loadIconRectTablet;
}

void LoaderController::Spin()
{
    engine::ui::RectTransform* icon = _activeLoader.Get();
    if (!icon)
        return;
    // By (z - 360) degrees relative to where it stands: one full turn backwards from its current angle,
    // restarted on completion for as long as the app runs.
    const float z = icon->LocalEulerAngles().z;
    // Each completed turn starts the next through this handle; the chain ends when the component
    // is gone or the icon no longer exists.
    engine::Handle<LoaderController> self(this);
    _spin = engine::Tweens::LocalRotate(*icon, {0, 0, z - 360.0f}, kSpinSeconds,
                                        engine::Tweens::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(engine::Ease::Linear)
                .OnComplete([self] {
                    if (self)
                        self->Spin();
                });
}

engine::Task<void> LoaderController::LoadScenes()
{
    // Lets the rest of the current frame, including other objects' Start, finish before the loads
    // are issued.
    co_await engine::EndOfFrame{};
    // Issued one after another in the same frame; each load lands in the next frame's task pass, in
    // this order, and each scene's objects start on their own.
    auto& runtime = engine::Runtime::Current();
    // The loads are not awaited, so this task ends once they are issued, not when the scenes are
    // ready.
    for (const std::string& name : SceneNames())
        runtime.StartTask(LoadAdditive(name));
}

void LoaderController::Fade(float to, bool showing)
{
    // Ends a fade in the other direction so that two tweens do not write the alpha together. The
    // new one starts from the current alpha, so a reversal midway does not jump.
    _fade.Kill();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Handle<engine::ui::CanvasGroup> target(group);
    auto getter = [target] { return target ? target->Alpha() : 0.0f; };
    auto setter = [target](float a) {
        if (target)
            target->SetAlpha(a);
    };
    _fade = engine::Tweens::To<float>(getter, setter, to, kFadeSeconds)
                .SetEase(engine::Ease::OutCubic)
                .SetTarget(group)
                .OnComplete([showing] {
                    // The reader changes state only when the fade completes, which gives the
                    // "Loading" announcement that time to be heard. Without a canvas group there
                    // is no tween and the reader is left alone.
                    auto& reader = engine::access::ScreenReader::Instance();
                    if (showing)
                        reader.Pause();
                    else
                        reader.Resume(true);
                });
}

void LoaderController::ShowLoader()
{
    engine::access::ScreenReader::Instance().SetSpeechRate(1);
    qor::Qor::SpeakText("Loading");
    Fade(1, true);
    // Set at once, not at the end of the fade: touches are blocked while the loader is still
    // appearing, and HideLoader lets them through while it is still fading out.
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(true);
}

void LoaderController::HideLoader()
{
    Fade(0, false);
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(false);
}

} // namespace Controller
