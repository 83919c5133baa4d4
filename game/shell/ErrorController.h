#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <string>

namespace engine::ui
{
class Button;
class Canvas;
class CanvasGroup;
} // namespace engine::ui
namespace engine::text
{
class Label;
}
namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access

namespace Controller
{

// The app's full-screen error dialog (scene "Scenes/Error"): a generic failure, a missing internet
// connection, a required update or a blocked region. One button, quitting the app unless the caller
// gives another action; test users also get a button that opens the failure's technical details.
//
// Response bodies and failure messages may carry access tokens and tickets: every text this screen
// shows or sends to analytics is masked first.
class ErrorController final : public engine::Component
{
public:
    enum class ErrorType
    {
        Generic,
        InternetDown,
        Update,
        GeoBlocked
    };
    VOR_ENUM_NAMES_IN_CLASS(ErrorType, Generic, InternetDown, Update, GeoBlocked)

    using Action = std::function<void()>;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::Canvas> sceneCanvas;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::text::Label> header;
    engine::Handle<engine::text::Label> message;
    engine::Handle<engine::text::Label> buttonLabel;
    engine::Handle<engine::ui::CanvasGroup> errorCanvasGroup;
    engine::Handle<engine::text::Label> errorMessage;
    engine::Handle<engine::ui::Button> showErrorButton;
    engine::Handle<engine::ui::Button> hideErrorButton;
    engine::Handle<engine::access::AccessibleGroupRoot> mainGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> errorDetailGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> mainErrorMessageLabelAda;
    engine::Handle<engine::access::AccessibleLabel> errorDetailMessageLabelAda;

    static ErrorController* GetErrorController() { return _errorController; }

    // Shows the dialog for `error`; an empty action means Quit. `errMessage` and `errBody` are the
    // failure's message and response body (either may be empty). False (and nothing shown) for a
    // value outside the four types.
    bool ShowError(ErrorType error, Action buttonAction, const std::string& errMessage, const std::string& errBody);
    // GeoBlocked when flagged, else InternetDown when the device is offline, else Generic; shown with
    // the default button. Logged and dropped when the error scene is not up.
    static void ConnectionError(const std::string& errorMessage, const std::string& errorBody, bool isGeoBlocked);
    // The hub's ConnectionFail handler: nothing while the dialog is up; else ConnectionError, except
    // before any user has loaded (the start-up failed), when the button runs the user start-up again.
    static void FrameworkError(const std::string& errorMessage, const std::string& errorBody, bool isGeoBlocked);

    void HideScreen();
    void ShowErrorDebug();
    void HideErrorDebug();
    void InvokeButtonAction();
    void Quit();
    // The analytics event "Debug" with "ErrorDescription" and "ErrorBody", both masked.
    static void TrackErrorDebug(const std::string& error, const std::string& errBody);

    // The text for the screen and for analytics: token and ticket values of JSON members and the
    // user-key query values of URLs replaced by "***".
    static std::string MaskSecrets(const std::string& text);
    // What the details panel shows: the failure message, then the response body when there is one.
    static std::string DetailsText(const std::string& errMessage, const std::string& errBody);

    // Raised by Quit, for the app's frame loop to stop on (the runtime's Quit only notifies components).
    static inline engine::Event<> QuitRequested;

    // The kind shown last (tests, debug tools).
    ErrorType CurrentType() const { return _currentType; }
    bool IsShown() const { return _shown; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void ShowConnectionError(const std::string& errorMessage, const std::string& errorBody, bool isGeoBlocked,
                                    Action buttonAction);

    Action _buttonAction;
    ErrorType _currentType = ErrorType::Generic;
    bool _shown = false;
    engine::Sequence _showSequence;
    engine::Sequence _detailSequence;

    static inline ErrorController* _errorController = nullptr;
};

} // namespace Controller
