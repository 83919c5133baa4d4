/*
 * Round-trips C++ records through JSON text and pins down what a reader must do with missing,
 * null, misplaced and wrong input. A record lists its members in a Fields template by calling a
 * visitor with a name and a reference; ToJson and FromJson reach the members through it. The tests
 * write a record, parse text back into the same type or a fresh one, and compare members or the
 * rewritten text. FilledWideRecord supplies the populated record that several tests start from.
 * Later tests cover inheritance and a field type that has a Codec in place of Fields.
 */
#include "engine/json/Record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using engine::json::FromJson;
using engine::json::ParseOptions;
using engine::json::ParseResult;
using engine::json::ToJson;
using engine::json::Value;

// Travels as its number: Blue is written as 3, and the text "Red" is refused where a Colour is
// expected.
enum class Colour
{
    None = 0,
    Red = 1,
    Green = 2,
    Blue = 3,
};

// The label defaults to a non-empty text so that a test can tell "left at its default" from "read
// as an empty text".
struct Point
{
    int x = 0;
    int y = 0;
    std::string label = "origin";

    // The order of these calls is the order of the keys in the output, and the literals are the
    // key names, so changing either changes the expected texts below.
    template <class V> void Fields(V& v)
    {
        v("x", x);
        v("y", y);
        v("label", label);
    }
};

// 63 scalar fields (k69 down to k07) named in descending order, so that a writer that sorts keys is caught,
// plus seven composite ones: 70 in all, past the field limit of the JSON library's own macros.
// clang-format off
#define WIDE_SCALARS(X) \
    X(int, k69) X(std::string, k68) X(bool, k67) X(std::int64_t, k66) X(float, k65) X(double, k64) X(Colour, k63) \
    X(int, k62) X(std::string, k61) X(bool, k60) X(std::int64_t, k59) X(float, k58) X(double, k57) X(Colour, k56) \
    X(int, k55) X(std::string, k54) X(bool, k53) X(std::int64_t, k52) X(float, k51) X(double, k50) X(Colour, k49) \
    X(int, k48) X(std::string, k47) X(bool, k46) X(std::int64_t, k45) X(float, k44) X(double, k43) X(Colour, k42) \
    X(int, k41) X(std::string, k40) X(bool, k39) X(std::int64_t, k38) X(float, k37) X(double, k36) X(Colour, k35) \
    X(int, k34) X(std::string, k33) X(bool, k32) X(std::int64_t, k31) X(float, k30) X(double, k29) X(Colour, k28) \
    X(int, k27) X(std::string, k26) X(bool, k25) X(std::int64_t, k24) X(float, k23) X(double, k22) X(Colour, k21) \
    X(int, k20) X(std::string, k19) X(bool, k18) X(std::int64_t, k17) X(float, k16) X(double, k15) X(Colour, k14) \
    X(int, k13) X(std::string, k12) X(bool, k11) X(std::int64_t, k10) X(float, k09) X(double, k08) X(Colour, k07)
// clang-format on

struct WideRecord
{
// The braces give scalars a zero or empty start, which Fill then moves away from. A member that a
// parse skips therefore shows up as a difference.
#define DECLARE(type, name) type name{};
    WIDE_SCALARS(DECLARE)
#undef DECLARE
    Point origin;
    std::vector<Point> path;
    std::vector<std::string> tags;
    std::optional<std::string> nickname;
    std::shared_ptr<Point> shared;
    std::map<std::string, int> counters;
    Value extra;

    template <class V> void Fields(V& v)
    {
// The key is the member's own name turned into text, so the two cannot drift apart, and the
// visiting order is that of the list.
#define VISIT(type, name) v(#name, name);
        WIDE_SCALARS(VISIT)
#undef VISIT
        v("origin", origin);
        v("path", path);
        v("tags", tags);
        v("nickname", nickname);
        v("shared", shared);
        v("counters", counters);
        v("extra", extra);
    }
};

// The Fill overloads are picked by field type and give values that differ from the zero start. The
// first field in the list, k69, has index 0 and so gets -1000, a number the null test relies on.
void Fill(int& f, int i)
{
    f = -1000 - i;
}
void Fill(std::string& f, int i)
{
    // A quote, a backslash and a two-byte UTF-8 character make the writer escape the first two and
    // pass the third through.
    f = "s\"" + std::to_string(i) + "\\\xC3\xA9";
}
void Fill(bool& f, int)
{
    f = true;
}
void Fill(std::int64_t& f, int i)
{
    // Lies above 2^40, so a path that narrows to 32 bits would lose it.
    f = (std::int64_t{1} << 40) + i;
}
void Fill(float& f, int i)
{
    // 0.1 has no exact binary form, so the text must carry enough digits to restore the same
    // float.
    f = static_cast<float>(i) + 0.1f;
}
void Fill(double& f, int i)
{
    // Index 5 gives 1.666..., which needs nearly full double precision, while index 12 gives 4.0,
    // a whole number that has to come back unchanged as a double.
    f = i / 3.0;
}
void Fill(Colour& f, int i)
{
    // Cycles through 1 to 3, so None, the default, is not produced: index 6 gives Red and index 13
    // gives Green.
    f = static_cast<Colour>(1 + i % 3);
}

// Builds the same content on each call, so a test may compare a changed record with a fresh one.
// The running index makes neighbouring fields of one type differ, which exposes swapped members.
WideRecord FilledWideRecord()
{
    WideRecord r;
    int i = 0;
#define FILL(type, name) Fill(r.name, i++);
    WIDE_SCALARS(FILL)
#undef FILL
    r.origin = {3, -4, "home"};
    r.path = {{1, 2, "a"}, {5, 6, ""}};
    r.tags = {"x", "", "z"};
    // An optional that holds an empty text, which must be written as "" and not as null.
    r.nickname = "";
    r.shared = std::make_shared<Point>(Point{7, 8, "shared"});
    r.counters = {{"b", 2}, {"a", 1}};
    // The names are out of alphabetical order on purpose: z before a shows whether a free value
    // keeps the order of its source text.
    Value::Parse(R"({"z":[1,2.5,null],"a":{"deep":true}})", r.extra);
    return r;
}

TEST(JsonRecord, WideRecordRoundTripsWithKeysInDeclarationOrder)
{
    const WideRecord original = FilledWideRecord();
    const std::string text = ToJson(original);

    // Works as a test for white space because none of the filled values contains a blank.
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact output has no white space";
    std::vector<std::string> expectedKeys;
#define KEY(type, name) expectedKeys.push_back(#name);
    WIDE_SCALARS(KEY)
#undef KEY
    for (const char* key : {"origin", "path", "tags", "nickname", "shared", "counters", "extra"})
        expectedKeys.push_back(key);
    // Nine rows of seven scalars plus the seven names added by hand. A field added to the record
    // without its key here is caught by this count or by the key comparison.
    ASSERT_EQ(expectedKeys.size(), 70u);
    // Parsing into a free value shows the keys as they stand in the text, independently of the
    // record's own reader.
    Value tree;
    ASSERT_TRUE(Value::Parse(text, tree).ok);
    EXPECT_EQ(tree.Keys(), expectedKeys);
    EXPECT_EQ(tree.Get("extra").Keys(), (std::vector<std::string>{"z", "a"}))
        << "free values keep their order";

    WideRecord copy;
    const ParseResult result = FromJson(text, copy);
    ASSERT_TRUE(result.ok) << result.error;
#define SAME(type, name) EXPECT_EQ(copy.name, original.name) << #name;
    WIDE_SCALARS(SAME)
#undef SAME
    EXPECT_EQ(copy.origin.label, "home");
    ASSERT_EQ(copy.path.size(), 2u);
    EXPECT_EQ(copy.path[1].y, 6);
    EXPECT_EQ(copy.path[1].label, "") << "an empty text is kept, not replaced by the default";
    EXPECT_EQ(copy.tags, original.tags);
    EXPECT_EQ(copy.nickname, std::optional<std::string>(""));
    ASSERT_TRUE(copy.shared);
    EXPECT_EQ(copy.shared->label, "shared");
    EXPECT_EQ(copy.counters, original.counters);
    EXPECT_EQ(copy.extra, original.extra);
    // Covers what the single comparisons leave out, such as origin.x, path[0] and the coordinates
    // in shared.
    EXPECT_EQ(ToJson(copy), text);
}

// One member for each JSON form, with the defaults themselves as test data, so a
// default-constructed object is written without further set-up. Changing a default changes the
// expected text.
struct Small
{
    int i = -3;
    float f = 0.1f;
    double d = 0.5;
    bool b = true;
    Colour c = Colour::Blue;
    std::string s = "a\"b\n\xE2\x82\xAC";
    std::optional<int> none;
    std::shared_ptr<Point> missing;
    std::vector<int> empty;

    template <class V> void Fields(V& v)
    {
        v("i", i);
        v("f", f);
        v("d", d);
        v("b", b);
        v("c", c);
        v("s", s);
        v("none", none);
        v("missing", missing);
        v("empty", empty);
    }
};

TEST(JsonRecord, ScalarsAreWrittenInTheirJsonForms)
{
    // The float appears as 0.1, not as the longer digits it would show after widening to double.
    // The quote and newline are escaped, the three-byte character stays raw, and an empty optional
    // and a null pointer both become null while an empty list becomes [].
    EXPECT_EQ(ToJson(Small{}),
              "{\"i\":-3,\"f\":0.1,\"d\":0.5,\"b\":true,\"c\":3,\"s\":\"a\\\"b\\n\xE2\x82\xAC\","
              "\"none\":null,\"missing\":null,\"empty\":[]}");
}

TEST(JsonRecord, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored)
{
    Point p;
    // Differs from the class default of 0, so the check below proves that an absent key keeps the
    // value the object had before the parse, not the one a new Point would have.
    p.y = 9;
    const ParseResult result = FromJson(R"({"x":5,"unknown":{"nested":[1,2]},"other":"text"})", p);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 9);
    EXPECT_EQ(p.label, "origin");
}

TEST(JsonRecord, MembersAreFoundInAnyOrder)
{
    // Reversed, with unknown members between them and one field ("d") absent: every search by name
    // has to look behind the member found before it.
    Small s;
    const ParseResult result = FromJson(
        R"({"empty":[4],"x":0,"missing":{"x":1,"y":2,"label":"p"},"none":7,"s":"t","c":1,"b":false,"f":2.5,"i":9})",
        s);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(s.i, 9);
    EXPECT_EQ(s.f, 2.5f);
    EXPECT_EQ(s.d, 0.5) << "absent: the default stays";
    EXPECT_FALSE(s.b);
    EXPECT_EQ(s.c, Colour::Red);
    EXPECT_EQ(s.s, "t");
    EXPECT_EQ(s.none, std::optional<int>(7));
    // The pointer was null before the parse, so the reader had to create the Point itself.
    ASSERT_TRUE(s.missing);
    EXPECT_EQ(s.missing->label, "p");
    EXPECT_EQ(s.empty, std::vector<int>{4});
}

// Null means "no value given" to an int, string, record or vector, which keep what they hold. For
// an optional, a shared pointer or a free value it is a value in its own right and replaces the
// content.
TEST(JsonRecord, NullKeepsDefaultsOfPlainFieldsAndEmptiesNullableOnes)
{
    WideRecord r = FilledWideRecord();
    const ParseResult result = FromJson(
        R"({"k69":null,"k68":null,"origin":null,"path":null,"nickname":null,"shared":null,"extra":null})", r);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(r.k69, -1000);
    EXPECT_EQ(r.k68, FilledWideRecord().k68);
    EXPECT_EQ(r.origin.label, "home");
    EXPECT_EQ(r.path.size(), 2u);
    EXPECT_FALSE(r.nickname.has_value());
    EXPECT_FALSE(r.shared);
    EXPECT_TRUE(r.extra.IsNull());
}

struct Nullable
{
    std::optional<std::string> text;
    std::optional<std::vector<int>> list;
    std::optional<Point> point;

    template <class V> void Fields(V& v)
    {
        v("text", text);
        v("list", list);
        v("point", point);
    }
};

TEST(JsonRecord, NullIsDistinctFromEmptyListAndEmptyText)
{

    Nullable empty;
    ASSERT_TRUE(FromJson(R"({"text":"","list":[],"point":{}})", empty).ok);
    // Guards the dereferences that follow.
    ASSERT_TRUE(empty.text && empty.list && empty.point);
    EXPECT_EQ(*empty.text, "");
    EXPECT_TRUE(empty.list->empty());
    EXPECT_EQ(empty.point->label, "origin") << "an empty object starts from the record's defaults";
    EXPECT_EQ(ToJson(empty), R"({"text":"","list":[],"point":{"x":0,"y":0,"label":"origin"}})");

    // Starts from the engaged optionals, so null has to clear them; a new Nullable would pass even
    // if null were ignored.
    Nullable nulls = empty;
    ASSERT_TRUE(FromJson(R"({"text":null,"list":null,"point":null})", nulls).ok);
    EXPECT_FALSE(nulls.text || nulls.list || nulls.point);
    EXPECT_EQ(ToJson(nulls), R"({"text":null,"list":null,"point":null})");
}

TEST(JsonRecord, ListsAndMapsAreReplacedWhole)
{
    WideRecord r = FilledWideRecord();
    // The record held two path entries, two counters and three tags. One entry, one counter and no
    // tags must remain, so nothing is merged or appended.
    ASSERT_TRUE(FromJson(R"({"path":[{"x":1}],"counters":{"c":3},"tags":[]})", r).ok);
    ASSERT_EQ(r.path.size(), 1u);
    EXPECT_EQ(r.path[0].x, 1);
    EXPECT_EQ(r.path[0].label, "origin") << "elements start from defaults, not from the old element";
    EXPECT_EQ(r.counters, (std::map<std::string, int>{{"c", 3}}));
    EXPECT_TRUE(r.tags.empty());
}

TEST(JsonRecord, SharedRecordHeldElsewhereIsNotChangedByAParse)
{
    WideRecord r;
    r.shared = std::make_shared<Point>(Point{1, 2, "kept"});
    // A second owner of the same Point. The parse must allocate a new object, copy the old values
    // into it and then apply the keys, since writing through the pointer would change x here too.
    const std::shared_ptr<Point> elsewhere = r.shared;
    ASSERT_TRUE(FromJson(R"({"shared":{"x":10}})", r).ok);
    EXPECT_EQ(r.shared->x, 10);
    EXPECT_EQ(r.shared->label, "kept") << "the new object starts from the old one's values";
    EXPECT_EQ(elsewhere->x, 1);
}

// A text to be refused, with a part of the message it must cause.
struct Case
{
    const char* text;
    const char* fragment;
};

TEST(JsonRecord, WrongTypesFailTheWholeParseNamingThePath)
{
    // In the paths, $ is the root, .name a member or map key and [i] a zero-based element.
    // 3000000000 exceeds the int maximum of 2147483647, and 1e300 is a valid double but lies far
    // above the largest float, about 3.4e38. In the path case the first element is well formed and
    // the failure comes in the second, so the unchanged record also shows that partial results are
    // dropped.
    const Case cases[] = {
        {R"({"k69":"12"})", "$.k69"},
        {R"({"k69":1.5})", "expected an integer at $.k69, found a number with a fraction"},
        {R"({"k69":3000000000})", "out of range at $.k69"},
        {R"({"k67":1})", "expected a bool at $.k67"},
        {R"({"k68":5})", "expected a string at $.k68"},
        {R"({"k65":"x"})", "expected a number at $.k65"},
        {R"({"k65":1e300})", "out of range for a float at $.k65"},
        {R"({"k63":"Red"})", "$.k63"},
        {R"({"origin":[]})", "expected an object at $.origin, found an array"},
        {R"({"path":[{"x":1},{"y":"2"}]})", "$.path[1].y"},
        {R"({"tags":"x"})", "expected an array at $.tags"},
        {R"({"counters":{"a":true}})", "$.counters.a"},
        {R"({"nickname":7})", "$.nickname"},
        {R"({"shared":{"label":[]}})", "$.shared.label"},
        {R"([1,2])", "expected an object at $, found an array"},
        {"null", "expected an object at $, found null"},
    };
    for (const Case& c : cases)
    {
        WideRecord r = FilledWideRecord();
        const std::string before = ToJson(r);
        const ParseResult result = FromJson(c.text, r);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << c.text << " -> " << result.error;
        EXPECT_EQ(ToJson(r), before) << "a failed parse leaves the record untouched: " << c.text;
    }
}

// Types whose limits differ. The std::int8_t member is often a character type in C++, yet it must
// be read as a number.
struct Numbers
{
    float f = 0;
    double d = 0;
    std::int64_t big = 0;
    unsigned u = 0;
    std::int8_t tiny = 0;

    template <class V> void Fields(V& v)
    {
        v("f", f);
        v("d", d);
        v("big", big);
        v("u", u);
        v("tiny", tiny);
    }
};

TEST(JsonRecord, NumbersWithinRulesAreAccepted)
{
    Numbers n;
    // Whole numbers are accepted for the float and the double, and the three integers sit exactly
    // on a limit of their type. The refusals below go one step past a limit: -1 for unsigned, 128
    // for eight bits and 2^63 for 64 bits.
    ASSERT_TRUE(FromJson(R"({"f":2,"d":-7,"big":9223372036854775807,"u":4294967295,"tiny":-128})", n).ok);
    EXPECT_EQ(n.f, 2.0f);
    EXPECT_EQ(n.d, -7.0);
    EXPECT_EQ(n.big, INT64_MAX);
    EXPECT_EQ(n.u, 4294967295u);
    EXPECT_EQ(n.tiny, -128);
    EXPECT_FALSE(FromJson(R"({"u":-1})", n).ok);
    EXPECT_FALSE(FromJson(R"({"tiny":128})", n).ok);
    EXPECT_FALSE(FromJson(R"({"big":9223372036854775808})", n).ok);
}

TEST(JsonRecord, TextsThatDoNotParseFailWithoutThrowing)
{
    const std::string good = ToJson(FilledWideRecord());
    // Two of these are the good text cut in half and cut by its closing brace alone. The run of
    // 100000 brackets must end in an error and not exhaust the stack, and the last entry holds a
    // byte that cannot occur in UTF-8.
    const std::string cases[] = {
        "",
        "   ",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 1),
        "{\"x\":1,}",
        "{'x':1}",
        good + "garbage",
        std::string(100000, '['),
        std::string("{\"label\":\"\xFF\"}"),
    };
    for (const std::string& text : cases)
    {
        Point p;
        ParseResult result;
        EXPECT_NO_THROW(result = FromJson(text, p));
        EXPECT_FALSE(result.ok) << text.substr(0, 40);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(p.label, "origin");
    }
}

TEST(JsonRecord, OptionsAcceptPaddingAfterTheValueAndIllFormedUtf8)
{
    // The padding is appended as a string object because a literal would end at its first zero
    // byte. The brace inside the label checks that the end of the value is found by parsing, not
    // by looking for a closing brace.
    const std::string padded = std::string(R"({"x":4,"label":"}"})") + std::string(8, '\0') + "\x13\x99junk";
    Point p;
    EXPECT_FALSE(FromJson(padded, p).ok);
    ParseOptions options;
    options.ignoreTrailing = true;
    const ParseResult result = FromJson(padded, p, options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.label, "}");

    // The two bad bytes are separate faults: 0xFF cannot begin a sequence, and 0xC3 is a lead byte
    // cut off by the closing quote. Each becomes one U+FFFD, which is EF BF BD in UTF-8.
    options.replaceInvalidUtf8 = true;
    ASSERT_TRUE(FromJson("{\"label\":\"a\xFF\xC3\"}", p, options).ok);
    EXPECT_EQ(p.label, "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonRecord, IllFormedUtf8InAFieldIsWrittenReplacedInsteadOfThrowing)
{
    Point p;
    // Assigned directly, so the bad byte reaches the writer without passing the parser's check.
    p.label = "a\xFF";
    std::string text;
    EXPECT_NO_THROW(text = ToJson(p));
    EXPECT_EQ(text, "{\"x\":0,\"y\":0,\"label\":\"a\xEF\xBF\xBD\"}");
}

TEST(JsonRecord, TopLevelArraysOfRecords)
{
    const std::vector<Point> points = {{1, 2, "a"}, {3, 4, "b"}};
    const std::string text = ToJson(points);
    EXPECT_EQ(text, R"([{"x":1,"y":2,"label":"a"},{"x":3,"y":4,"label":"b"}])");
    std::vector<Point> back;
    ASSERT_TRUE(FromJson(text, back).ok);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].label, "b");
    // An object where the list is expected is refused, and the two points read before stay in
    // place.
    EXPECT_FALSE(FromJson(R"({"x":1})", back).ok);
    EXPECT_EQ(back.size(), 2u);
}

struct Base
{
    std::string id;

    template <class V> void Fields(V& v) { v("id", id); }
};

struct Derived : Base
{
    int level = 0;

    template <class V> void Fields(V& v)
    {
        // Needed because this Fields hides the one in Base: without the call, id would be neither
        // written nor read. Its position puts the base keys first.
        Base::Fields(v);
        v("level", level);
    }
};

TEST(JsonRecord, DerivedRecordWritesBaseFieldsFirst)
{
    Derived d;
    d.id = "x";
    d.level = 2;
    EXPECT_EQ(ToJson(d), R"({"id":"x","level":2})");
}

struct Rgb
{
    unsigned r = 0, g = 0, b = 0;
};

} // namespace

// Tells the library how to handle a type that has no Fields. A specialization must be declared in
// a namespace that encloses the template's own, hence the break in the unnamed namespace, and
// before the first use that would instantiate it.
template <> struct engine::json::Codec<Rgb>
{
    static void Write(Writer& w, const Rgb& c)
    {
        // Room for '#', six digits and the terminator. The masks keep each part to two digits:
        // {255, 0, 16} gives #ff0010.
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r & 255u, c.g & 255u, c.b & 255u);
        w.String(text);
    }
    static void Read(Reader& r, Rgb& c)
    {
        std::string text;
        if (!r.ReadString(text))
            return;
        // The length and the '#' are checked before the digits, and sscanf must convert all three
        // pairs: "#010203" gives 1, 2 and 3, while "red" already fails on its length. The message
        // passed to Fail carries no path; the reported error has it appended.
        if (text.size() != 7 || text[0] != '#' ||
            std::sscanf(text.c_str() + 1, "%2x%2x%2x", &c.r, &c.g, &c.b) != 3)
            r.Fail("bad colour \"" + text + "\"");
    }
};

namespace
{

struct Skin
{
    Rgb tint;
    // Shows that the codec is also applied to the elements of a list.
    std::vector<Rgb> palette;

    template <class V> void Fields(V& v)
    {
        v("tint", tint);
        v("palette", palette);
    }
};

TEST(JsonRecord, CodecsHandleCustomFieldTypes)
{
    Skin s;
    s.tint = {255, 0, 16};
    EXPECT_EQ(ToJson(s), R"({"tint":"#ff0010","palette":[]})");
    Skin back;
    ASSERT_TRUE(FromJson(R"({"palette":["#010203"]})", back).ok);
    ASSERT_EQ(back.palette.size(), 1u);
    EXPECT_EQ(back.palette[0].b, 3);
    const ParseResult bad = FromJson(R"({"tint":"red"})", back);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("bad colour \"red\" at $.tint"), std::string::npos) << bad.error;
}

} // namespace
