#pragma once

// Request bodies of the account calls (all on the app-services host). The account forms fill them,
// copy the campaign's tracking token into `tracking_token` when there is one, and send them as JSON:
// keys are the field names, in declaration order; unset texts go out as empty texts. None of these
// may be logged: several carry a password or an auth ticket.

#include <string>

namespace qor::Payloads
{

// POST "/v1/auth/login".
struct LoginPayload
{
    std::string email;
    std::string password;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("email", email);
        v("password", password);
        v("tracking_token", tracking_token);
    }
};

// POST "/v1/user/account" (mini registration).
struct MiniRegPayload
{
    std::string email;
    std::string password;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("email", email);
        v("password", password);
        v("tracking_token", tracking_token);
    }
};

// POST "/v1/user/account" (mini-plus registration).
struct MiniRegPlusPayload
{
    std::string email;
    std::string password;
    std::string first_name;
    std::string last_name;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("email", email);
        v("password", password);
        v("first_name", first_name);
        v("last_name", last_name);
        v("tracking_token", tracking_token);
    }
};

// PUT "/v1/user/name" (mini to mini-plus upgrade).
struct MiniToMiniPlusPayload
{
    std::string auth_ticket;
    std::string first_name;
    std::string last_name;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("auth_ticket", auth_ticket);
        v("first_name", first_name);
        v("last_name", last_name);
        v("tracking_token", tracking_token);
    }
};

// PUT "/v1/user/account" (upgrade to full registration, from the mini and the mini-plus level).
struct MiniPlusToFullPayload
{
    std::string auth_ticket;
    std::string title;
    std::string first_name;
    std::string last_name;
    std::string dob;
    std::string address_line1;
    std::string address_line2;
    std::string city;
    std::string state;
    std::string zip_code;
    std::string country = "USA";
    std::string subscription_codes;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("auth_ticket", auth_ticket);
        v("title", title);
        v("first_name", first_name);
        v("last_name", last_name);
        v("dob", dob);
        v("address_line1", address_line1);
        v("address_line2", address_line2);
        v("city", city);
        v("state", state);
        v("zip_code", zip_code);
        v("country", country);
        v("subscription_codes", subscription_codes);
        v("tracking_token", tracking_token);
    }
};

// POST "/v1/user/register" (full registration of a new account).
struct FullRegPayload
{
    std::string title;
    std::string first_name;
    std::string last_name;
    std::string dob;
    std::string address_line1;
    std::string address_line2;
    std::string city;
    std::string state;
    std::string zip_code;
    std::string country = "USA";
    std::string email;
    std::string confirm_email;
    std::string password;
    std::string confirm_password;
    std::string subscription_codes;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("title", title);
        v("first_name", first_name);
        v("last_name", last_name);
        v("dob", dob);
        v("address_line1", address_line1);
        v("address_line2", address_line2);
        v("city", city);
        v("state", state);
        v("zip_code", zip_code);
        v("country", country);
        v("email", email);
        v("confirm_email", confirm_email);
        v("password", password);
        v("confirm_password", confirm_password);
        v("subscription_codes", subscription_codes);
        v("tracking_token", tracking_token);
    }
};

// PUT "/v1/user/password/add".
struct AddPasswordPayload
{
    std::string password;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("password", password);
        v("tracking_token", tracking_token);
    }
};

// POST "/v1/user/password/set" (create-password form) and POST "/v1/user/password/reset" (reset form).
struct ResetPasswordPayload
{
    std::string email;
    std::string tracking_token;

    template <class V> void Fields(V& v)
    {
        v("email", email);
        v("tracking_token", tracking_token);
    }
};

// POST "/v1/email/verify".
struct VerifyEmailPayload
{
    std::string ref_code;

    template <class V> void Fields(V& v) { v("ref_code", ref_code); }
};

} // namespace qor::Payloads
