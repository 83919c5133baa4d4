/*
 * Builds the description of an upgrade request, which the caller passes to FormSubmission::Run.
 * Nothing is sent or read from the form here: the payload function does that when Run calls it.
 */
#include "framework/account/FullUpgrade.h"

#include "framework/account/FormController.h"
#include "framework/account/RegistrationDropdowns.h"
#include "framework/core/QorUserService.h"
#include "framework/records/AccountPayloads.h"
#include "framework/records/QorUser.h"

#include "engine/json/Record.h"

namespace qor::Objects::Controllers::Registration
{

FormSubmission FullUpgradeSubmission(bool namesFromAccount)
{
    FormSubmission submission;
    submission.method = "PUT";
    submission.path = "/v1/user/account";
    // The flag is captured by value because the function outlives this call. The e-mail argument
    // is left unset: the payload has no address, and with accountRules off nothing uses it.
    submission.payload = [namesFromAccount](FormController& form, const std::string& trackingToken, std::string&) {
        using Code = UserFlow::FieldCodeTypes;
        using Lists = Utils::RegistrationDropdowns;
        Payloads::MiniPlusToFullPayload payload;
        // Read when the payload is written, so it is the ticket held at that moment and not the
        // one from when the submission was built.
        payload.auth_ticket = QorUserService::AuthTicket;
        payload.title = Lists::GetTitle(form.DropdownIndex(Code::Title));
        // With namesFromAccount and no current user, neither branch runs and both names keep their
        // defaults.
        if (!namesFromAccount)
        {
            payload.first_name = form.InputText(Code::FirstName);
            payload.last_name = form.InputText(Code::LastName);
        }
        else if (QorUserService::User)
        {
            payload.first_name = QorUserService::User->FirstName;
            payload.last_name = QorUserService::User->LastName;
        }
        payload.dob = Lists::GetDoB(form.DropdownIndex(Code::Month), form.DropdownIndex(Code::Day),
                                    form.DropdownIndex(Code::Year));
        payload.address_line1 = form.InputText(Code::AddressLine1);
        payload.address_line2 = form.InputText(Code::AddressLine2);
        payload.city = form.InputText(Code::City);
        payload.state = Lists::GetStateAbbreviation(form.DropdownIndex(Code::State));
        payload.zip_code = form.InputText(Code::ZipCode);
        payload.subscription_codes = form.GetFormattedSubscriptionCodes();
        payload.tracking_token = trackingToken;
        return engine::json::ToJson(payload);
    };
    submission.accountEvent = FormSubmission::AccountEvent::Upgrade;
    submission.regType = "FullReg";
    // Turns off the blocked-account, confirmation and invalid-e-mail handling, so even code 1220
    // is reported through FullVariant.
    submission.accountRules = false;
    submission.fullVariant = true;
    submission.playRegComplete = true;
    submission.trackSubscriptions = true;
    submission.userLoaded = false;
    return submission;
}

} // namespace qor::Objects::Controllers::Registration
