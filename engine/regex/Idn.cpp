/*
 * Converts a domain to ASCII with libidn2, then applies the length and label checks itself. The
 * strict non-transitional conversion runs first, and the transitional one only after it fails.
 * Every refusal leaves through Refuse, so ok stays false and value stays empty.
 */
#include "engine/regex/Idn.h"

#include <idn2.h>

namespace engine
{

namespace
{

Idn::Result Refuse(std::string error)
{
    Idn::Result result;
    result.error = std::move(error);
    return result;
}

} // namespace

Idn::Result Idn::ToAscii(std::string_view domain)
{
    if (domain.empty())
        return Refuse("empty domain");
    // c_str() below would end at the first NUL, so the rest of the name would be dropped
    // unnoticed.
    if (domain.find('\0') != std::string_view::npos)
        return Refuse("domain holds a NUL character");
    const std::string input(domain);
    char* output = nullptr;
    int rc = idn2_to_ascii_8z(input.c_str(), &output, IDN2_NONTRANSITIONAL);
    if (rc != IDN2_OK)
    {
        idn2_free(output);
        output = nullptr;
        // Kept so that the error text explains the strict failure even when the retry fails
        // differently.
        const int strict = rc;
        rc = idn2_to_ascii_8z(input.c_str(), &output, IDN2_TRANSITIONAL);
        if (rc != IDN2_OK)
        {
            idn2_free(output);
            return Refuse(std::string("invalid domain: ") + idn2_strerror(strict));
        }
    }
    std::string ascii = output != nullptr ? output : "";
    idn2_free(output);

    // The library passes these through; a domain name cannot hold them.
    std::string_view rest = ascii;
    if (!rest.empty() && rest.back() == '.')
        rest.remove_suffix(1);
    if (rest.empty())
        return Refuse("empty domain");
    if (rest.size() > 253)
        return Refuse("domain longer than 253 characters");
    // For "a.." rest is "a.", so the last pass starts at 2, which equals the size, and finds the
    // empty label; hence <= in the loop.
    std::size_t start = 0;
    while (start <= rest.size())
    {
        const std::size_t dot = rest.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? rest.size() : dot;
        if (end == start)
            return Refuse("empty label in domain");
        if (end - start > 63)
            return Refuse("label longer than 63 characters");
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    Result result;
    result.ok = true;
    result.value = std::move(ascii);
    return result;
}

} // namespace engine
