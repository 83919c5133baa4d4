#pragma once

// Error body of the login, registration, upgrade, name and add-password calls. The outer keys are
// snake case, the validation details PascalCase, as the server writes them. Nested records and lists
// the body does not carry stay absent, so readers test each step of a path such as
// detail->ValidationResponses->FieldOrDatabaseValidationResponse->Responses.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

struct LoginErrorResponse
{
    struct StatusResponse
    {
        // 82: this part of the validation passed; for the address part 84: an address is suggested.
        std::int32_t Code = 0;
        std::string Message;

        template <class V> void Fields(V& v)
        {
            v("Code", Code);
            v("Message", Message);
        }
    };

    struct FieldResponses
    {
        // A qor::UserFlow::FieldCodeTypes value, kept as its number.
        std::int32_t FieldCode = 0;
        std::int32_t Code = 0;
        std::string Message;

        template <class V> void Fields(V& v)
        {
            v("FieldCode", FieldCode);
            v("Code", Code);
            v("Message", Message);
        }
    };

    // The field (or database) part and the address part of a validation answer share this shape.
    struct ValidationPart
    {
        std::optional<LoginErrorResponse::StatusResponse> StatusResponse;
        std::optional<std::vector<FieldResponses>> Responses;
        std::optional<std::vector<std::int32_t>> FailureFieldCodes;

        template <class V> void Fields(V& v)
        {
            v("StatusResponse", StatusResponse);
            v("Responses", Responses);
            v("FailureFieldCodes", FailureFieldCodes);
        }
    };
    struct FieldOrDatabaseValidationResponse : ValidationPart
    {
    };
    struct AddressValidationResponse : ValidationPart
    {
    };

    struct AddressData
    {
        std::string AddressComment;
        std::string AddressLine1;
        std::string AddressLine2;
        std::string CarrierRoute;
        std::string City;
        std::string State;
        std::string Zip2;
        std::string Zip4;
        std::string ZipCode;

        template <class V> void Fields(V& v)
        {
            v("AddressComment", AddressComment);
            v("AddressLine1", AddressLine1);
            v("AddressLine2", AddressLine2);
            v("CarrierRoute", CarrierRoute);
            v("City", City);
            v("State", State);
            v("Zip2", Zip2);
            v("Zip4", Zip4);
            v("ZipCode", ZipCode);
        }
    };

    struct AddressSuggestions
    {
        std::optional<AddressData> Address;

        template <class V> void Fields(V& v) { v("Address", Address); }
    };

    struct ValidationResponses
    {
        bool IsValid = false;
        std::optional<LoginErrorResponse::FieldOrDatabaseValidationResponse> FieldOrDatabaseValidationResponse;
        std::optional<LoginErrorResponse::AddressValidationResponse> AddressValidationResponse;
        std::optional<std::vector<LoginErrorResponse::AddressSuggestions>> AddressSuggestions;

        template <class V> void Fields(V& v)
        {
            v("IsValid", IsValid);
            v("FieldOrDatabaseValidationResponse", FieldOrDatabaseValidationResponse);
            v("AddressValidationResponse", AddressValidationResponse);
            v("AddressSuggestions", AddressSuggestions);
        }
    };

    struct MemberDetailStatusResponse
    {
        std::string ticket; // never logged
        std::string expires_at;

        template <class V> void Fields(V& v)
        {
            v("ticket", ticket);
            v("expires_at", expires_at);
        }
    };

    struct LoginErrorDetails
    {
        std::optional<LoginErrorResponse::MemberDetailStatusResponse> MemberDetailStatusResponse;
        std::optional<LoginErrorResponse::ValidationResponses> ValidationResponses;
        std::string expires_at;

        template <class V> void Fields(V& v)
        {
            v("MemberDetailStatusResponse", MemberDetailStatusResponse);
            v("ValidationResponses", ValidationResponses);
            v("expires_at", expires_at);
        }
    };

    // 1220: the account is blocked.
    std::int32_t code = 0;
    std::string title;
    // Not empty: the server asks the player to confirm the e-mail address; the reference to send back.
    std::string pstsup;
    // Not empty: the e-mail address is invalid.
    std::string pstip;
    std::string redirect_url;
    std::string redirect_copy;
    std::optional<LoginErrorDetails> detail;

    template <class V> void Fields(V& v)
    {
        v("code", code);
        v("title", title);
        v("pstsup", pstsup);
        v("pstip", pstip);
        v("redirect_url", redirect_url);
        v("redirect_copy", redirect_copy);
        v("detail", detail);
    }
};

} // namespace qor::Responses
