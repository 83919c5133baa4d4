#include "engine/json/Value.h"
#include "engine/json/Record.h"

#include <gtest/gtest.h>

namespace
{

using engine::json::Value;

TEST(JsonValue, TypedAccessorsGiveFallbacksForOtherKinds)
{
    Value v;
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
    EXPECT_TRUE(v.Has("z"));
    EXPECT_TRUE(v.Get("z").IsNull());
    EXPECT_FALSE(v.Has("missing"));
    EXPECT_TRUE(v.Get("missing").IsNull());
    EXPECT_EQ(v.Get("a").At(1).AsString(), "x");
    EXPECT_TRUE(v.Get("a").At(9).IsNull());
    EXPECT_TRUE(v.Get("s").Get("x").IsNull());
    EXPECT_EQ(v.Get("a").GetKind(), Value::Kind::Array);
}

TEST(JsonValue, BuildsAndDumpsInInsertionOrder)
{
    Value v;
    v.Set("zeta", 1);
    v.Set("alpha", "two");
    Value list = Value::EmptyArray();
    list.Push(true);
    list.Push(Value());
    list.Push(0.25);
    v.Set("list", list);
    v.Set("zeta", std::int64_t{-5}); // replaced in place
    EXPECT_EQ(v.Dump(), R"({"zeta":-5,"alpha":"two","list":[true,null,0.25]})");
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

} // namespace
