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
// The same, appended to `out` (a log line being built).
void AppendMaskedSecrets(std::string& out, std::string_view text);

// True for a member key whose value MaskSecretsInText hides.
bool IsSecretKey(std::string_view key);

// The link credentials: the account id and e-mail hash of a link login ("gmt", "e", "emh"), the
// enciphered login ("encsso") and the campaign tracking token ("tid"), case-insensitively. Their
// values never reach a log line.
bool IsLinkCredentialKey(std::string_view key);

// The URL for a log line: the values of the link credentials in its query, and of every parameter
// whose key is secret as above, masked.
std::string MaskUrlForLog(std::string_view url);
// The same, appended to `out`.
void AppendUrlForLog(std::string& out, std::string_view url);

// Any text for a log line (a URL, a JSON record, a list of pairs): the value of every JSON member
// named like a link credential, and of every "name=value" pair of one (at the start or behind "?" or
// "&", so also inside a URL inside a JSON string), becomes "***".
std::string MaskLinkCredentials(std::string_view text);

// One dictionary entry of link data for a log line: "***" for a link credential's own value, else
// the value with the credentials inside it masked (the query of a "link").
std::string MaskLinkEntryForLog(std::string_view key, std::string_view value);

} // namespace qor::Utils
