#include "engine/sdk/CallLog.h"
#include "engine/sdk/Event.h"
#include "engine/sdk/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

using namespace engine::sdk;

TEST(SdkEvent, HandlerRemovedDuringRaiseIsSkippedAndAddedOneWaits)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference because the id it
    // removes does not exist until the second handler is added.
    int second = 0;
    event.Add(
        [&](int v)
        {
            calls.push_back("first " + std::to_string(v));
            event.Remove(second);
            event.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
        });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });

    event.Raise(1);
    // The second handler is removed before its turn and is skipped; the late one was added during
    // this raise and has to wait for the next.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));

    calls.clear();
    event.Raise(2);
    // One late line, not two: the first raise added one late handler, and the one added during
    // this raise waits again. Removing the second handler once more has no effect.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
    // A null handler is not added, and 0 is returned in place of an id.
    EXPECT_EQ(event.Add(nullptr), 0);
}

TEST(SdkCallLog, RecordsInOrderReadablyAndStaysBounded)
{
    CallLog log;
    log.Record("Load", {"Interstitial", "unit-1"});
    log.Record("Show", {"Interstitial", "unit-1", ""});
    log.Record("Load", {"Rewarded", "unit-2"});

    EXPECT_EQ(log.Names(), (std::vector<std::string>{"Load", "Show", "Load"}));
    // An empty argument keeps its place, hence the comma and space before the bracket.
    EXPECT_EQ(log.Lines()[1], "Show(Interstitial, unit-1, )");
    EXPECT_EQ(log.Count("Load"), 2);
    ASSERT_NE(log.Last("Load"), nullptr);
    EXPECT_EQ(log.Last("Load")->args[1], "unit-2");
    EXPECT_EQ(log.Last("Missing"), nullptr);

    // With the three calls above this makes Capacity + 3 records, more than the log may hold, so
    // older ones have to go.
    for (std::size_t i = 0; i < CallLog::Capacity; ++i)
        log.Record("Tick", {std::to_string(i)});
    EXPECT_LE(log.Size(), CallLog::Capacity);
    // The newest record survives the trimming; its argument is Capacity - 1 because the loop
    // counts from 0.
    EXPECT_EQ(log.Calls().back().args[0], std::to_string(CallLog::Capacity - 1));
}

TEST(SdkValue, LiteralsPickTheNaturalAlternative)
{
    const Value fromInt = 5;
    // The risky case: a string literal is a pointer, and pointers convert to bool, so a careless
    // variant could store true here instead of the text.
    const Value fromText = "five";
    const Value fromBool = true;
    const Value fromDouble = 0.5;
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(fromInt));
    EXPECT_TRUE(std::holds_alternative<std::string>(fromText));
    EXPECT_TRUE(std::holds_alternative<bool>(fromBool));
    EXPECT_TRUE(std::holds_alternative<double>(fromDouble));
}

TEST(SdkValue, TextAndJsonForms)
{
    // One entry for each kind of value, with a quote and a line break in the text: the readable
    // form leaves these as they are, while the JSON form escapes them.
    const Properties properties{{"name", "a \"quoted\"\nline"},
                                {"count", 3},
                                {"ratio", 0.25},
                                {"on", false},
                                {"none", std::monostate{}},
                                {"tags", TextList{"x", "y"}}};
    EXPECT_EQ(PropertiesText(properties),
              "{name: a \"quoted\"\nline, count: 3, ratio: 0.25, on: false, none: null, tags: [x, y]}");
    EXPECT_EQ(PropertiesJson(properties),
              "{\"name\":\"a \\\"quoted\\\"\\nline\",\"count\":3,\"ratio\":0.25,\"on\":false,\"none\":null,"
              "\"tags\":[\"x\",\"y\"]}");
    // JSON has no way to write NaN, so null takes its place and the output stays valid.
    EXPECT_EQ(PropertiesJson(Properties{{"nan", std::nan("")}}), "{\"nan\":null}");
    // A control character without a short escape is written as four hex digits. The explicit
    // length 1 makes the string exactly that one byte.
    EXPECT_EQ(JsonQuote(std::string("\x01", 1)), "\"\\u0001\"");
}

TEST(SdkValue, SetFindErase)
{
    Properties properties;
    SetValue(properties, "a", 1);
    SetValue(properties, "b", 2);
    // Setting an existing key overwrites it in place: the size stays 2 and "a" stays first, now
    // with the value 3.
    SetValue(properties, "a", 3);
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[0].key, "a");
    EXPECT_EQ(ValueText(*FindValue(properties, "a")), "3");
    EXPECT_TRUE(EraseValue(properties, "a"));
    EXPECT_FALSE(EraseValue(properties, "a"));
    EXPECT_EQ(FindValue(properties, "a"), nullptr);
}
