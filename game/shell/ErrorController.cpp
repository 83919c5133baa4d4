/*
 * Turns failures into one full-screen dialog. Failed client calls enter through ConnectionError
 * and framework failures through FrameworkError; both lead to ShowConnectionError, which picks the
 * kind and hands it to ShowError on the live instance. ShowError fills the labels, stores the
 * button's action and starts a tween sequence that enables the accessible group and then selects
 * the message. The static entry points find the screen through _errorController, so a failure that
 * arrives while no instance is alive is only logged.
 */
#include "game/shell/ErrorController.h"

#include "game/data/Communication.h"
#include "game/data/ErrorInfo.h"

#include "framework/core/LogMasking.h"
#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/net/Network.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Controller
{
namespace
{

using engine::access::ScreenReader;

struct Texts
{
    const std::string& header;
    const std::string& message;
    const std::string& button;
};

// An empty handle is skipped, so a scene may leave the group unset and a tween callback may still
// call this after the group is gone.
void SetGroup(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// False while no user data is loaded, so the details button stays hidden for a failed start-up.
bool IsTestUser()
{
    const auto user = qor::Qor::GetUserData();
    return user && user->TestUser;
}

// The tween holds a handle, not the raw pointer: if the group is destroyed during the fade, the
// getter reports 0 and the setter does nothing.
engine::Tween FadeAlpha(engine::ui::CanvasGroup* group, float to, float duration)
{
    engine::Handle<engine::ui::CanvasGroup> target(group);
    auto getter = [target] { return target ? target->Alpha() : 0.0f; };
    auto setter = [target](float a) {
        if (target)
            target->SetAlpha(a);
    };
    return engine::Tweens::To<float>(getter, setter, to, duration).SetEase(engine::Ease::Linear).SetTarget(group);
}

} // namespace

std::string ErrorController::MaskSecrets(const std::string& text)
{
    // The general masking covers the whole text. The step below treats a URL only when the text
    // starts with one; a URL further inside gets just this first pass.
    std::string masked = qor::Utils::MaskSecretsInText(text);
    // A failure message starts with its URL ("<url> error: <text>"): mask the user keys of its query,
    // but only up to the first blank, so the error text after it stays readable.
    if (masked.starts_with("http://") || masked.starts_with("https://"))
    {
        const std::size_t end = masked.find_first_of(" \t\r\n");
        const std::string url = masked.substr(0, end);
        // With the first blank at index 40, characters 0 to 39 go through the URL masking and the
        // rest, blank included, is appended as it is. Without a blank the whole text is the URL,
        // and substr(npos) would throw, hence the choice.
        masked = qor::Utils::MaskUrlForLog(url) + (end == std::string::npos ? std::string() : masked.substr(end));
    }
    return masked;
}

std::string ErrorController::DetailsText(const std::string& errMessage, const std::string& errBody)
{
    // Message and body are masked separately because the URL rule looks only at the start of a
    // text; joined first, a URL opening the body would miss it. Message "A" with body "B" gives A,
    // an empty line, then B.
    std::string details = MaskSecrets(errMessage);
    if (!errBody.empty())
        details += "\n\n" + MaskSecrets(errBody);
    return details;
}

// Only forgets the pointer and the quit listeners; the component itself is not destroyed here. The
// connection sink set below is left in place.
void ErrorController::ResetStatics()
{
    _errorController = nullptr;
    QuitRequested = nullptr;
}
VOR_REGISTER_STATICS("Controller::ErrorController", engine::StaticState::Layer::Game,
                     &ErrorController::ResetStatics)

// The game client's failed calls come to the error screen (the client sits below the screens).
namespace
{
// The comma expression gives the registration call a bool to initialise, so the sink is set during
// static initialisation and needs no instance. Failures reported before the error scene is up
// still reach ShowConnectionError, which logs them.
const bool connectionErrorsWired = (Utils::Communication::SetConnectionErrorSink(&ErrorController::ConnectionError), true);
}

void ErrorController::Awake() { _errorController = this; }

void ErrorController::OnDestroy()
{
    // Cleared only when it still points here, so destroying an older instance cannot unregister a
    // newer one.
    if (_errorController == this)
        _errorController = nullptr;
    _showSequence.Kill();
    _detailSequence.Kill();
}

void ErrorController::Start()
{
    // The root is kept, not just this object, so the whole dialog hierarchy survives scene
    // changes.
    engine::Runtime::Current().DontDestroyOnLoad(GetObject().Root());
    _errorController = this;
    // Canvases are screen-space overlays in this engine: there is no camera to hand the canvas.
    HideScreen();
    // A static function, so the hub's handler holds no pointer to this object and stays callable
    // after it is destroyed.
    qor::Qor::ConnectionFail = &ErrorController::FrameworkError;

    // Gives the button a working action even before the first ShowError.
    _buttonAction = [this] { Quit(); };
    if (button)
    {
        // Cleared first, so that one press runs the stored action once and nothing else that was
        // attached earlier.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &ErrorController::InvokeButtonAction));
    }
    if (showErrorButton)
    {
        showErrorButton->onClick.RemoveAllListeners();
        showErrorButton->onClick.AddListener(engine::Bind(this, &ErrorController::ShowErrorDebug));
        showErrorButton->GetObject().SetActive(false);
    }
    if (hideErrorButton)
    {
        hideErrorButton->onClick.RemoveAllListeners();
        hideErrorButton->onClick.AddListener(engine::Bind(this, &ErrorController::HideErrorDebug));
    }
}

// Hides by alpha and raycasts and leaves the object active, so the component can show the next
// failure and touches reach the screens below. Clearing _shown also lets FrameworkError through
// again.
void ErrorController::HideScreen()
{
    SetGroup(mainGroupRoot, false);
    SetGroup(errorDetailGroupRoot, false);
    if (canvasGroup)
    {
        canvasGroup->SetAlpha(0);
        canvasGroup->SetBlocksRaycasts(false);
    }
    _shown = false;
}

void ErrorController::FrameworkError(const std::string& errorMessage, const std::string& errorBody, bool isGeoBlocked)
{
    // While the error screen is up a further framework failure adds nothing; once it is hidden, the
    // next failure shows again.
    if (_errorController && _errorController->IsAlive() && _errorController->IsShown())
        return;
    if (qor::Qor::GetUserData())
    {
        ConnectionError(errorMessage, errorBody, isGeoBlocked);
        return;
    }
    // No user has loaded yet: the start-up itself failed. The button tries it again (the boot goes
    // on once a user loads) instead of quitting.
    ShowConnectionError(errorMessage, errorBody, isGeoBlocked, [] {
        // Hiding comes before the retry because it clears _shown: if the user fails to load again,
        // FrameworkError would otherwise drop that failure as already on screen.
        if (ErrorController* screen = GetErrorController())
            screen->HideScreen();
        qor::Qor::RetrieveUser();
    });
}

void ErrorController::ConnectionError(const std::string& errorMessage, const std::string& errorBody, bool isGeoBlocked)
{
    ShowConnectionError(errorMessage, errorBody, isGeoBlocked, nullptr);
}

void ErrorController::ShowConnectionError(const std::string& errorMessage, const std::string& errorBody,
                                          bool isGeoBlocked, Action buttonAction)
{
    // The order matters: a geo-blocked failure reported while the device is offline still shows as
    // GeoBlocked, and the network is checked only for failures without the flag.
    ErrorType kind = ErrorType::Generic;
    if (isGeoBlocked)
        kind = ErrorType::GeoBlocked;
    else if (!engine::Network::IsReachable())
        kind = ErrorType::InternetDown;
    if (!_errorController || !_errorController->IsAlive())
    {
        engine::Log::Warning("ErrorController: no error screen for " + engine::EnumName(kind) + ": " +
                             MaskSecrets(errorMessage));
        return;
    }
    _errorController->ShowError(kind, std::move(buttonAction), errorMessage, errorBody);
}

void ErrorController::TrackErrorDebug(const std::string& error, const std::string& errBody)
{
    qor::Qor::Track("Debug", {{"ErrorDescription", MaskSecrets(error)}, {"ErrorBody", MaskSecrets(errBody)}});
}

bool ErrorController::ShowError(ErrorType error, Action buttonAction, const std::string& errMessage,
                                const std::string& errBody)
{
    // The loading screen may have paused the reader.
    ScreenReader::Instance().Resume(true);
    // The message decides whether anything is tracked; a body without a message is not sent.
    if (!errMessage.empty())
        TrackErrorDebug(errMessage, errBody);
    // Replaced on every call, so a retry action given for an earlier failure does not carry over
    // to this one.
    _buttonAction = buttonAction ? std::move(buttonAction) : Action([this] { Quit(); });

    if (showErrorButton)
        showErrorButton->GetObject().SetActive(IsTestUser());
    SetText(errorMessage, DetailsText(errMessage, errBody));

    using PersistentData::ErrorInfo;
    // Zero means no fade; only the Update dialog sets a duration.
    float fadeTime = 0;
    switch (error)
    {
    case ErrorType::Generic:
        SetText(header, ErrorInfo::ErrorHeader);
        SetText(message, ErrorInfo::ErrorMessage);
        SetText(buttonLabel, ErrorInfo::ErrorButtonLabel);
        break;
    case ErrorType::InternetDown:
        SetText(header, ErrorInfo::InternetDownHeader);
        SetText(message, ErrorInfo::InternetDownMessage);
        SetText(buttonLabel, ErrorInfo::InternetDownButtonLabel);
        break;
    case ErrorType::Update:
        SetText(header, ErrorInfo::UpdateHeader);
        SetText(message, ErrorInfo::UpdateMessage);
        SetText(buttonLabel, ErrorInfo::UpdateButtonLabel);
        fadeTime = 0.25f;
        break;
    case ErrorType::GeoBlocked:
        SetText(header, ErrorInfo::GeoBlockedHeader);
        SetText(message, ErrorInfo::GeoBlockedMessage);
        SetText(buttonLabel, ErrorInfo::GeoBlockedButtonLabel);
        break;
    // Returns before the kind, the shown flag and the canvas are touched, so IsShown keeps its
    // previous answer.
    default:
        engine::Log::Error("ErrorController::ShowError: unknown error type " +
                           std::to_string(static_cast<int>(error)));
        return false;
    }
    _currentType = error;
    _shown = true;

    if (canvasGroup)
    {
        // Blocks touches from the start, even while an Update dialog is still fading in, so
        // nothing underneath can be pressed.
        canvasGroup->SetBlocksRaycasts(true);
        // Without a fade the dialog is up at once, not a frame later when the tween first steps.
        if (fadeTime <= 0)
            canvasGroup->SetAlpha(1);
    }
    // Stops the previous show, whose callbacks could otherwise still select the label or write the
    // alpha alongside the new sequence.
    _showSequence.Kill();
    engine::Handle<engine::access::AccessibleGroupRoot> group = mainGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> label = mainErrorMessageLabelAda;
    _showSequence = engine::Tweens::CreateSequence();
    _showSequence.SetTarget(this);
    _showSequence.InsertCallback(0, [group] { SetGroup(group, true); });
    if (canvasGroup)
        _showSequence.Insert(0, FadeAlpha(canvasGroup.Get(), 1, fadeTime));
    // The label is selected after the group was enabled at time 0. The fade runs in parallel: an
    // Update dialog starting from alpha 0 is at 0.1 / 0.25 = 0.4 when this fires.
    _showSequence.InsertCallback(0.1f, [label] {
        if (label)
            label->Select();
    });
    return true;
}

void ErrorController::ShowErrorDebug()
{
    // The main group is switched off while the details are open, so only one of the two accessible
    // groups is enabled at a time.
    SetGroup(mainGroupRoot, false);
    engine::Handle<engine::access::AccessibleGroupRoot> group = errorDetailGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> label = errorDetailMessageLabelAda;
    _detailSequence.Kill();
    _detailSequence = engine::Tweens::CreateSequence();
    _detailSequence.SetTarget(this);
    _detailSequence.InsertCallback(0, [group] { SetGroup(group, true); });
    _detailSequence.InsertCallback(0.1f, [label] {
        if (label)
            label->Select();
    });
    SetGroup(errorDetailGroupRoot, true);
    if (errorCanvasGroup)
    {
        errorCanvasGroup->SetAlpha(1);
        errorCanvasGroup->SetBlocksRaycasts(true);
    }
}

void ErrorController::HideErrorDebug()
{
    // Must come first: a callback still pending from ShowErrorDebug would enable the details group
    // again after it is switched off below.
    _detailSequence.Kill();
    SetGroup(mainGroupRoot, true);
    SetGroup(errorDetailGroupRoot, false);
    if (errorCanvasGroup)
    {
        errorCanvasGroup->SetAlpha(0);
        errorCanvasGroup->SetBlocksRaycasts(false);
    }
}

void ErrorController::InvokeButtonAction()
{
    if (_buttonAction)
    {
        // A copy: the action may show the dialog again and replace itself.
        Action action = _buttonAction;
        action();
    }
}

void ErrorController::Quit()
{
    engine::Log::Info("ErrorController: quitting the app");
    // Listeners are told before the runtime's Quit notifies the components.
    QuitRequested.Invoke();
    engine::Runtime::Current().Quit();
}

} // namespace Controller
