#pragma once

#include <string>
#include <string_view>

namespace qor::Utils
{

// Masks what must never reach a log line in a response text: the value of every member whose key
// (case-insensitively) is "token", "ticket", "gmt", "emh" (the account ids), "security_token",
// "password" or "client_secret", or
// ends in "_token", "_ticket" or "_secret", at any depth, becomes "***". Works on the text itself,
// so a body that is not valid JSON (cut short, a server error page) is masked as far as it reads.
std::string MaskSecretsInText(std::string_view text);

// True for a member key whose value MaskSecretsInText hides.
bool IsSecretKey(std::string_view key);

// The URL for a log line: the values of the identity query parameters "gmt", "emh" and "e", and
// of every parameter whose key is secret as above, masked.
std::string MaskUrlForLog(std::string_view url);

} // namespace qor::Utils
