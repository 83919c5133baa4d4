#pragma once

#include "framework/records/LoginErrorResponse.h"
#include "tests/support/engine/TestServer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor::testsupport
{

// Writes the error bodies of the account calls (a LoginErrorResponse) for scripted answers of the
// fake server and for the forms' tests:
//
//     LoginErrorBody().FieldError(20, 92001, "Already registered").Reply()
//
// Field errors go under detail.ValidationResponses.FieldOrDatabaseValidationResponse with a failed
// status (80) unless FieldStatus sets one; the address part the same under AddressValidationResponse.
class LoginErrorBody
{
public:
    using Record = Responses::LoginErrorResponse;

    LoginErrorBody& Code(std::int32_t code);
    LoginErrorBody& Pstsup(std::string reference);
    LoginErrorBody& Pstip(std::string marker);
    LoginErrorBody& Redirect(std::string url, std::string copy);
    LoginErrorBody& FieldError(std::int32_t fieldCode, std::int32_t code, std::string message);
    LoginErrorBody& FieldStatus(std::int32_t code, std::string message = {});
    // The address part: its status, its messages (one response each) and its failing field codes.
    LoginErrorBody& AddressStatus(std::int32_t code, std::vector<std::string> messages = {},
                                  std::vector<std::int32_t> failureFieldCodes = {});
    LoginErrorBody& Suggestion(Record::AddressData address);

    const Record& Get() const { return _record; }
    std::string Json() const;
    // The body as the server sends it: status 400 unless told.
    engine::testsupport::Reply Reply(int status = 400) const;

private:
    Record::ValidationResponses& Validation();

    Record _record;
};

} // namespace qor::testsupport
