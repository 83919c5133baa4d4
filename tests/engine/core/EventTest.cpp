/*
 * Checks two small utilities: events that call an ordered list of handlers, and enums that convert
 * to and from their names. The event tests add, remove and assign handlers, raise the event, and
 * check what ran and in which order. The enum test uses one enum at namespace scope and one nested
 * in a struct, because each kind has its own macro.
 */
#include "engine/core/Enum.h"
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

struct Listener
{
    // Not owned. The listeners of a test share one log, so the order between them shows.
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, AddRemoveAssignWithComparableHandlers)
{
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    engine::Event<int> e;
    e(1); // no handler: nothing happens
    e += engine::Bind(&a, &Listener::OnValue);
    e += engine::Bind(&b, &Listener::OnValue);
    e += engine::Bind(&a, &Listener::OnValue);
    e(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));

    log.clear();
    e -= engine::Bind(&a, &Listener::OnValue); // removes the last occurrence only
    e(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));

    log.clear();
    e -= engine::Bind(&b, &Listener::OnValue);
    e -= engine::Bind(&b, &Listener::OnValue); // absent: harmless
    e(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a3"}));

    log.clear();
    e = engine::Bind(&b, &Listener::OnValue); // assignment replaces all
    e(4);
    EXPECT_EQ(log, (std::vector<std::string>{"b4"}));
    e = nullptr;
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, ALambdaKeepsItsIdentityThroughItsWrapper)
{
    int calls = 0;
    engine::Event<> e;
    engine::EventHandler<> h([&] { ++calls; });
    e += h;
    e += [&] { calls += 10; };
    e -= h;
    e();
    // 10 rather than 11 or 1: the removal matched the lambda wrapped in h and left the unnamed one
    // in place.
    EXPECT_EQ(calls, 10);
}

TEST(EventTest, RaisingWorksOverASnapshot)
{
    std::vector<std::string> log;
    engine::Event<> e;
    engine::EventHandler<> second([&] { log.push_back("second"); });
    engine::EventHandler<> first;
    first = engine::EventHandler<>([&] {
        log.push_back("first");
        e -= second;                                    // still runs this time
        e += [&] { log.push_back("added"); };          // runs from the next raise
    });
    e += first;
    e += second;
    e();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    // With first gone, the second raise adds no further handler. second was already removed during
    // the first raise, so only the lambda added then is left.
    e -= first;
    e();
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

enum class Level
{
    Guest = 0,
    Silver = 1,
    // The gap before 4 tells values apart from positions in the list.
    Gold = 4
};
VOR_ENUM_NAMES(Level, Guest, Silver, Gold)

struct Owner
{
    enum class Mode
    {
        Classic,
        WordRush,
        None = 9
    };
    VOR_ENUM_NAMES_IN_CLASS(Mode, Classic, WordRush, None)
};

TEST(EnumTest, NamesBothWays)
{
    EXPECT_EQ(engine::EnumName(Level::Gold), "Gold");
    // A value without a name comes out as its number.
    EXPECT_EQ(engine::EnumName(static_cast<Level>(7)), "7");
    EXPECT_EQ(engine::EnumParse<Level>("Silver"), Level::Silver);
    EXPECT_EQ(engine::EnumParse<Level>("silver"), std::nullopt);
    EXPECT_EQ(engine::EnumParse<Level>("silver", true), Level::Silver);
    // Digits are read as the value, so "4" gives Gold although Gold is the third name.
    EXPECT_EQ(engine::EnumParse<Level>("4"), Level::Gold);
    EXPECT_EQ(engine::EnumName(Owner::Mode::None), "None");
    EXPECT_EQ(engine::EnumParse<Owner::Mode>("WORDRUSH", true), Owner::Mode::WordRush);
    EXPECT_EQ(engine::EnumValues<Owner::Mode>().size(), 3u);
}

} // namespace
