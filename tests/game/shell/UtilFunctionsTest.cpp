/*
 * Checks how UtilFunctions compares build numbers, shuffles lists and recognises obsolete devices.
 * The tests that pin down exact draws restart the runtime's shared random generator with a fixed
 * seed before each run they compare, because any extra draw would shift the ones after it. The
 * device test works through the LocalDeviceInfo singleton, where a changed profile counts only
 * once it has been set back.
 */
#include "ShellFixture.h"

#include "engine/sdk/LocalDeviceInfo.h"

#include <algorithm>
#include <map>
#include <set>

using Utils::UtilFunctions;

namespace
{

class UtilFunctionsTest : public ShellFixture
{
};

TEST_F(UtilFunctionsTest, BuildNumbersCompareNumericallyPieceByPiece)
{
    struct Case
    {
        const char* current;
        const char* reference;
        int expected;
    };
    // Pieces compare as numbers: "2.10" beats "2.9" because 10 > 9, though as text it would sort
    // lower. A missing piece counts as 0, so "3" equals "3.0.0", and spaces around a piece do not
    // matter.
    const Case cases[] = {
        {"2.10", "2.9", 1},   {"2.9", "2.10", -1},  {"3", "3.0.0", 0},     {"1.2", "1.2.0", 0},
        {"1.2.1", "1.2", 1},  {"1.0.9", "1.1", -1}, {"10.0", "9.99", 1},   {"1.4.2", "1.4.2", 0},
        {"01.2", "1.2", 0},   {"", "", 0},          {"abc", "abc", 0},     {" 2 .1", "2.1", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilFunctions::CompareBuildNumbers(c.current, c.reference), c.expected)
            << c.current << " vs " << c.reference;
}

TEST_F(UtilFunctionsTest, AMalformedPieceCountsAsZero)
{
    struct Case
    {
        const char* current;
        const char* reference;
        int expected;
    };
    // A piece must be a number as a whole: "2-beta" becomes 0 rather than 2, so "1.2" wins against
    // "1.2-beta". "99999999999" does not fit in a 32-bit int and also becomes 0, which puts it
    // below "1".
    for (const Case& c : std::vector<Case>{{"1.x", "1.2", -1},
                                           {"1.x", "1.0", 0},
                                           {"1..2", "1.0.2", 0},
                                           {"", "1.0", -1},
                                           {"1.2", "1.2-beta", 1},
                                           {"99999999999", "1", -1},
                                           {"1.x.0", "1.x", 0}})
    {
        // Declared inside the loop so that every case has to log its own warning.
        engine::LogCapture log;
        EXPECT_EQ(UtilFunctions::CompareBuildNumbers(c.current, c.reference), c.expected)
            << c.current << " vs " << c.reference;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "counts as 0")) << c.current;
    }
}

TEST_F(UtilFunctionsTest, ShuffleLeavesEmptyAndSingleListsAlone)
{
    std::vector<int> empty;
    UtilFunctions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"a"};
    UtilFunctions::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"a"});
    // No draw for lists that cannot change.
    RT().Random().Restart(7);
    // The first number after seed 7 is the yardstick. If either Shuffle call below took a draw,
    // the final Next() would return the second number instead.
    const auto expected = RT().Random().Next();
    RT().Random().Restart(7);
    UtilFunctions::Shuffle(one);
    UtilFunctions::Shuffle(empty);
    EXPECT_EQ(RT().Random().Next(), expected);
}

TEST_F(UtilFunctionsTest, ShuffleIsFisherYatesFromTheEnd)
{
    // The same draws, made by hand: k in [0, n), then n - 1 swaps with k.
    RT().Random().Restart(42);
    std::vector<int> reference{0, 1, 2, 3, 4, 5, 6, 7};
    for (int n = static_cast<int>(reference.size()); n > 1;)
    {
        const int k = RT().Random().Range(0, n);
        // The draw needs the old n, so that k may be the last slot itself, and the swap needs the
        // reduced one: with n = 8, k is 0 to 7 and the partner is index 7.
        --n;
        std::swap(reference[k], reference[n]);
    }
    RT().Random().Restart(42);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    UtilFunctions::Shuffle(list);
    EXPECT_EQ(list, reference);
    // Sorting a copy shows that no element was lost or doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(UtilFunctionsTest, ShuffleReachesEveryOrderEvenly)
{
    std::map<std::string, int> seen;
    const int trials = 6000;
    for (int i = 0; i < trials; ++i)
    {
        std::string letters = "abc";
        UtilFunctions::Shuffle(letters);
        ++seen[letters];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
    {
        // Three letters have 6 orders, so 6000 trials give about 1000 each. The margin of 150 is
        // roughly five standard deviations (one is about 29), wide enough for chance but not for a
        // biased shuffle.
        EXPECT_GT(count, 850) << order;
        EXPECT_LT(count, 1150) << order;
    }
}

TEST_F(UtilFunctionsTest, ObsoleteDeviceList)
{
    const auto& list = UtilFunctions::ObsoleteDevices();
    ASSERT_EQ(list.size(), 55u);
    // One model is listed twice, hence 54 distinct names among 55 entries.
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 54u);
    EXPECT_EQ(list.front(), "iPad1,1");
    EXPECT_EQ(list[12], "iPad3,6");
    EXPECT_EQ(list.back(), "iPhone8,4");

    auto& device = engine::sdk::LocalDeviceInfo::Instance();
    EXPECT_FALSE(UtilFunctions::IsObsolete()); // an Android model
    auto profile = device.CurrentProfile();
    profile.deviceModel = "iPhone7,2";
    device.SetProfile(profile);
    EXPECT_TRUE(UtilFunctions::IsObsolete());
    // The trailing space is enough to miss: the model must match an entry exactly.
    profile.deviceModel = "iPhone7,2 ";
    device.SetProfile(profile);
    EXPECT_FALSE(UtilFunctions::IsObsolete());
}

} // namespace
