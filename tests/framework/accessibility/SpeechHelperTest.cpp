/*
 * Checks that a run of spoken texts ends in one completion event, half a second after the reader
 * falls silent. The fixture records the time of each completion and of the last speech that
 * finished by itself, so a test can measure the gap between them. Time moves only when a test runs
 * frames, which makes the counts exact. Other cases cover a disabled reader, a paused game, a
 * handler that speaks again and a runtime reset.
 */
#include "tests/framework/accessibility/AccessibilityFixture.h"

#include "framework/core/Qor.h"

#include "engine/core/Runtime.h"

#include <optional>
#include <string>
#include <vector>

using qor::Qor;
using qor::Objects::Controllers::SpeechHelper;

namespace
{

// 1/8 s frames add up exactly, so "0.5 s of silence" is exactly four frames.
constexpr float Dt = 0.125f;

class SpeechHelperTest : public AccessibilityFixture
{
protected:
    void SetUp() override
    {
        AccessibilityFixture::SetUp();
        Reader().SetEnabled(true);
        Qor::SpeakingComplete += [this] { completions.push_back(engine::Time::TimeSinceStart()); };
        Reader().speechEnded += [this](const std::string&, engine::access::ScreenReader::SpeechEnd end)
        {
            // A text that is cut off by the next one also ends, but not as Finished. Without this
            // test the gap would be measured from an interrupted text.
            if (end == engine::access::ScreenReader::SpeechEnd::Finished)
                lastSpeechEnd = engine::Time::TimeSinceStart();
        };
    }

    std::vector<float> completions;
    std::optional<float> lastSpeechEnd;
};

TEST_F(SpeechHelperTest, OneCompletionHalfASecondAfterTheLastOfSeveralTexts)
{
    SpeechHelper::SpeakText("Word Found cat");
    Frames(2, Dt);
    // A second text cuts off the first and restarts the count; a third while it still speaks.
    SpeechHelper::SpeakText("Letter Found a");
    EXPECT_EQ(Reader().CurrentUtterance(), "Letter Found a");
    Frames(1, Dt);
    SpeechHelper::SpeakText("Great Job. You found all the words");
    EXPECT_TRUE(SpeechHelper::Checking());

    // The limit is 200 frames of 1/8 s, or 25 s of game time, so a completion that never comes
    // fails the test instead of hanging it.
    ASSERT_TRUE(engine::Runtime::Current().RunUntil([&] { return !completions.empty(); }, 200, Dt));
    ASSERT_TRUE(lastSpeechEnd.has_value());
    const float silence = completions[0] - *lastSpeechEnd;
    EXPECT_GE(silence, 0.5f);
    // The check runs once a frame, so the event may come up to one frame late: between 0.5 and
    // 0.625 s.
    EXPECT_LE(silence, 0.5f + Dt);

    // Another 5 s of frames would bring out a second completion left over from the interrupted
    // texts.
    Frames(40, Dt);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_FALSE(SpeechHelper::Checking());
    EXPECT_EQ(Reader().SpokenLog(), (std::vector<std::string>{"Word Found cat", "Letter Found a",
                                                              "Great Job. You found all the words"}));
}

TEST_F(SpeechHelperTest, SpeakingFromTheCompletionHandlerStartsAFreshCheck)
{
    bool spokeAgain = false;
    Qor::SpeakingComplete += [&]
    {
        // The handler runs for its own text too. Without the flag each completion would speak
        // again and the count would never settle at two.
        if (!spokeAgain)
        {
            spokeAgain = true;
            SpeechHelper::SpeakText("again");
        }
    };
    SpeechHelper::SpeakText("first");
    Frames(60, Dt);
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_FALSE(SpeechHelper::Checking());
}

TEST_F(SpeechHelperTest, CompletesEvenWhenTheReaderIsOffAndWhileTheGameIsPaused)
{
    Reader().SetEnabled(false);
    engine::Runtime::Current().SetTimeScale(0); // the count runs on unscaled time
    SpeechHelper::SpeakText("Loading");
    // Three frames are 0.375 s, still short of the half second. The next three bring it to 0.75 s,
    // past the mark.
    Frames(3, Dt);
    EXPECT_TRUE(completions.empty());
    Frames(3, Dt);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(Reader().SpokenLog().empty());
}

TEST_F(SpeechHelperTest, TheHubSpeaksThroughTheHelperAndObserversHearEveryText)
{
    std::vector<std::string> heard;
    // Assigned rather than added, and it refers to a local vector. The reset further down drops it
    // before that vector goes out of scope.
    SpeechHelper::TextSpoken = [&](const std::string& text) { heard.push_back(text); };
    Qor::SpeakText("3 out of 10 words found");
    EXPECT_EQ(Reader().SpokenLog(), (std::vector<std::string>{"3 out of 10 words found"}));
    Frames(60, Dt);
    EXPECT_EQ(completions.size(), 1u);

    // The observer hears texts the reader turns down too (blank, reader off).
    Qor::SpeakText(" ");
    Reader().SetEnabled(false);
    Qor::SpeakText("Loading");
    EXPECT_EQ(heard, (std::vector<std::string>{"3 out of 10 words found", " ", "Loading"}));
    EXPECT_EQ(Reader().SpokenLog().size(), 1u);

    SpeechHelper::ResetStatics();
    Qor::SpeakText("after reset");
    // Still three: the reset removed the observer, so the last text is not heard.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SpeechHelperTest, AResetRuntimeLeavesNoCheckBehind)
{
    SpeechHelper::SpeakText("x");
    EXPECT_TRUE(SpeechHelper::Checking());
    // The check is dropped along with its task, so the helper must not go on reporting a check
    // that no frame would ever finish.
    engine::Runtime::Reset(); // the host and its tasks go
    EXPECT_FALSE(SpeechHelper::Checking());
    Reader().SetEnabled(true);
    SpeechHelper::SpeakText("y"); // a new host, a new check
    EXPECT_TRUE(SpeechHelper::Checking());
}

} // namespace
