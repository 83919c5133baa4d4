#pragma once

#include <string>
#include <string_view>

namespace engine
{

// Internationalised domain names: maps a domain written in any script to its ASCII (Punycode)
// form under IDNA2008 with the UTS #46 mapping (upper case folds to lower case, "ß" stays itself,
// non-transitional; a name only the older transitional rules accept is retried with them).
class Idn
{
public:
    struct Result
    {
        bool ok = false;
        std::string value; // the ASCII domain when ok
        std::string error; // why the name was refused otherwise
    };

    // Refuses empty names, empty labels ("a..b"; one trailing dot is allowed), labels over 63 and
    // names over 253 ASCII characters, invalid UTF-8 and whatever the IDNA rules forbid.
    static Result ToAscii(std::string_view domain);
};

} // namespace engine
