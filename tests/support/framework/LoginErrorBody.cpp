/*
 * Builds a login error record through chained setters, each returning the same object, and turns
 * it into JSON or a server reply on demand. The setters for field, address and suggestion parts
 * reach their place through Validation, which creates the missing levels, so a body without them
 * has no detail. Json and Reply leave the record unchanged, so one builder can produce several
 * answers.
 */
#include "tests/support/framework/LoginErrorBody.h"

#include "engine/json/Record.h"

namespace qor::testsupport
{

namespace
{
constexpr std::int32_t FailedStatus = 80;
}

// Creates only what is absent, so repeated calls keep the parts that are already filled in.
LoginErrorBody::Record::ValidationResponses& LoginErrorBody::Validation()
{
    if (!_record.detail)
        _record.detail.emplace();
    if (!_record.detail->ValidationResponses)
        _record.detail->ValidationResponses.emplace();
    return *_record.detail->ValidationResponses;
}

LoginErrorBody& LoginErrorBody::Code(std::int32_t code)
{
    _record.code = code;
    return *this;
}

LoginErrorBody& LoginErrorBody::Pstsup(std::string reference)
{
    _record.pstsup = std::move(reference);
    return *this;
}

LoginErrorBody& LoginErrorBody::Pstip(std::string marker)
{
    _record.pstip = std::move(marker);
    return *this;
}

LoginErrorBody& LoginErrorBody::Redirect(std::string url, std::string copy)
{
    _record.redirect_url = std::move(url);
    _record.redirect_copy = std::move(copy);
    return *this;
}

LoginErrorBody& LoginErrorBody::FieldError(std::int32_t fieldCode, std::int32_t code, std::string message)
{
    auto& part = Validation().FieldOrDatabaseValidationResponse;
    // The default status is set only when the part is new, so a status from an earlier FieldStatus
    // call survives; a later FieldStatus call replaces the default and keeps the responses.
    if (!part)
    {
        part.emplace();
        part->StatusResponse = Record::StatusResponse{FailedStatus, {}};
    }
    if (!part->Responses)
        part->Responses.emplace();
    part->Responses->push_back({fieldCode, code, std::move(message)});
    return *this;
}

LoginErrorBody& LoginErrorBody::FieldStatus(std::int32_t code, std::string message)
{
    auto& part = Validation().FieldOrDatabaseValidationResponse;
    if (!part)
        part.emplace();
    part->StatusResponse = Record::StatusResponse{code, std::move(message)};
    if (!part->Responses)
        part->Responses.emplace();
    return *this;
}

LoginErrorBody& LoginErrorBody::AddressStatus(std::int32_t code, std::vector<std::string> messages,
                                              std::vector<std::int32_t> failureFieldCodes)
{
    auto& part = Validation().AddressValidationResponse;
    // Starts the part afresh, so a second call replaces the first one's messages and codes, where
    // FieldError would append.
    part.emplace();
    part->StatusResponse = Record::StatusResponse{code, {}};
    part->Responses.emplace();
    // Each message shares the overall code and has field code 0: code 7 with "a" and "b" gives {0,
    // 7, "a"} and {0, 7, "b"}.
    for (std::string& message : messages)
        part->Responses->push_back({0, code, std::move(message)});
    part->FailureFieldCodes = std::move(failureFieldCodes);
    return *this;
}

LoginErrorBody& LoginErrorBody::Suggestion(Record::AddressData address)
{
    auto& suggestions = Validation().AddressSuggestions;
    if (!suggestions)
        suggestions.emplace();
    suggestions->push_back({std::move(address)});
    return *this;
}

std::string LoginErrorBody::Json() const
{
    return engine::json::ToJson(_record);
}

engine::testsupport::Reply LoginErrorBody::Reply(int status) const
{
    return engine::testsupport::Reply::Json(status, Json());
}

} // namespace qor::testsupport
