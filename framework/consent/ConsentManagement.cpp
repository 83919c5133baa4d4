/*
 * Keeps the stored do-not-sell choice and consent uuid in step with an outside consent platform,
 * along two paths. The check requests the status, saves the uuid it returns and, where the user's
 * choice is not yet recorded there, posts a rejection. The other path opens a web view whose
 * message updates the same stored record, then the current user and the ad code. The one open view
 * is shared static state, and the view's handlers compare themselves with it before acting.
 */
#include "framework/consent/ConsentManagement.h"

#include "framework/ads/AdManager.h"
#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/UrlParts.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/ConsentStatusResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"
#include "engine/sdk/IAdMediation.h"
#include "engine/sdk/IWebView.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cctype>

namespace qor
{

VOR_REGISTER_STATICS("qor::ConsentManagement", engine::StaticState::Layer::Framework,
                     &ConsentManagement::ResetStatics)

namespace
{

using Comm = Utils::Communication;
using Store = Utils::QorDataManager;

// A bare host name of letters, digits, dots and hyphens: nothing that could carry a port, a path, user
// info or a second host into the URL built from it.
bool IsPlainHostName(const std::string& host)
{
    // The empty test comes first because front and back need at least one character. "a.b" passes,
    // while "a.b:80" fails at the colon.
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.')
        return false;
    return std::all_of(host.begin(), host.end(), [](unsigned char c)
                       { return std::isalnum(c) != 0 || c == '.' || c == '-'; });
}

} // namespace

void ConsentManagement::ResetStatics()
{
    Instance = nullptr;
    // An open page is closed too, so it does not outlive the state its handlers check.
    if (_webView)
        _webView->Close();
    _webView.reset();
}

void ConsentManagement::Awake()
{
    // The first component to wake keeps the slot; a later one leaves it alone, and destroying that
    // one does not clear it.
    if (!Instance)
        Instance = this;
}

void ConsentManagement::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

// --- consent check ---------------------------------------------------------------------------------

std::optional<std::string> ConsentManagement::ConsentUrl(std::string_view call, const std::string& authId,
                                                         const std::string& uuid)
{
    const QorSettings& settings = QorSettings::Instance();
    // The property id becomes a path segment, so an empty one is refused like an unusable host.
    if (!IsPlainHostName(settings.consentHost) || settings.propId.empty())
        return std::nullopt;
    std::string url = "https://" + settings.consentHost + std::string(kConsentPathPrefix) +
                      Utils::PercentEncode(settings.propId) + "/" + std::string(call);
    return Comm::AppendQueryParameters(std::move(url), {{"authId", authId}, {"ccpaUUID", uuid}});
}

void ConsentManagement::CheckConsent()
{
    StartTask(GetConsentStatus());
}

engine::Task<void> ConsentManagement::GetConsentStatus()
{
    const std::optional<std::string> statusUrl = ConsentUrl("consent-status", Store::Ud.Gmt, Store::Ud.Ccpauuid);
    if (!statusUrl)
    {
        Qor::Log("Consent check skipped: no consent host or property id in the settings.", Qor::DebugLevel::Warning);
        co_return;
    }
    engine::Task<std::string> statusCall = Comm::ServerCallText("GET", *statusUrl, {}, false, false);
    const std::string text = co_await statusCall;
    if (text.empty())
        co_return;
    Responses::ConsentStatusResponse status;
    if (!engine::json::FromJson(text, status) || !status.userConsent)
    {
        Qor::Log("Consent status answer could not be read.", Qor::DebugLevel::Warning);
        co_return;
    }
    // An answer without a uuid keeps the one the platform gave earlier.
    if (!status.userConsent->ccpaUUID.empty())
        Store::Ud.Ccpauuid = status.userConsent->ccpaUUID;
    Store::SaveUserData();

    // Read after the wait, so this is the user current now, who may differ from the one the check
    // began with. A guest, a user without do-not-sell or an answer that already says rejectedAll
    // ends the check here.
    const Qor::UserPtr user = QorUserService::User;
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest || !user->DoNotSell || status.userConsent->rejectedAll)
        co_return;
    // Built afresh because the answer may have replaced the uuid; statusUrl still carries the
    // earlier one.
    const std::optional<std::string> rejectUrl = ConsentUrl("reject-all", Store::Ud.Gmt, Store::Ud.Ccpauuid);
    if (!rejectUrl)
        co_return;
    engine::Task<std::string> rejectCall = Comm::ServerCallText("POST", *rejectUrl, {}, false, false);
    co_await rejectCall;
}

// --- do-not-sell page ------------------------------------------------------------------------------

std::string ConsentManagement::PageUrl(const std::string& doNotSellUrl)
{
    return Comm::AppendQueryParameters(doNotSellUrl, {{"e", Store::Ud.Gmt},
                                                      {"ccpauuId", Store::Ud.Ccpauuid},
                                                      {"propId", QorSettings::Instance().propName},
                                                      {"env", engine::ToUpperAscii(engine::EnumName(Qor::Env))}});
}

void ConsentManagement::OpenWebView()
{
    const auto config = Uninav::ConfigResponse;
    // A null configuration or one without app_params also gives an empty address and ends in the
    // warning below.
    const std::string doNotSellUrl = config && config->app_params ? config->app_params->DoNotSellUrl : std::string();
    if (doNotSellUrl.empty())
    {
        Qor::Log("No do-not-sell page in the configuration.", Qor::DebugLevel::Warning);
        return;
    }
    // Such an address is handed to Qor and gets no web view here, so no choice comes back through
    // OnPageMessage.
    if (doNotSellUrl.find("app-cpra") != std::string::npos)
    {
        Qor::LaunchUrlClickEvent(doNotSellUrl, false, false);
        return;
    }
    // Only one page is tracked, so an earlier one is closed before _webView is overwritten.
    ClosePage();
    std::shared_ptr<engine::sdk::IWebView> view = engine::sdk::Services::WebViews().Create();
    if (!view)
        return;
    _webView = view;
    view->SetFrame({0, 0, engine::ui::Screen::Width(), engine::ui::Screen::Height()});
    view->Open(PageUrl(doNotSellUrl), {});
    engine::sdk::IWebView::Toolbar toolbar;
    toolbar.shown = true;
    toolbar.animated = true;
    toolbar.onTop = true;
    toolbar.adjustInset = true;
    view->SetToolbar(toolbar);
    engine::sdk::IWebView::ShowOptions show;
    show.fade = false;
    show.slide = false;
    view->Show(show);

    // Held weakly, since a shared pointer stored in the view's own events would keep the view
    // alive through itself. The comparison with _webView keeps late events of a replaced page from
    // touching the current one.
    std::weak_ptr<engine::sdk::IWebView> weak = view;
    view->closeRequested.Add(
        [weak](bool& mayClose)
        {
            mayClose = true;
            if (_webView && _webView == weak.lock())
                _webView.reset();
        });
    view->messageReceived.Add(
        [weak](const engine::sdk::WebViewMessage& message)
        {
            if (_webView && _webView == weak.lock())
                OnPageMessage(message);
        });
}

std::optional<bool> ConsentManagement::OptedOutOfSale(const std::string& usp)
{
    if (usp.size() < 3)
        return std::nullopt;
    return usp[2] == 'Y';
}

void ConsentManagement::OnPageMessage(const engine::sdk::WebViewMessage& message)
{
    engine::Log::Info("Sourcepoint callback: " + message.raw);
    const std::string* action = message.Arg("action");
    // A cancel stores nothing but still refreshes the bar and closes the page.
    if (!action || *action != "pm_cancel")
    {
        const std::string* usp = message.Arg("usp");
        const std::optional<bool> optedOut = usp ? OptedOutOfSale(*usp) : std::nullopt;
        // Compared before the stored choice is overwritten, since afterwards the two would be
        // equal. With false stored, "1YYN" has Y as its third character, so changed is true and
        // ApplyDoNotSell runs.
        const bool changed = optedOut && *optedOut != Store::Ud.DoNotSell;
        if (optedOut)
            Store::Ud.DoNotSell = *optedOut;
        if (const std::string* uuid = message.Arg("ccpaUUID"); uuid && !uuid->empty())
            Store::Ud.Ccpauuid = *uuid;
        Store::SaveUserData();
        if (changed)
            ApplyDoNotSell(*optedOut);
    }
    Qor::RefreshUninav();
    ClosePage();
}

void ConsentManagement::ApplyDoNotSell(bool doNotSell)
{
    // Without a current user the ad code below is still updated.
    if (const Qor::UserPtr user = QorUserService::User)
        user->DoNotSell = doNotSell;
    AdManager::UpdateMaxUserId();
    AdManager::UpdateUserData();
    if (doNotSell)
    {
        // The identity tokens of the user status are not to be passed on any longer.
        auto& mediation = engine::sdk::Services::AdMediation();
        mediation.SetExtraParameter("uid2_token", "");
        mediation.SetExtraParameter("rampid_token", "");
    }
}

void ConsentManagement::ClosePage()
{
    // Moved out first, so _webView is already null if Close raises an event that checks it. The
    // local pointer keeps the view alive until the call returns.
    std::shared_ptr<engine::sdk::IWebView> view = std::move(_webView);
    _webView.reset();
    if (view && view->IsOpen())
        view->Close();
}

} // namespace qor
