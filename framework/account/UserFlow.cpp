#include "framework/account/UserFlow.h"

#include "framework/account/FormController.h"
#include "framework/account/LoadingScreenController.h"
#include "framework/account/PopupErrorController.h"
#include "framework/account/UserFlowSprites.h"
#include "framework/core/Controller.h"
#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"
#include "framework/ui/AudioHolder.h"

#include "engine/core/StaticState.h"
#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/sdk/Services.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"

namespace qor
{

using Objects::Controllers::Registration::FormController;

namespace
{

// The extra scroll room under the form frame.
constexpr float ContentPadding = 749.0f;

// The screen type of a form's view event, or none for the forms that track no view.
const char* ScreenType(UserFlow::RegForms form)
{
    using F = UserFlow::RegForms;
    switch (form)
    {
    case F::Login:
    case F::Validate: return "Sign-In";
    case F::MiniReg:
    case F::MiniToMiniPlus:
    case F::MiniToFull: return "MiniReg";
    case F::MiniRegPlus:
    case F::MiniPlusToFull: return "MiniReg+";
    case F::FullReg: return "FullReg";
    case F::CreatePassword: return "SetPassword";
    case F::AddPassword: return "AddPassword";
    default: return nullptr;
    }
}

void SelectStartElement(FormController* form)
{
    if (!form)
        return;
    if (engine::access::AccessibleElement* start = form->startElement.Get())
        start->Select();
}

} // namespace

void UserFlow::ResetStatics()
{
    Instance = nullptr;
    UserRetrieved = false;
    UserFlowInitialized = false;
    _audioHolder = nullptr;
    _formDestination = false;
    _destinationLevel = Qor::UserRegLevels::Guest;
    _authTicketValidated = false;
    _userLoadedFromForm = false;
}
VOR_REGISTER_STATICS("qor::UserFlow", engine::StaticState::Layer::Framework, &UserFlow::ResetStatics)

void UserFlow::Awake()
{
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void UserFlow::Start()
{
    if (Instance != this)
        return;
    GetObject().SetName("UserFlow");
    const QorSettings& settings = QorSettings::Instance();
    using Objects::Controllers::Registration::UserFlowSprites;
    if (engine::ui::Image* background = userFlowBg.Get())
        UserFlowSprites::Apply(*background, settings.userFlowBackground);
    if (engine::ui::Image* corners = formFrameBg.Get())
        UserFlowSprites::Apply(*corners, settings.userFlowCorners);
    if (engine::ui::Image* logoImage = logo.Get())
        FitLogo(*logoImage, settings.userFlowLogo);
    if (engine::text::Label* footer = formFooterLabel.Get())
    {
        std::string text = footer->Text();
        const std::string year = std::to_string(engine::DateTime::Now().Year());
        for (std::size_t at = text.find("2020"); at != std::string::npos; at = text.find("2020", at + year.size()))
            text.replace(at, 4, year);
        footer->SetText(std::move(text));
    }
    _audioHolder = GetObject().GetComponent<Objects::Controllers::AudioHolder>();
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    SetOverlay(false);
    if (engine::ui::Button* back = backBtn.Get())
        back->onClick.AddListener([this] { CloseUserFlow(); });
    UserFlowInitialized = true;
}

void UserFlow::FitLogo(engine::ui::Image& image, const std::string& spriteName)
{
    Objects::Controllers::Registration::UserFlowSprites::Apply(image, spriteName);
    const auto& sprite = image.GetSprite();
    engine::ui::AspectRatioFitter* fitter = logoAspectRatio.Get();
    if (!sprite || !fitter || sprite->Size().y <= 0)
        return;
    fitter->SetAspectRatio(sprite->Size().x / sprite->Size().y);
    fitter->UpdateRect();
    auto& rect = image.GetObject().TransformAs<engine::ui::RectTransform>();
    if (rect.Width() > MaxLogoWidth)
    {
        fitter->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
        rect.SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, MaxLogoWidth);
        fitter->UpdateRect();
    }
}

void UserFlow::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

engine::Task<void> UserFlow::CreateGuest()
{
    // The guest account call belongs to the HTTP client; without it the guest is local.
    auto guest = std::make_shared<Objects::QorUser>();
    guest->RegLevel = Qor::UserRegLevels::Guest;
    QorUserService::User = std::move(guest);
    co_return;
}

engine::Task<void> UserFlow::AfterLoad()
{
    // The facade starts for the loaded user, then the user's profile and visit go out (both wait
    // quietly while the hub is not connected).
    engine::Task<void> startTracker = Tracker::Init();
    co_await startTracker;
    engine::Task<void> baseUserInfo = QorUserService::TrackBaseUserInfo();
    co_await baseUserInfo;
    engine::Task<void> visit = QorUserService::TrackVisit();
    co_await visit;

    // Exactly one UserLoadedEvent per load, so make sure there is a user to report.
    auto user = QorUserService::User;
    if (!user)
    {
        user = std::make_shared<Objects::QorUser>();
        QorUserService::User = user;
    }
    Qor::SetUserLoading(false);
    Qor::AttributionLoginProcessed.Invoke();
    Qor::UserLoadedEvent.Invoke(*user);
    co_return;
}

void UserFlow::RetrieveUser()
{
    if (!QorUserService::User)
    {
        const auto& stored = Utils::QorDataManager::Ud;
        if (stored.Gmt.empty())
            Utils::QorDataManager::LoadUserData();
        Utils::Communication::UserCallback makeCurrent = [](Qor::UserPtr user)
        {
            if (user)
                QorUserService::User = std::move(user);
        };
        Controller::AddToQueue(
            Utils::Communication::GetAppServicesAccessToken(stored.Gmt, stored.Emh, std::move(makeCurrent), true));
        if (stored.Gmt.empty())
            Controller::AddToQueue(CreateGuest());
    }
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(true);
    Controller::AddToQueue(AfterLoad());
    UserRetrieved = true;
}

void UserFlow::LoadUser(const std::string& /*gmt*/, const std::string& /*emh*/)
{
    Qor::AttributionLoginProcessed.Invoke();
}


void UserFlow::LogOut()
{
    // Switching users: what was queued for the old one must not run for the new one.
    Controller::ClearQueue();
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    engine::sdk::Services::ProductAnalytics().Reset();
    engine::sdk::Services::CustomerEngagement().Logout();
    QorUserService::User.reset();
    Controller::AddToQueue(CreateGuest());
    Controller::AddToQueue(AfterLoad());
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
}

// --- openers and routing ----------------------------------------------------------------------------

void UserFlow::OpenForm(RegForms form, Defaults defaults, std::string pstsup)
{
    _formDestination = false;
    _userLoadedFromForm = false;
    Controller::GetInstance()->StartTask(PopRegForm(form, std::move(defaults), std::move(pstsup)));
}

void UserFlow::LoadLogin()
{
    OpenForm(RegForms::Login);
}

void UserFlow::LoadResetPassword()
{
    OpenForm(RegForms::ResetPassword);
}

void UserFlow::LoadResetSent(const Defaults& defaults)
{
    OpenForm(RegForms::ResetSent, defaults);
}

void UserFlow::LoadCreatePassword()
{
    OpenForm(RegForms::CreatePassword);
}

void UserFlow::LoadCreateSent(const Defaults& defaults)
{
    OpenForm(RegForms::CreateSent, defaults);
}

void UserFlow::LoadConfirmEmail(const std::string& pstsup, const Defaults& defaults)
{
    OpenForm(RegForms::ConfirmEmail, defaults, pstsup);
}

void UserFlow::LoadSendEmail(const std::string& pstsup, const Defaults& defaults)
{
    OpenForm(RegForms::SendEmail, defaults, pstsup);
}

void UserFlow::LoadRegistrationForm(Qor::UserRegLevels destinationLevel)
{
    _authTicketValidated = false;
    _formDestination = true;
    _userLoadedFromForm = false;
    _destinationLevel = destinationLevel;
    LoadNextForm();
}

void UserFlow::LoadDefaultRegistrationForm()
{
    using L = Qor::UserRegLevels;
    const L setting = QorSettings::Instance().defaultRegSignUp;
    LoadRegistrationForm(setting == L::MINI_REG || setting == L::MINI_REG_PLUS ? setting : L::FULL_REG_GOLD);
}

std::optional<UserFlow::NextForm> UserFlow::NextRegistrationForm(Qor::UserRegLevels current,
                                                                 Qor::UserRegLevels destination)
{
    using L = Qor::UserRegLevels;
    const L signUp = QorSettings::Instance().defaultRegSignUp;
    const auto above = [&](L level) { return static_cast<int>(destination) > static_cast<int>(level); };
    const bool validDestination = static_cast<int>(destination) >= 0 && static_cast<int>(destination) <= 4;
    if (!validDestination)
        return std::nullopt;
    switch (current)
    {
    case L::Guest:
        if (destination == L::FULL_REG_GOLD)
        {
            if (signUp == L::MINI_REG_PLUS)
                return NextForm{RegForms::MiniRegPlus};
            if (signUp == L::MINI_REG)
                return NextForm{RegForms::MiniReg};
            return NextForm{RegForms::FullReg};
        }
        if (destination == L::MINI_REG_PLUS)
            return NextForm{RegForms::MiniRegPlus};
        if (destination == L::MINI_REG)
            return NextForm{RegForms::MiniReg};
        return std::nullopt;
    case L::FULL_REG_SILVER:
        if (above(L::FULL_REG_SILVER))
            return NextForm{RegForms::AddPassword};
        return std::nullopt;
    case L::MINI_REG:
        if (destination == L::FULL_REG_GOLD)
            return NextForm{signUp == L::MINI_REG_PLUS ? RegForms::MiniToMiniPlus : RegForms::MiniToFull, true};
        if (destination == L::MINI_REG_PLUS)
            return NextForm{RegForms::MiniToMiniPlus, true};
        return std::nullopt;
    case L::MINI_REG_PLUS:
        if (destination == L::FULL_REG_GOLD)
            return NextForm{RegForms::MiniPlusToFull, true};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void UserFlow::LoadNextForm(const Defaults& defaults)
{
    const auto user = QorUserService::User;
    const Qor::UserRegLevels level = user ? user->RegLevel : Qor::UserRegLevels::Guest;
    if (_formDestination && static_cast<int>(level) < static_cast<int>(_destinationLevel))
    {
        const std::optional<NextForm> next = NextRegistrationForm(level, _destinationLevel);
        // A pair outside the table shows nothing and leaves the flow as it is.
        if (!next)
            return;
        Controller* host = Controller::GetInstance();
        if (next->afterTicket)
            host->StartTask(LoadFormAfterValidation(next->form, RegForms::Validate));
        else
            host->StartTask(PopRegForm(next->form, next->form == RegForms::AddPassword ? defaults : Defaults{}, {}));
        return;
    }

    // The destination is reached (or there is none): the flow ends with the user reloaded.
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    Controller::AddToQueue(AfterLoad());
    Controller::AddToQueue(CloseUserFlowCo(true));
    Controller::AddToQueue(HideLoader());
}

const UserFlow::FormTemplate* UserFlow::TemplateOf(RegForms form) const
{
    switch (form)
    {
    case RegForms::Login: return &loginPrompt;
    case RegForms::Validate: return &emailValidationPrompt;
    case RegForms::MiniReg: return &miniRegPrompt;
    case RegForms::MiniRegPlus: return &miniRegPlusPrompt;
    case RegForms::FullReg: return &fullRegPrompt;
    case RegForms::MiniToMiniPlus: return &miniToMiniPlusPrompt;
    case RegForms::MiniToFull: return &miniToFullPrompt;
    case RegForms::MiniPlusToFull: return &miniPlusToFullPrompt;
    case RegForms::ResetPassword: return &resetPasswordPrompt;
    case RegForms::ResetSent: return &resetSentPrompt;
    case RegForms::CreatePassword: return &createPasswordPrompt;
    case RegForms::CreateSent: return &createSentPrompt;
    case RegForms::ConfirmEmail: return &confirmEmailPrompt;
    case RegForms::SendEmail: return &sendConfirmEmailPrompt;
    case RegForms::AddPassword: return &addPasswordPrompt;
    }
    return nullptr;
}

// --- showing and closing forms ----------------------------------------------------------------------
// The tasks below run on the framework host and hold the flow only through a handle, so a flow
// destroyed meanwhile ends them quietly.

namespace
{

engine::Task<void> PopRegFormCo(engine::Handle<UserFlow> flowHandle, UserFlow::RegForms regForm,
                                UserFlow::Defaults defaults, std::string pstsup)
{
    UserFlow* flow = flowHandle.Get();
    if (!flow)
        co_return;
    UserFlow::PlaySoundEffectStatic("ReadyWinOpen");
    FormController* form = flow->ShowForm(regForm, defaults, pstsup);
    SelectStartElement(form);

    co_await engine::NextFrame{};
    flow = flowHandle.Get();
    if (!flow || !form || !engine::Handle<FormController>(flow->Form()))
        co_return;
    Controller* host = Controller::GetInstance();
    host->StartTask(flow->RefreshForm(true));
    flow->FadeIn();
    host->StartTask(flow->HideLoader());
    SelectStartElement(flow->Form());
}

engine::Task<void> LoadFormAfterValidationCo(engine::Handle<UserFlow> flowHandle, UserFlow::RegForms validatedForm,
                                             UserFlow::RegForms nonValidatedForm)
{
    UserFlow* flow = flowHandle.Get();
    if (!flow)
        co_return;
    if (!flow->AuthTicketValidated() && !QorUserService::AuthTicket.empty())
    {
        // A check that fails (the server's 1501 or any other error) leaves the ticket unvalidated.
        auto valid = std::make_shared<bool>(false);
        auto store = [valid](bool result) { *valid = result; };
        engine::Task<void> check = QorUserService::ValidateAuthTicket(QorUserService::AuthTicket, std::move(store));
        co_await check;
        if (*valid)
            UserFlow::UpdateAuthTicket();
        flow = flowHandle.Get();
        if (!flow)
            co_return;
    }
    const UserFlow::RegForms form = flow->AuthTicketValidated() ? validatedForm : nonValidatedForm;
    Controller::GetInstance()->StartTask(flow->PopRegForm(form, {}, {}));
}

engine::Task<void> CloseFlowCo(engine::Handle<UserFlow> flowHandle, bool userLoaded)
{
    UserFlow::PlaySoundEffectStatic("ReadyWinClose");
    if (UserFlow* flow = flowHandle.Get())
        flow->FadeOut();
    // The event goes out one frame into the fade; the next queued task starts meanwhile.
    co_await engine::NextFrame{};
    Qor::UserFlowClosedEvent.Invoke(userLoaded);
}

engine::Task<void> RefreshFormCo(engine::Handle<UserFlow> flowHandle, bool forceToTop)
{
    co_await engine::NextFrame{};
    UserFlow* flow = flowHandle.Get();
    FormController* form = flow ? flow->Form() : nullptr;
    engine::ui::RectTransform* frame = flow ? flow->formFrameRect.Get() : nullptr;
    if (!form || !frame)
        co_return;
    auto& formRect = form->GetObject().TransformAs<engine::ui::RectTransform>();
    frame->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, formRect.Height());
    engine::ui::RectTransform* content = flow->contentRect.Get();
    if (content)
        content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, frame->Height() + ContentPadding);
    engine::ui::Canvas::ForceUpdateCanvases();
    if (forceToTop)
    {
        formRect.SetAnchoredPosition({0, 0});
        if (content)
            content->SetAnchoredPosition({0, 0});
    }
}

} // namespace

FormController* UserFlow::ShowForm(RegForms regForm, const Defaults& defaults, const std::string& pstsup)
{
    _currentFormType = regForm;
    _currentForm = nullptr;
    engine::ui::RectTransform* frame = formFrameRect.Get();
    if (!frame)
        return nullptr;
    frame->GetObject().DestroyChildren();
    const FormTemplate* formTemplate = TemplateOf(regForm);
    FormController* form = formTemplate && *formTemplate ? formTemplate->Instantiate(&frame->GetObject()) : nullptr;
    if (!form)
        return nullptr;
    form->GetTransform().SetLocalPosition({0, 0, 0});
    form->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    _currentForm = form;
    switch (regForm)
    {
    case RegForms::ResetSent:
    case RegForms::CreateSent:
        form->Init(defaults);
        break;
    case RegForms::ConfirmEmail:
    case RegForms::SendEmail:
        form->Init(pstsup, defaults);
        break;
    default:
        form->Init();
        break;
    }
    if (const char* screenType = ScreenType(regForm))
        TrackViewRegAndSignIn(screenType, "HB");
    return form;
}

void UserFlow::FadeIn()
{
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 1, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([flow = engine::Handle<UserFlow>(this)] {
            if (flow)
                flow->SetOverlay(true);
        });
}

void UserFlow::FadeOut()
{
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 0, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([flow = engine::Handle<UserFlow>(this)] {
            if (flow)
                flow->SetOverlay(false);
        });
}

void UserFlow::SetOverlay(bool shown)
{
    if (engine::access::AccessibleGroupRoot* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(shown);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
        group->SetBlocksRaycasts(shown);
}

engine::Task<void> UserFlow::PopRegForm(RegForms regForm, Defaults defaults, std::string pstsup)
{
    return PopRegFormCo(this, regForm, std::move(defaults), std::move(pstsup));
}

engine::Task<void> UserFlow::LoadFormAfterValidation(RegForms validatedForm, RegForms nonValidatedForm)
{
    return LoadFormAfterValidationCo(this, validatedForm, nonValidatedForm);
}

engine::Task<void> UserFlow::CloseUserFlowCo(bool userLoaded)
{
    return CloseFlowCo(this, userLoaded);
}

engine::Task<void> UserFlow::RefreshForm(bool forceToTop)
{
    return RefreshFormCo(this, forceToTop);
}

void UserFlow::CloseUserFlow()
{
    if (!_userLoadedFromForm)
    {
        Controller::AddToQueue(CloseUserFlowCo(false));
        return;
    }
    Controller* host = Controller::GetInstance();
    host->StartTask(HideLoader());
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    Controller::AddToQueue(AfterLoad());
    Controller::AddToQueue(CloseUserFlowCo(true));
    host->StartTask(HideLoader());
}

// --- services for the forms -------------------------------------------------------------------------

void UserFlow::ShowLoader(const std::string& text)
{
    _loaderText = text;
    _loaderShown = true;
    if (auto* loader = loadingScreen.Get())
        loader->ShowLoader(text);
}

namespace
{

engine::Task<void> HideLoaderCo(engine::Handle<UserFlow> flowHandle)
{
    if (UserFlow* flow = flowHandle.Get())
        flow->HideLoaderNow();
    co_return;
}

} // namespace

void UserFlow::HideLoaderNow()
{
    _loaderShown = false;
    if (auto* loader = loadingScreen.Get())
        loader->HideLoader();
}

engine::Task<void> UserFlow::HideLoader()
{
    return HideLoaderCo(this);
}

void UserFlow::ShowErrorPopup(const std::string& message, std::function<void()> action, const std::string& actionLabel)
{
    auto* popup = popupError.Get();
    if (!popup)
        return;
    popup->SetErrorMessage(message);
    if (action)
        popup->SetActionBtn(std::move(action), actionLabel);
    else
        popup->ClearActionBtn();
    popup->PopupError();
}

void UserFlow::ApplyAddressSuggestions()
{
    if (Instance)
    {
        if (FormController* form = Instance->Form())
            form->ApplyAddressSuggestions();
    }
}

void UserFlow::PlaySoundEffectStatic(const std::string& clipName)
{
    if (const auto* holder = _audioHolder.Get())
        holder->PlayClip(clipName);
}

void UserFlow::TrackViewRegAndSignIn(const std::string& screenType, const std::string& source)
{
    Qor::Track("View_RegistrationSIgnIn_Screen", {{"ScreenType", screenType}, {"Source", source}});
}

} // namespace qor
