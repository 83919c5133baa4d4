/*
 * Exercises the free JSON value, which holds content that no record type describes. Values are
 * built by Set and Push or by Parse, read through accessors that give a fallback or null in place
 * of an error, and turned back into text by Dump. The later tests compare input with dumped text
 * to fix the rules for numbers, escapes, repeated names and broken UTF-8, and check that refused
 * texts give a position without quoting the content. One test also drives the Writer directly, and
 * one converts between values and records.
 */
#include "engine/json/Value.h"
#include "engine/json/Record.h"

#include "engine/json/Writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::json::Value;

TEST(JsonValue, TypedAccessorsGiveFallbacksForOtherKinds)
{
    Value v;
    // The big member is 2^64 - 1, which fits an unsigned 64-bit number but not a signed one, so
    // AsInt64 must give its fallback.
    ASSERT_TRUE(
        Value::Parse(R"({"n":3,"f":2.5,"s":"t","b":true,"big":18446744073709551615,"z":null,"a":[1,"x"]})", v)
            .ok);
    EXPECT_TRUE(v.IsObject());
    EXPECT_EQ(v.Size(), 7u);
    EXPECT_EQ(v.Get("n").AsInt64(), 3);
    EXPECT_DOUBLE_EQ(v.Get("n").AsDouble(), 3.0);
    EXPECT_EQ(v.Get("f").AsInt64(-1), -1) << "a fraction is not a whole number";
    EXPECT_DOUBLE_EQ(v.Get("f").AsDouble(), 2.5);
    EXPECT_EQ(v.Get("big").AsInt64(-1), -1) << "too large for 64-bit signed";
    EXPECT_EQ(v.Get("s").AsString(), "t");
    EXPECT_EQ(v.Get("n").AsString("none"), "none");
    EXPECT_TRUE(v.Get("b").AsBool());
    // Get answers null both for a member that is null and for one that is absent; Has tells them
    // apart.
    EXPECT_TRUE(v.Has("z"));
    EXPECT_TRUE(v.Get("z").IsNull());
    EXPECT_FALSE(v.Has("missing"));
    EXPECT_TRUE(v.Get("missing").IsNull());
    EXPECT_EQ(v.Get("a").At(1).AsString(), "x");
    // An index past the end and a lookup by name in a string both give null, so chained lookups
    // need no check at each step.
    EXPECT_TRUE(v.Get("a").At(9).IsNull());
    EXPECT_TRUE(v.Get("s").Get("x").IsNull());
    EXPECT_EQ(v.Get("a").GetKind(), Value::Kind::Array);
}

TEST(JsonValue, BuildsAndDumpsInInsertionOrder)
{
    Value v;
    // The value starts as null and becomes an object with its first Set.
    v.Set("zeta", 1);
    // A string literal could also convert to bool as a pointer; the dumped "two" shows that it is
    // taken as text.
    v.Set("alpha", "two");
    Value list = Value::EmptyArray();
    list.Push(true);
    list.Push(Value());
    list.Push(0.25);
    v.Set("list", list);
    v.Set("zeta", std::int64_t{-5}); // replaced in place
    EXPECT_EQ(v.Dump(), R"({"zeta":-5,"alpha":"two","list":[true,null,0.25]})");
    // Reports whether a member was there, so the second call gives false. The others keep their
    // order.
    EXPECT_TRUE(v.Remove("alpha"));
    EXPECT_FALSE(v.Remove("alpha"));
    EXPECT_EQ(v.Keys(), (std::vector<std::string>{"zeta", "list"}));
    EXPECT_EQ(Value().Dump(), "null");
    EXPECT_EQ(Value::EmptyObject().Dump(), "{}");
}

TEST(JsonValue, CopiesAreDeepAndCompareByContent)
{
    Value a;
    ASSERT_TRUE(Value::Parse(R"({"x":[1,2]})", a).ok);
    Value b = a;
    EXPECT_EQ(a, b);
    // Changes the copy alone: if the two shared storage, a would have gained y as well.
    b.Set("y", 1);
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(a.Has("y"));
    Value c;
    ASSERT_TRUE(Value::Parse(R"({"x":[1,2]})", c).ok);
    EXPECT_EQ(a, c);
}

TEST(JsonValue, ParseFailureLeavesTheTargetAlone)
{
    Value v = "kept";
    const auto result = Value::Parse("[1,2", v);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("does not parse"), std::string::npos) << result.error;
    EXPECT_EQ(v.AsString(), "kept");
}

struct Tagged
{
    std::string name;
    int count = 0;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("count", count);
    }
};

// Conversion goes through a value instead of text but keeps the reader's rules and messages, with
// $ as the root.
TEST(JsonValue, ConvertsToAndFromRecords)
{
    const Value v = engine::json::ToValue(Tagged{"a", 2});
    EXPECT_EQ(v.Get("count").AsInt64(), 2);
    Tagged back;
    ASSERT_TRUE(engine::json::FromValue(v, back).ok);
    EXPECT_EQ(back.name, "a");
    const auto bad = engine::json::FromValue(Value("text"), back);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("expected an object at $, found a string"), std::string::npos) << bad.error;
}

TEST(JsonValue, TextsReadBackInTheirCompactForm)
{
    struct Form
    {
        std::string text;
        std::string dumped;
    };
    const Form forms[] = {
        {"1.0", "1.0"},
        {"-0", "0"},
        {"-0.0", "-0.0"},
        {"1E20", "1e+20"},
        {"0.1", "0.1"},
        {"1.5e-7", "1.5e-07"},
        {"1e-400", "0.0"},
        {"18446744073709551615", "18446744073709551615"},
        {"18446744073709551616", "1.8446744073709552e+19"},
        {"-9223372036854775809", "-9.223372036854776e+18"},
        {R"("\u00e9\ud83d\ude00\/\u0000")", std::string("\"\xC3\xA9\xF0\x9F\x98\x80/\\u0000\"")},
        {"\"\\b\\f\\n\\r\\t\x7F\\u001F\"", "\"\\b\\f\\n\\r\\t\x7F\\u001f\""},
        {" [ { \"a\" : [ ] , \"b\" : { } } , null , true ] ", R"([{"a":[],"b":{}},null,true])"},
    };
    for (const Form& form : forms)
    {
        Value v;
        const auto result = Value::Parse(form.text, v);
        ASSERT_TRUE(result.ok) << form.text << ": " << result.error;
        EXPECT_EQ(v.Dump(), form.dumped) << form.text;
    }
    Value big;
    ASSERT_TRUE(Value::Parse("18446744073709551616", big).ok);
    EXPECT_EQ(big.GetKind(), Value::Kind::Float) << "too large for 64 bits";
}

TEST(JsonValue, RepeatedNamesKeepTheFirstPlaceAndTheLastValue)
{
    Value v;
    ASSERT_TRUE(Value::Parse(R"({"a":1,"b":2,"a":{"x":3}})", v).ok);
    EXPECT_EQ(v.Dump(), R"({"a":{"x":3},"b":2})");

    // Enough members for the hashed check.
    std::string wide = "{";
    // Forty different names, then k7 a second time: 41 members in the text and 40 in the value,
    // with k7 still at index 7 but holding the later text.
    for (int i = 0; i < 40; ++i)
        wide += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    wide += "\"k7\":\"last\"}";
    ASSERT_TRUE(Value::Parse(wide, v).ok);
    EXPECT_EQ(v.Size(), 40u);
    EXPECT_EQ(v.Keys()[7], "k7");
    EXPECT_EQ(v.Get("k7").AsString(), "last");

    engine::json::Writer writer;
    writer.BeginObject();
    writer.Key("a");
    writer.Int(1);
    writer.Key("b");
    writer.BeginArray();
    writer.EndArray();
    // The writer accepts a name it has already written. The result is merged as in a parse: "two"
    // takes the first place of a, ahead of b.
    writer.Key("a");
    writer.String("two");
    EXPECT_EQ(writer.Dump(), R"({"a":"two","b":[]})") << "an object still open shows closed and merged";
    writer.EndObject();
    EXPECT_EQ(writer.Dump(), R"({"a":"two","b":[]})");
}

TEST(JsonValue, IllFormedTextsFailNamingThePlaceButNotTheText)
{
    // Contrast 1e999 with the tiny number accepted above: a value too large for a double is an
    // error and does not become infinity.
    const std::string refused[] = {
        "\"\\ud83d\"",          // high surrogate alone
        "\"\\ude00\"",          // low surrogate alone
        "\"\\x\"",              // unknown escape
        "\"\\u12\"",            // short \u
        "\"a\x01\"",            // raw control character
        "\"\xC0\xAF\"",         // overlong form
        "\"\xED\xA0\x80\"",     // surrogate written in UTF-8
        "\"\xF4\x90\x80\x80\"", // past U+10FFFF
        "01",
        "1.",
        "-",
        "2.5e",
        "1e999",
        "[1,]",
        "{\"a\" 1}",
        "nul",
        "12abc",
    };
    for (const std::string& text : refused)
    {
        Value v;
        const auto result = Value::Parse(text, v);
        EXPECT_FALSE(result.ok) << text;
        EXPECT_NE(result.error.find("does not parse"), std::string::npos) << text << ": " << result.error;
    }
    Value v;
    // The bad value begins after two blanks, the seven characters of the quoted name, a colon and
    // a blank, which makes column 12 of the second line. The message must give that place and
    // leave the value out, so that private data does not end up in logs.
    const auto secret = Value::Parse("{\n  \"token\": s3cr3t-value}", v);
    ASSERT_FALSE(secret.ok);
    EXPECT_NE(secret.error.find("line 2, column 12"), std::string::npos) << secret.error;
    EXPECT_EQ(secret.error.find("s3cr3t"), std::string::npos) << secret.error;

    // The nesting limit is inclusive: 256 open arrays parse and 257 do not.
    EXPECT_TRUE(Value::Parse(std::string(256, '[') + std::string(256, ']'), v).ok);
    const auto deep = Value::Parse(std::string(257, '[') + std::string(257, ']'), v);
    EXPECT_NE(deep.error.find("nested deeper than 256 levels"), std::string::npos) << deep.error;
}

TEST(JsonValue, IllFormedUtf8IsWrittenAsOneReplacementPerBrokenSequence)
{
    const std::string r = "\xEF\xBF\xBD";
    struct Case
    {
        std::string in;
        std::string out;
    };
    // The first input is joined from two pieces because a b directly after \xFF would be read as
    // another hex digit of the escape. After E0 the next byte must be at least A0, so 80 cannot
    // continue it and both bytes are replaced separately.
    const Case cases[] = {
        {std::string("a\xFF") + "b", "a" + r + "b"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},         // well formed: kept
        {"\xE2\x82", r},                          // cut off by the end: one
        {"\xE2\x82z", r + "z"},                   // broken before a plain byte: one, and the byte
        {"\xE0\x80", r + r},                      // overlong: the lead, then the stray byte
        {"\xF0\x9F\x98\xC3\xA9", r + "\xC3\xA9"}, // the breaking byte starts a sequence of its own
    };
    // The values are built from strings, not parsed, so the broken bytes reach the writer.
    for (const Case& c : cases)
        EXPECT_EQ(Value(c.in).Dump(), "\"" + c.out + "\"");
}

} // namespace
