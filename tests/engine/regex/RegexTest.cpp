/*
 * Pins down the engine's regular expressions: the syntax they accept, the results of search,
 * replace and split, and the ways they fail. The constructor compiles the pattern, and IsValid and
 * Error tell whether that worked. The operations then answer with an Outcome that keeps Match,
 * NoMatch, TimedOut and Error apart, so that a search given up is not taken for a search without a
 * hit. Text is UTF-8: offsets count bytes, while matching steps by whole characters.
 */
#include "engine/regex/Regex.h"

#include <gtest/gtest.h>

using engine::Regex;
using Outcome = Regex::Outcome;

namespace
{

Regex::Options IgnoreCase()
{
    Regex::Options options;
    options.ignoreCase = true;
    return options;
}

} // namespace

TEST(Regex, LookAroundAndConditionalGroups)
{
    struct Case
    {
        const char* pattern;
        const char* input;
        Outcome expected;
    };
    // The condition settles the branch and the other one is not tried: on "1bc" the look-ahead \d
    // holds, so \d{3} has to match and the letters get no chance. With (?(1)>) the ">" is demanded
    // only when group 1 took part, so "a" passes and "<a" fails. In (?([)])\)|x) the ")" inside
    // the class must not be read as the end of the condition.
    const Case cases[] = {
        {R"re(foo(?=bar))re", "foobar", Outcome::Match},
        {R"re(foo(?=bar))re", "foobaz", Outcome::NoMatch},
        {R"re(foo(?!bar))re", "foobar", Outcome::NoMatch},
        {R"re((?<=\$)\d+)re", "cost $42", Outcome::Match},
        {R"re((?<=\$)\d+)re", "cost 42", Outcome::NoMatch},
        {R"re((?<!\\)")re", R"re(a\")re", Outcome::NoMatch},
        // A condition on a group number.
        {R"re(^(<)?\w+(?(1)>)$)re", "<a>", Outcome::Match},
        {R"re(^(<)?\w+(?(1)>)$)re", "a", Outcome::Match},
        {R"re(^(<)?\w+(?(1)>)$)re", "<a", Outcome::NoMatch},
        // A condition on a named group.
        {R"re(^(?<q>")?x(?(q)")$)re", "\"x\"", Outcome::Match},
        {R"re(^(?<q>")?x(?(q)")$)re", "\"x", Outcome::NoMatch},
        // A condition that is an expression: tested as a look-ahead.
        {R"re(^(?(\d)\d{3}|[a-z]+)$)re", "123", Outcome::Match},
        {R"re(^(?(\d)\d{3}|[a-z]+)$)re", "abc", Outcome::Match},
        {R"re(^(?(\d)\d{3}|[a-z]+)$)re", "1bc", Outcome::NoMatch},
        {R"re(^(?([)])\)|x)$)re", ")", Outcome::Match},
        {R"re(^(?([)])\)|x)$)re", "x", Outcome::Match},
        {R"re(^(?(?=a)ab|cd)$)re", "ab", Outcome::Match},
        // Unicode classes.
        {R"re(^\w+$)re", "straße", Outcome::Match},
        {R"re(^\d$)re", "\xD9\xA3", Outcome::Match}, // ARABIC-INDIC DIGIT THREE
        {R"re(^.$)re", "é", Outcome::Match},
    };
    for (const Case& c : cases)
    {
        const Regex regex(c.pattern);
        ASSERT_TRUE(regex.IsValid()) << c.pattern << ": " << regex.Error();
        EXPECT_EQ(regex.IsMatch(c.input), c.expected) << c.pattern << " on " << c.input;
    }
}

TEST(Regex, EmailAddressPattern)
{
    // The address pattern of the account forms: conditional groups whose conditions are
    // expressions, look-ahead and look-behind, case-insensitive.
    const std::string pattern =
        R"re(^(?(")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@))(?(\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-0-9a-z]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re";
    // A slip in editing the long literal stops the test here, before the table gives misleading
    // results.
    ASSERT_EQ(pattern.size(), 195u);
    Regex::Options options = IgnoreCase();
    const Regex email(pattern, options);
    ASSERT_TRUE(email.IsValid()) << email.Error();
    struct Case
    {
        const char* address;
        bool valid;
    };
    // The last label is one character, up to 22 more and a final one, so 2 to 24: "c" is too
    // short. "john..doe" fails on the look-ahead after the dot, "john." on the look-behind before
    // "@", and the refused quoted name on the look-behind that rejects a backslash before the
    // closing quote.
    const Case cases[] = {
        {"john.doe@example.com", true},
        {"JOHN.DOE@EXAMPLE.COM", true},
        {"j_d+tag@mail.example.co.uk", true},
        {"\"john doe\"@example.com", true},
        {"\"john\\\"@example.com", false},
        {"user@[192.168.0.1]", true},
        {"user@[192.168.0]", false},
        {"john..doe@example.com", false},
        {".john@example.com", false},
        {"john.@example.com", false},
        {"john@example", false},
        {"john@example.c", false},
        {"john@example.abcdefghijklmnopqrstuvwx", true},   // last label of 24 characters
        {"john@example.abcdefghijklmnopqrstuvwxy", false}, // 25
        {"john@xn--bcher-kva.de", true},
        {"john@bücher.de", false}, // before the domain is mapped to ASCII
        {"@example.com", false},
        {"john@@example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(email.IsMatch(c.address), c.valid ? Outcome::Match : Outcome::NoMatch) << c.address;
}

TEST(Regex, CatastrophicBacktrackingTimesOut)
{
    // The nested plus can divide a run of n letters in 2^(n-1) ways, 4 for "aaa" and twice as many
    // with each further letter, and the final "b" makes them fail at "$". The operations must then
    // say TimedOut, because NoMatch would claim an answer that was never reached.
    const Regex regex("(a+)+$");
    const std::string input = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaab";
    EXPECT_EQ(regex.IsMatch(input), Outcome::TimedOut);
    const auto match = regex.Match(input);
    EXPECT_EQ(match.outcome, Outcome::TimedOut);
    EXPECT_FALSE(match.error.empty());
    EXPECT_EQ(regex.Matches(input).outcome, Outcome::TimedOut);
    EXPECT_EQ(regex.Replace(input, "x").outcome, Outcome::TimedOut);
    EXPECT_EQ(regex.Split(input).outcome, Outcome::TimedOut);
    // The same pattern is fine on a short text.
    EXPECT_EQ(regex.IsMatch("aaab"), Outcome::NoMatch);
    EXPECT_EQ(regex.IsMatch("aaa"), Outcome::Match);

    // A caller's tighter budget applies.
    Regex::Options tight;
    tight.matchLimit = 50;
    EXPECT_EQ(Regex("(a|aa)+$", tight).IsMatch("aaaaaaaaaaaaaaaaaab"), Outcome::TimedOut);
    // A pattern cannot raise its own budget.
    EXPECT_EQ(Regex("(*LIMIT_MATCH=100000000)(a+)+$").IsMatch(input), Outcome::TimedOut);
}

TEST(Regex, CompileFailureIsAResult)
{
    // In order: an open group, a repeat whose minimum exceeds its maximum, a reversed range, a
    // look-behind of unlimited length and a byte that is not UTF-8. The object can still be called
    // afterwards and answers Error.
    for (const char* bad : {"(", "a{2,1}", "[z-a]", "(?<=a+)b", "\xff"})
    {
        const Regex regex(bad);
        EXPECT_FALSE(regex.IsValid()) << bad;
        EXPECT_FALSE(regex.Error().empty()) << bad;
        EXPECT_EQ(regex.IsMatch("a"), Outcome::Error);
        EXPECT_EQ(regex.Replace("a", "b").outcome, Outcome::Error);
        EXPECT_EQ(regex.Split("a").outcome, Outcome::Error);
        EXPECT_EQ(regex.Matches("a").outcome, Outcome::Error);
    }
}

TEST(Regex, GroupsOfAMatch)
{
    const Regex regex(R"re((?<year>\d{4})-(\d{2})(-(\d{2}))?)re");
    ASSERT_TRUE(regex.IsValid());
    EXPECT_EQ(regex.GroupCount(), 4);
    EXPECT_EQ(regex.GroupNumber("year"), 1);
    EXPECT_EQ(regex.GroupNumber("nope"), -1);
    const auto result = regex.Match("on 2025-03 ok");
    ASSERT_TRUE(result.Success());
    EXPECT_EQ(result.match.Value(), "2025-03");
    EXPECT_EQ(result.match.Offset(), 3u);
    // Entry 0 is the whole match, so four groups give five entries. Offsets count from the start
    // of the input, which puts the month at 3 + 5 = 8. Groups in the optional part keep their
    // entries with matched false, so the indexes stay fixed.
    ASSERT_EQ(result.match.groups.size(), 5u);
    EXPECT_EQ(result.match.groups[1].value, "2025");
    EXPECT_EQ(result.match.groups[2].offset, 8u);
    EXPECT_FALSE(result.match.groups[3].matched);
    EXPECT_FALSE(result.match.groups[4].matched);

    // From offset 1 the first date reads "025-03", one digit short, so the search goes on to the
    // second.
    EXPECT_EQ(regex.Match("2025-03 and 2026-04", 1).match.Value(), "2026-04");
    EXPECT_FALSE(regex.Match("2025-03", 100).Success());
}

TEST(Regex, MatchesStepOverEmptyMatchesByCharacter)
{
    auto offsets = [](const Regex& regex, std::string_view input) {
        std::vector<std::size_t> list;
        for (const auto& match : regex.Matches(input).matches)
            list.push_back(match.Offset());
        return list;
    };
    // After an empty match the search has to move on, or it would find the same place forever. "é"
    // takes two bytes, so the offsets are 0, 2, 3 and none falls inside it. In "baaa" the empty
    // match at 0 is followed by "aaa" at 1 and an empty one at the end, 4.
    EXPECT_EQ(offsets(Regex("x*"), "abc"), (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_EQ(offsets(Regex("x*"), "éa"), (std::vector<std::size_t>{0, 2, 3}));
    EXPECT_EQ(offsets(Regex("a*"), "baaa"), (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_EQ(Regex("z").Matches("abc").outcome, Outcome::NoMatch);
}

TEST(Regex, ReplaceTemplates)
{
    const Regex date(R"re((?<y>\d{4})-(\d\d))re");
    struct Case
    {
        const char* replacement;
        const char* expected;
    };
    // The named group counts like the others, by its opening parenthesis, so y is 1 and "$2/$1"
    // gives "03/2025". A reference to group 9 or to an unknown name, and a lone "$", stay as
    // written; "$+" is the last group.
    const Case cases[] = {
        {"$2/$1", "on 03/2025, 04/2026"},
        {"${y}", "on 2025, 2026"},
        {"${2}x", "on 03x, 04x"},
        {"[$&]", "on [2025-03], [2026-04]"},
        {"[$0]", "on [2025-03], [2026-04]"},
        {"$$", "on $, $"},
        {"$9$", "on $9$, $9$"},
        {"${nope}", "on ${nope}, ${nope}"},
        {"$+", "on 03, 04"},
    };
    for (const Case& c : cases)
    {
        const auto result = date.Replace("on 2025-03, 2026-04", c.replacement);
        EXPECT_EQ(result.outcome, Outcome::Match);
        EXPECT_EQ(result.text, c.expected) << c.replacement;
    }
    EXPECT_EQ(date.Replace("on 2025-03, 2026-04", "X", 1).text, "on X, 2026-04");
    // Finding nothing is no failure: Ok holds and the text comes back unchanged, so the caller can
    // go on with it.
    const auto none = date.Replace("nothing here", "X");
    EXPECT_EQ(none.outcome, Outcome::NoMatch);
    EXPECT_TRUE(none.Ok());
    EXPECT_EQ(none.text, "nothing here");

    // The address mapping step: everything from the first "@" replaced by a computed text.
    const Regex at("(@)(.+)$");
    // The "@" belongs to the match and is replaced with it, so the callback has to put it back.
    const auto mapped = at.Replace(
        "someone@Example.COM", [](const Regex::MatchInfo& match) { return "@[" + match.groups[2].value + "]"; }, 1);
    EXPECT_EQ(mapped.text, "someone@[Example.COM]");
}

TEST(Regex, Split)
{
    // A match at either end leaves an empty part there. Text captured by a group is kept between
    // the pieces, so "(-)" turns "a-b" into three parts.
    EXPECT_EQ(Regex(R"re(\d+)re").Split("a1b22c").parts, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Regex(R"re(\d+)re").Split("1a1").parts, (std::vector<std::string>{"", "a", ""}));
    EXPECT_EQ(Regex("(-)").Split("a-b").parts, (std::vector<std::string>{"a", "-", "b"}));
    const auto none = Regex(",").Split("abc");
    EXPECT_EQ(none.outcome, Outcome::NoMatch);
    EXPECT_EQ(none.parts, (std::vector<std::string>{"abc"}));
}

TEST(Regex, CaseInsensitiveUnicodeAndBadInput)
{
    EXPECT_EQ(Regex("^école$", IgnoreCase()).IsMatch("ÉCOLE"), Outcome::Match);
    EXPECT_EQ(Regex("^école$").IsMatch("ÉCOLE"), Outcome::NoMatch);
    // Invalid UTF-8 in the text never matches across the bad bytes and never fails the search.
    EXPECT_EQ(Regex("b").IsMatch("a\xff" "b"), Outcome::Match);
    // The literal is in two pieces because \x would otherwise take the "b" as another hex digit.
    // The dot does not accept the bad byte, while "x*" below still finds empty matches in text
    // without one valid character.
    EXPECT_EQ(Regex("a.b").IsMatch("a\xff" "b"), Outcome::NoMatch);
    EXPECT_EQ(Regex("x*").Matches("\xff\xfe").outcome, Outcome::Match);

    Regex::Options multiline;
    multiline.multiline = true;
    EXPECT_EQ(Regex("^b$", multiline).IsMatch("a\nb\nc"), Outcome::Match);
    EXPECT_EQ(Regex("^b$").IsMatch("a\nb\nc"), Outcome::NoMatch);
    Regex::Options singleline;
    singleline.singleline = true;
    EXPECT_EQ(Regex("a.b", singleline).IsMatch("a\nb"), Outcome::Match);
}

TEST(Regex, EscapeMakesALiteral)
{
    const std::string literal = "a.b*c (1+1) [x] $^|?{}\\ #";
    const Regex regex("^" + Regex::Escape(literal) + "$");
    ASSERT_TRUE(regex.IsValid()) << regex.Error();
    EXPECT_EQ(regex.IsMatch(literal), Outcome::Match);
    // An unescaped dot would accept the "X".
    EXPECT_EQ(regex.IsMatch("aXb*c (1+1) [x] $^|?{}\\ #"), Outcome::NoMatch);
}

TEST(Regex, MovedRegexStaysUsable)
{
    Regex first("a+");
    Regex second = std::move(first);
    EXPECT_EQ(second.IsMatch("caab"), Outcome::Match);
    // A moved-from object may be given a new pattern by assignment.
    first = Regex("b");
    EXPECT_EQ(first.IsMatch("b"), Outcome::Match);
}
