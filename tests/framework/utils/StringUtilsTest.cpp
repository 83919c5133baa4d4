/*
 * Checks the string helpers in four groups: version comparison, URL query parsing, reading a
 * record's field by its JSON name, and shuffling. The first three work on the arguments alone.
 * Shuffling draws from a replaceable static byte source, so its fixture installs a scripted one to
 * make the swaps predictable and restores the default afterwards. The last test runs with that
 * default and can therefore check only what holds for any order.
 */
#include "framework/core/StringUtils.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <numeric>

namespace qor::Utils
{
namespace
{

using ::testing::ElementsAre;

TEST(StringUtilsVersionTest, ComparesPieceByPieceAsNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int expected;
    };
    // Missing pieces count as 0, which makes "1.2" equal to "1.2.0", and so do pieces that are not
    // numbers, which makes "1.x" equal to "1.0". Comparing as numbers puts 1.10 above 1.9, where a
    // text comparison would put it below.
    const Case cases[] = {
        {"1.2", "1.2.0", 0},     {"1.2.0", "1.2", 0},  {"1.10", "1.9", 1},     {"1.9", "1.10", -1},
        {"2.0", "10.0", -1},     {"1.2.3", "1.2.4", -1}, {"1.x", "1.0", 0},    {"1.x", "1.1", -1},
        {"", "0", 0},            {"1", "", 1},         {" 1 . 2 ", "1.2", 0}, {"1.-1", "1.0", -1},
        {"1,000.1", "999.1", 1}, {"4.2.0", "4.2.0", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringUtils::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(StringUtilsVersionTest, PiecesParsePermissivelyAndNonNumbersCountAsZero)
{
    // Spaces, a sign and thousands separators are accepted. A piece must be a number as a whole,
    // so "2x" gives 0 and not 2, and an empty or overflowing piece still takes up its place as 0.
    EXPECT_THAT(StringUtils::VersionStringToInts(" 7 .+3.-4.1,234.abc..2x.99999999999"),
                ElementsAre(7, 3, -4, 1234, 0, 0, 0, 0));
    // Both ends of the 32-bit range parse; one past the upper end gives 0 instead of wrapping or
    // clamping.
    EXPECT_THAT(StringUtils::VersionStringToInts("2147483647.-2147483648.2147483648"),
                ElementsAre(2147483647, -2147483648, 0));
    EXPECT_THAT(StringUtils::VersionStringToInts(""), ElementsAre(0));

    const std::vector<std::int32_t> ints{4, 2};
    EXPECT_EQ(StringUtils::VersionPiece(ints, 1), 2);
    // An index outside the list, on either side, reads as 0, so lists of different lengths can be
    // compared without padding.
    EXPECT_EQ(StringUtils::VersionPiece(ints, 2), 0);
    EXPECT_EQ(StringUtils::VersionPiece(ints, -1), 0);
}

TEST(StringUtilsParseUrlTest, AddsOnlyWellFormedNewPairsOfTheFirstQuery)
{
    std::map<std::string, std::string> dict;
    // From four pieces one pair is added: "y" has no "=", "z=2=3" has two, and the second "x" does
    // not replace the first.
    StringUtils::ParseUrl("https://x.test/a?x=1&y&z=2=3&x=4", dict);
    EXPECT_EQ(dict, (std::map<std::string, std::string>{{"x", "1"}}));

    std::map<std::string, std::string> held{{"x", "kept"}};
    // The result is the caller's own map, and a key it already holds keeps its value, so nothing
    // changes here.
    std::map<std::string, std::string>& returned = StringUtils::ParseUrl("app://open?x=1&y&z=2=3&x=4", held);
    EXPECT_EQ(&returned, &held);
    EXPECT_EQ(held, (std::map<std::string, std::string>{{"x", "kept"}}));
}

TEST(StringUtilsParseUrlTest, QueryEdgeCases)
{
    std::map<std::string, std::string> dict{{"pre", "1"}};
    StringUtils::ParseUrl("no-query-here", dict);
    EXPECT_EQ(dict.size(), 1u);

    // Only the text up to a second "?" counts; values are not percent-decoded; empty keys and values
    // are kept as given.
    StringUtils::ParseUrl("l://p?a=%20b&&c=&=v?d=9", dict);
    // The empty piece between the two "&" adds nothing, and "d=9" lies behind the second "?". The
    // entry "pre" survives from before the call.
    EXPECT_EQ(dict, (std::map<std::string, std::string>{{"pre", "1"}, {"a", "%20b"}, {"c", ""}, {"", "v"}}));
}

using AdContainer = Responses::GetAppServicesConfigResponse::AdContainer;

TEST(StringUtilsGetJsonValueTest, ReadsAnAdNetworkFieldByName)
{
    AdContainer container;
    container.AppLovin = 7;
    container.AppLovinMAX = 2;
    container.DailyDoubler = true;

    EXPECT_EQ(StringUtils::GetJsonValue<std::int32_t>(container, "AppLovin"), 7);
    EXPECT_EQ(StringUtils::GetJsonValue<std::int32_t>(container, "AppLovinMAX"), 2);
    // An integer field may be read at a wider integer type than the 32-bit one used above.
    EXPECT_EQ(StringUtils::GetJsonValue<std::int64_t>(container, "AppLovin"), 7);
    EXPECT_EQ(StringUtils::GetJsonValue<bool>(container, "DailyDoubler"), true);
    // Without a type argument the call returns the JSON value itself, which also gives access to
    // fields such as arrays.
    EXPECT_EQ(StringUtils::GetJsonValue(container, "AppLovin").AsInt64(), 7);
    EXPECT_TRUE(StringUtils::GetJsonValue(container, "ranges").IsArray());

    container.AppLovin = 9; // the value at the time of the call
    EXPECT_EQ(StringUtils::GetJsonValue<std::int32_t>(container, "AppLovin"), 9);
}

TEST(StringUtilsGetJsonValueTest, UnknownNamesAndMismatchedTypesGiveNothing)
{
    const AdContainer container;
    EXPECT_FALSE(StringUtils::GetJsonValue<std::int32_t>(container, "AppLovin MAX").has_value());
    EXPECT_FALSE(StringUtils::GetJsonValue<std::int32_t>(container, "admob").has_value()); // exact case
    EXPECT_FALSE(StringUtils::GetJsonValue<std::string>(container, "AdMob").has_value());
    // Booleans are not converted to integers, and the line above shows that integers are not
    // converted to strings.
    EXPECT_FALSE(StringUtils::GetJsonValue<std::int32_t>(container, "DailyDoubler").has_value());
    EXPECT_TRUE(StringUtils::GetJsonValue(container, "Unity").IsNull());
}

// Replaces the random byte source with the bytes in script and counts the calls to it. A test
// fills script before shuffling; left empty, it acts as a source that fails.
class StringUtilsShuffleTest : public ::testing::Test
{
protected:
    std::deque<std::uint8_t> script;
    int draws = 0;

    void SetUp() override
    {
        StringUtils::SetRandomByteSource([this](std::size_t count) {
            std::vector<std::uint8_t> bytes;
            // Once the script runs out, the caller gets fewer bytes than it asked for, which is
            // how these tests simulate failure.
            for (std::size_t i = 0; i < count && !script.empty(); ++i)
            {
                bytes.push_back(script.front());
                script.pop_front();
            }
            ++draws;
            return bytes;
        });
    }
    // The installed source captures this fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override { StringUtils::ResetStatics(); }
};

TEST_F(StringUtilsShuffleTest, ShortListsDrawNothing)
{
    std::vector<int> none;
    std::vector<std::string> one{"only"};
    EXPECT_TRUE(StringUtils::Shuffle(none));
    EXPECT_TRUE(StringUtils::Shuffle(one));
    EXPECT_THAT(one, ElementsAre("only"));
    EXPECT_EQ(draws, 0);
}

TEST_F(StringUtilsShuffleTest, RejectsBiasedBytesAndSwapsFromTheEnd)
{
    // n = 3: limit 3 * (255 / 3) = 255, so 255 is redrawn; 7 % 3 = 1 swaps [1] and [2].
    // n = 2: limit 254; 254 is redrawn; 4 % 2 = 0 swaps [0] and [1].
    script = {255, 7, 254, 4};
    std::vector<char> list{'a', 'b', 'c'};
    EXPECT_TRUE(StringUtils::Shuffle(list));
    // The first swap turns a, b, c into a, c, b and the second gives c, a, b.
    EXPECT_THAT(list, ElementsAre('c', 'a', 'b'));
    EXPECT_EQ(draws, 4);
    EXPECT_TRUE(script.empty());
}

TEST_F(StringUtilsShuffleTest, AFailingSourceStopsWithFalse)
{
    std::vector<int> list{1, 2, 3};
    EXPECT_FALSE(StringUtils::Shuffle(list));
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // A failed shuffle may leave the list partly shuffled, but no element is lost or doubled.
    EXPECT_THAT(sorted, ElementsAre(1, 2, 3));
}

TEST_F(StringUtilsShuffleTest, LongListsDrawFourBytesPerStep)
{
    std::vector<int> list(300);
    std::iota(list.begin(), list.end(), 0);
    // First step (n = 300): 0x00000105 = 261 -> swap [261] with [299]. Later steps run dry.
    script = {0x05, 0x01, 0x00, 0x00};
    EXPECT_FALSE(StringUtils::Shuffle(list));
    EXPECT_EQ(list[299], 261);
    EXPECT_EQ(list[261], 299);
}

TEST(StringUtilsShuffleCryptoTest, KeepsTheElementsWithTheRealSource)
{
    StringUtils::ResetStatics();
    std::vector<int> list(200);
    std::iota(list.begin(), list.end(), 0);
    ASSERT_TRUE(StringUtils::Shuffle(list));
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(sorted[i], i);
    // The elements of vector<bool> are proxies and not real references, so this also checks that
    // the swap works for them.
    std::vector<bool> flags{true, false, false};
    EXPECT_TRUE(StringUtils::Shuffle(flags));
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

} // namespace
} // namespace qor::Utils
