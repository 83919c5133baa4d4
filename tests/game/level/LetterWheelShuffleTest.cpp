/*
 * Checks a wheel shuffle by the order of the letters, their positions once the move has ended, the
 * random draws it uses and the touches it ignores meanwhile. The tests build their wheel through
 * WheelFixture and compare its state before and after ShuffleFeature. Where the outcome depends on
 * chance, the shared generator is first restarted with a fixed seed, so results repeat.
 */
#include "WheelFixture.h"

using namespace leveltest;
using Strings = std::vector<std::string>;

namespace
{

class LetterWheelShuffle : public WheelFixture
{
protected:
    Strings Order() const
    {
        Strings out;
        for (auto* l : wheel->Letters())
            out.push_back(l->GetValue());
        return out;
    }
};

} // namespace

TEST_F(LetterWheelShuffle, ChangesTheOrderAndMovesEachLetterIntoItsNewSlot)
{
    InitWheel({"W", "O", "R", "D", "S"});
    std::vector<Vector3> slots;
    for (auto* l : wheel->Letters())
        slots.push_back(l->GetPosition());
    // The slots were measured before the first run, so any drift left by one shuffle would show in
    // a later one.
    for (std::uint64_t run = 1; run <= 10; ++run)
    {
        engine::Runtime::Current().Random().Restart(run);
        const Strings before = Order();
        wheel->ShuffleFeature();
        EXPECT_NE(Order(), before) << "run " << run;
        RunFor(0.6);
        auto letters = wheel->Letters();
        for (std::size_t i = 0; i < letters.size(); ++i)
        {
            EXPECT_NEAR(letters[i]->GetPosition().x, slots[i].x, 1e-3) << "run " << run << " slot " << i;
            EXPECT_NEAR(letters[i]->GetPosition().y, slots[i].y, 1e-3) << "run " << run << " slot " << i;
        }
    }
}

TEST_F(LetterWheelShuffle, AnAllEqualSetIsShuffledSixTimesAndKept)
{
    InitWheel(Strings(4, "O"));
    auto before = wheel->Letters();
    engine::Runtime::Current().Random().Restart(3);
    std::vector<int> probe(4);
    for (int i = 0; i < 6; ++i)
        Utils::UtilFunctions::Shuffle(probe);
    // The generator serves as a shuffle counter: four elements shuffled six times from seed 3 lead
    // to this draw, and one ShuffleFeature from the same seed must lead to it too.
    const std::uint64_t afterSix = engine::Runtime::Current().Random().Next();

    engine::Runtime::Current().Random().Restart(3);
    wheel->ShuffleFeature();
    EXPECT_EQ(engine::Runtime::Current().Random().Next(), afterSix);
    EXPECT_EQ(Order(), Strings(4, "O"));
    EXPECT_EQ(wheel->Letters().size(), before.size());
}

TEST_F(LetterWheelShuffle, IgnoresInputForHalfASecond)
{
    InitWheel({"C", "A", "T", "S", "E"});
    Drag({0, 1});
    wheel->ShuffleFeature();
    EXPECT_TRUE(wheel->ActiveLetters().empty()); // cleared first
    EXPECT_TRUE(wheel->BoardShuffling());
    Up(ScreenOf(1));
    EXPECT_TRUE(owner->submitted.empty());

    Down(ScreenOf(0)); // the very next frame
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    Up(ScreenOf(0));
    RunFor(0.4); // about 0.45 s
    Down(ScreenOf(0));
    EXPECT_TRUE(wheel->ActiveLetters().empty());
    Up(ScreenOf(0));
    // Two more frames and this 0.1 s bring the time since the shuffle to about 0.58 s, past the
    // half second.
    RunFor(0.1);
    EXPECT_FALSE(wheel->BoardShuffling());
    Drag({0, 1, 2});
    Up(ScreenOf(2));
    ASSERT_EQ(owner->submitted.size(), 1u);
    EXPECT_EQ(owner->submitted[0].size(), 3u);
}
