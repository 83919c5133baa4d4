/*
 * Gathers the full registration form into a payload and submits it as a new account. The continue
 * button leads to FullReg, which claims the form's single submission and queues the task;
 * FormSubmission::Run then calls Payload and handles the answer. The fields are therefore read by
 * Run and not in the button's handler.
 */
#include "framework/account/FullRegController.h"

#include "framework/account/FormSubmission.h"
#include "framework/account/RegistrationDropdowns.h"
#include "framework/core/Controller.h"
#include "framework/records/AccountPayloads.h"

#include "engine/json/Record.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{
using Code = UserFlow::FieldCodeTypes;

// Dropdowns deliver only an index, which RegistrationDropdowns turns into the value to send. The
// options shown must keep the same order as those lists, or a wrong title, state or date is sent.
std::string Payload(FormController& form, const std::string& trackingToken, std::string& email)
{
    using Lists = Utils::RegistrationDropdowns;
    Payloads::FullRegPayload payload;
    payload.title = Lists::GetTitle(form.DropdownIndex(Code::Title));
    payload.first_name = form.InputText(Code::FirstName);
    payload.last_name = form.InputText(Code::LastName);
    payload.dob = Lists::GetDoB(form.DropdownIndex(Code::Month), form.DropdownIndex(Code::Day),
                                form.DropdownIndex(Code::Year));
    payload.address_line1 = form.InputText(Code::AddressLine1);
    payload.address_line2 = form.InputText(Code::AddressLine2);
    payload.city = form.InputText(Code::City);
    payload.state = Lists::GetStateAbbreviation(form.DropdownIndex(Code::State));
    payload.zip_code = form.InputText(Code::ZipCode);
    payload.email = form.InputText(Code::Email);
    payload.password = form.InputText(Code::Password);
    payload.subscription_codes = form.GetFormattedSubscriptionCodes();
    payload.tracking_token = trackingToken;
    // Handed back so that the confirmation form and the invalid-e-mail popup can use the address.
    email = payload.email;
    return engine::json::ToJson(payload);
}
} // namespace

void FullRegController::Init()
{
    BindContinueButton([this] { FullReg(); });
}

void FullRegController::FullReg()
{
    // A tap during a running submission queues nothing; Run releases the claim with EndSubmit.
    if (TryBeginSubmit())
        Controller::AddToQueue(FullRegister(FormSubmission::MakeCurrent()));
}

engine::Task<void> FullRegController::FullRegister(UserFlow::UserCallback makeCurrent)
{
    FormSubmission submission;
    submission.method = "POST";
    submission.path = "/v1/user/register";
    submission.payload = Payload;
    submission.accountEvent = FormSubmission::AccountEvent::Register;
    submission.accountRules = true;
    // This form has address fields, so address errors must be read beside the field errors.
    submission.fullVariant = true;
    submission.playRegComplete = true;
    submission.trackSubscriptions = true;
    submission.userLoaded = false;
    return FormSubmission::Run(this, std::move(submission), std::move(makeCurrent));
}

void FullRegController::Start()
{
    FormController::Start();
    FillRegistrationDropdowns();
}

} // namespace qor::Objects::Controllers::Registration
