/*
 * Checks the conversion of domain names to ASCII: names that must map, names that must be refused,
 * and the mapping used inside a regex replacement. ToAscii reports through its result, ok with a
 * value or not ok with an error text, so a caller has to look at ok before it uses the value.
 */
#include "engine/regex/Idn.h"
#include "engine/regex/Regex.h"

#include <gtest/gtest.h>

using engine::Idn;

TEST(Idn, MapsToAscii)
{
    struct Case
    {
        const char* domain;
        const char* ascii;
    };
    const Case cases[] = {
        {"example.com", "example.com"},
        {"Example.COM", "example.com"},
        {"bücher.de", "xn--bcher-kva.de"},
        {"BÜCHER.de", "xn--bcher-kva.de"},
        {"faß.de", "xn--fa-hia.de"}, // non-transitional: ß is kept
        {"xn--bcher-kva.de", "xn--bcher-kva.de"},
        {"[192.168.0.1]", "[192.168.0.1]"},
        {"example.com.", "example.com."},
    };
    for (const Case& c : cases)
    {
        const auto result = Idn::ToAscii(c.domain);
        ASSERT_TRUE(result.ok) << c.domain << ": " << result.error;
        EXPECT_EQ(result.value, c.ascii);
    }
}

TEST(Idn, RefusesWhatIsNotADomain)
{
    // One character over the 63 that DNS allows for a label; longName is 64 * 4 + 3 = 259
    // characters, too long as a whole although its labels are short. The explicit length 7 below
    // keeps the embedded NUL, where the plain literal would end after "a".
    const std::string longLabel(64, 'a');
    std::string longName;
    for (int k = 0; k < 64; ++k)
        longName += "abc.";
    longName += "com";
    for (const std::string& bad : {std::string(""), std::string("."), std::string("a..b"), std::string("-abc.com"),
                                   std::string("ab--c.com"), std::string("\xff.com"), longLabel + ".com", longName,
                                   std::string("a\0b.com", 7)})
    {
        const auto result = Idn::ToAscii(bad);
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Idn, DomainMappingThroughAReplacement)
{
    // The address check maps everything after the first "@" before it tests the address pattern;
    // a refused domain must be noticed by the evaluator's caller.
    const engine::Regex at("(@)(.+)$");
    bool refused = false;
    // The callback can only hand back text, so a refusal leaves through the captured flag, which
    // stays set once a domain has failed.
    auto map = [&](const engine::Regex::MatchInfo& match) {
        const auto ascii = Idn::ToAscii(match.groups[2].value);
        refused = refused || !ascii.ok;
        return "@" + ascii.value;
    };
    EXPECT_EQ(at.Replace("jürgen@Bücher.DE", map, 1).text, "jürgen@xn--bcher-kva.de");
    EXPECT_FALSE(refused);
    EXPECT_EQ(at.Replace("a@b@c", map, 1).text, "a@b@c"); // "@" is allowed in a label by the mapping
    at.Replace("x@-bad-.com", map, 1);
    EXPECT_TRUE(refused);
}
