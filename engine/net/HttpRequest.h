#pragma once

#include "engine/net/HttpHeaders.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// One HTTP request as the caller describes it. The body, when present, is sent with a Content-Length
// (never chunked); headers go out in the order of `headers`.
struct HttpRequest
{
    enum class Method
    {
        Get,
        Put,
        Post,
        Patch,
        Delete
    };

    Method method = Method::Get;
    std::string url;
    HttpHeaders headers;
    std::optional<std::string> body;
    // Whole seconds for the whole exchange; 0 or less means no limit.
    int timeoutSeconds = 20;
    // Redirects are off unless asked for. When on, secret headers are kept only while the redirect stays
    // on the same scheme, host and port.
    bool followRedirects = false;
    // Names of further headers that must not follow a redirect to another host, besides the built-in
    // ones ("Authentication", "Authorization", "Cookie", "Proxy-Authorization").
    std::vector<std::string> secretHeaders;

    HttpRequest() = default;
    HttpRequest(Method m, std::string u) : method(m), url(std::move(u)) {}

    bool IsSecretHeader(std::string_view name) const;

    static const char* MethodName(Method method);
    // Exact, case-sensitive: "GET", "PUT", "POST", "PATCH", "DELETE"; anything else gives nothing.
    static std::optional<Method> ParseMethod(std::string_view verb);
};

} // namespace engine
