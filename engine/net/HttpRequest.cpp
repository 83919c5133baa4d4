/*
 * Decides which headers count as secret and maps methods to their verbs and back, with the verb
 * text held in one place.
 */
#include "engine/net/HttpRequest.h"

#include <array>

namespace engine
{

bool HttpRequest::IsSecretHeader(std::string_view name) const
{
    static constexpr std::array<std::string_view, 4> builtIn = {"Authentication", "Authorization", "Cookie",
                                                                "Proxy-Authorization"};
    for (std::string_view secret : builtIn)
    {
        if (HttpHeaders::NamesEqual(secret, name))
        {
            return true;
        }
    }
    // The request's own names are tried after the built-in ones, so they can extend that set but
    // not shrink it.
    for (const std::string& secret : secretHeaders)
    {
        if (HttpHeaders::NamesEqual(secret, name))
        {
            return true;
        }
    }
    return false;
}

const char* HttpRequest::MethodName(Method method)
{
    switch (method)
    {
    case Method::Get:
        return "GET";
    case Method::Put:
        return "PUT";
    case Method::Post:
        return "POST";
    case Method::Patch:
        return "PATCH";
    case Method::Delete:
        return "DELETE";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "GET";
}

std::optional<HttpRequest::Method> HttpRequest::ParseMethod(std::string_view verb)
{
    // A new method must join this list as well as MethodName, or its verb parses to nothing.
    for (Method m : {Method::Get, Method::Put, Method::Post, Method::Patch, Method::Delete})
    {
        if (verb == MethodName(m))
        {
            return m;
        }
    }
    return std::nullopt;
}

} // namespace engine
