#pragma once

#include "framework/account/FormSubmission.h"

namespace qor::Objects::Controllers::Registration
{

// The upgrade to full registration that the mini and mini-plus forms share: PUT "/v1/user/account"
// with the auth ticket and the form's title, birthday, address and opt-ins. The names come from the
// form, or, with namesFromAccount, from the account (a mini-plus account keeps the names it holds,
// whatever the form shows).
FormSubmission FullUpgradeSubmission(bool namesFromAccount);

} // namespace qor::Objects::Controllers::Registration
