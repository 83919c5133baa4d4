#pragma once

#include "framework/account/UserFlow.h"

#include "framework/records/LoginErrorResponse.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <functional>
#include <string>
#include <vector>

namespace qor::Objects::Controllers::Registration
{

class FormController;

// The submission shared by the sign-in, registration and upgrade forms: the loader, the payload
// sent as JSON with the campaign's tracking token, and the answer read as a sign-in (the user made
// current, the next form shown) or as the server's errors (the blocked-account and invalid-e-mail
// popups, the e-mail confirmation, or the field and address errors under the fields).
struct FormSubmission
{
    // Which account event a success tracks.
    enum class AccountEvent
    {
        SignIn,
        Register,
        Upgrade
    };

    // Fills the payload from the form's fields and writes it as JSON; the argument is the tracking
    // token to send ("" without a campaign token). `email` receives the address sent, if any.
    using PayloadWriter = std::function<std::string(FormController& form, const std::string& trackingToken,
                                                    std::string& email)>;

    std::string method;
    std::string path;
    PayloadWriter payload;
    AccountEvent accountEvent = AccountEvent::Register;
    // The registration type of an upgrade event.
    std::string regType;
    // The blocked-account, e-mail confirmation and invalid-e-mail rules (sign-in and registration).
    bool accountRules = true;
    // Field and address validation read together (the full-registration forms).
    bool fullVariant = false;
    // Field errors alone, and "No Response From AppServices" without them (the add-password form).
    bool passwordVariant = false;
    bool playRegComplete = true;
    bool trackSubscriptions = false;
    // The e-mail hub's install event after a success, when the install came from a campaign.
    bool emailHubInstall = true;
    // The mini-plus registration: closing the flow later reloads the user.
    bool userLoaded = false;
    // After a success, with the form (null once destroyed).
    std::function<void(FormController*)> afterSuccess;

    // Makes the user it receives the current user.
    static UserFlow::UserCallback MakeCurrent();
    // The campaign's tracking token, or "" when there is none.
    static std::string TrackingToken();

    // The submission as a task for the framework queue. `makeCurrent` receives the signed-in user.
    // The form is held by handle: one destroyed before its turn sends nothing.
    static engine::Task<void> Run(engine::Handle<FormController> form, FormSubmission submission,
                                  UserFlow::UserCallback makeCurrent);

    // The reset and set-password mails: the form's Email field to POST `path`. A request that fails
    // (with or without a body) shows its field errors, tracks the failure when `trackFailures`, and
    // hides the loader; only a successful one calls `onSent` with the address sent.
    static engine::Task<void> RunPasswordMail(engine::Handle<FormController> form, std::string path,
                                              bool trackFailures,
                                              std::function<void(const std::string& email)> onSent);

    // The field errors of an error text (none for an empty or unreadable text), or of one already read.
    static std::vector<Responses::LoginErrorResponse::FieldResponses> FieldErrors(const std::string& errorText);
    static std::vector<Responses::LoginErrorResponse::FieldResponses>
    FieldErrors(const Responses::LoginErrorResponse& error);
    // Shows field errors under their fields and tracks the first one's message as a registration
    // failure, or "No Response From AppServices" when there are none.
    static void ReportFieldErrors(FormController* form, const std::string& errorText);
    static void ReportFieldErrors(FormController* form, const Responses::LoginErrorResponse& error);

    static constexpr const char* NoResponseMessage = "No Response From AppServices";
    static constexpr const char* LoadingMessage = "Loading...";
};

} // namespace qor::Objects::Controllers::Registration
