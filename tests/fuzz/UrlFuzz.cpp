/*
 * Sends arbitrary text through the URL and masking helpers, first raw, where most results are
 * dropped and the calls only have to return, then wrapped in inputs built here whose exact outcome
 * is known. The two local helpers supply an independent check of the percent encoding and a secret
 * that is plain to search for.
 */
#include "tests/fuzz/FuzzCheck.h"

#include "framework/core/LogMasking.h"
#include "framework/core/StringUtils.h"
#include "framework/core/UrlParts.h"

#include "engine/sdk/IWebView.h"

#include <cctype>
#include <map>
#include <string>

namespace
{

// True when the text holds nothing but unreserved characters and complete percent escapes; an
// empty text passes.
bool PercentEncoded(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved)
            continue;
        // Both digits must lie inside the text: "%4" has size 2, so at i = 0 the test 2 >= 2
        // refuses it, while "%41" passes.
        if (c != '%' || i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        // Skips the two digits; the loop's own increment then passes the percent sign.
        i += 2;
    }
    return true;
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes)
    {
        // The cast keeps bytes from 128 up from becoming negative indices where char is signed.
        // Byte 0x2f gives "2f".
        out += kDigits[static_cast<unsigned char>(c) >> 4];
        out += kDigits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

} // namespace

// URL parts, the masking of log lines, percent encoding and the query decoding of web-view messages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qor::Utils;
    const std::string_view text = fuzz::Text(data, size);

    if (const auto url = UrlParts::Parse(text))
    {
        FUZZ_CHECK(!url->host.empty() && url->port >= -1 && url->port <= 65535, "parts of a parsed URL");
        for (const char c : url->scheme + url->host)
            FUZZ_CHECK(!(c >= 'A' && c <= 'Z'), "scheme and host are lower case");
    }
    MaskUrlForLog(text);
    MaskSecretsInText(text);
    std::map<std::string, std::string> query;
    StringUtils::ParseUrl(text, query);
    engine::sdk::WebViewMessage::Parse(std::string(text));

    // Any value, percent-encoded into a query, decodes back and is masked whole.
    const std::string encoded = PercentEncode(text);
    FUZZ_CHECK(PercentEncoded(encoded), "an encoded text holds reserved characters");
    const auto message = engine::sdk::WebViewMessage::Parse("app://page?k=" + encoded + "&z=1");
    const std::string* decoded = message.Arg("k");
    FUZZ_CHECK(decoded && *decoded == text, "a percent-encoded value does not decode to itself");
    FUZZ_CHECK(MaskUrlQuery("https://example.com/p?x=1&gmt=" + encoded + "&y=2", {"gmt"}) ==
                   "https://example.com/p?x=1&gmt=***&y=2",
               "a masked query value shows");

    // A secret member's value never reaches the masked text.
    if (size >= 4)
    {
        // Hex digits need no JSON escaping, so the record stays well-formed. Four bytes give at
        // least 8 digits, too long a run to occur by chance in the text around the secret.
        const std::string secret = Hex(text);
        const std::string masked = MaskSecretsInText(R"({"a":1,"access_token":")" + secret + R"(","b":2})");
        FUZZ_CHECK(masked.find(secret) == std::string::npos, "a secret shows through the masking");
    }
    return 0;
}
