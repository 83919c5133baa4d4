/*
 * Checks the screen reader's speech queue: how long texts last, the order in which they end, and
 * what interrupts or outlives them. Speak starts or queues a text, the runtime's clock moves it
 * along, and speechEnded tells whether it finished or was interrupted. The fixture collects those
 * endings in `ended`, while SpokenLog holds the texts that began, so the two lists can differ.
 * Nothing advances until a test runs frames.
 */
#include "engine/access/ScreenReader.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Runtime;
using engine::access::ScreenReader;

namespace
{

class ScreenReaderSpeechTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Reset();
        reader.SetEnabled(true);
        // Reset empties speechEnded and disables the reader, so both steps have to follow it.
        reader.speechEnded += [this](const std::string& text, ScreenReader::SpeechEnd end) {
            ended.push_back(text + (end == ScreenReader::SpeechEnd::Finished ? " finished" : " interrupted"));
        };
    }
    // Steps the clock in 0.05 s frames for `seconds`.
    void Run(float seconds) { Runtime::Current().RunFor(seconds, 0.05f); }

    ScreenReader& reader = ScreenReader::Instance();
    std::vector<std::string> ended;
};

TEST_F(ScreenReaderSpeechTest, QueuedTextsFollowEachOtherAndEachFinishesOnce)
{
    ASSERT_TRUE(reader.Speak("first", false));
    ASSERT_TRUE(reader.Speak("second words", false));
    EXPECT_EQ(reader.CurrentUtterance(), "first");
    // The text being spoken is not counted as queued.
    EXPECT_EQ(reader.QueuedUtterances(), 1);

    const float first = reader.SpeechDuration("first");
    const float second = reader.SpeechDuration("second words");
    // A run is rounded up to whole frames and can overshoot by nearly 0.05 s. Stopping 0.06 s
    // short therefore leaves "first" unfinished, and the 0.1 s that follow carry it past its end.
    Run(first - 0.06f);
    EXPECT_TRUE(ended.empty());
    Run(0.1f);
    ASSERT_EQ(ended, (std::vector<std::string>{"first finished"}));
    EXPECT_EQ(reader.CurrentUtterance(), "second words");
    Run(second);
    EXPECT_EQ(ended, (std::vector<std::string>{"first finished", "second words finished"}));
    EXPECT_FALSE(reader.IsSpeaking());
    EXPECT_EQ(reader.SpokenLog(), (std::vector<std::string>{"first", "second words"}));
}

TEST_F(ScreenReaderSpeechTest, InterruptingTextCutsCurrentAndQueued)
{
    reader.Speak("one", false);
    reader.Speak("two", false);
    Run(0.1f);
    ASSERT_TRUE(reader.Speak("three", true));
    // A text that was waiting gets its own ending too, so whoever queued it hears about it even
    // though it never began.
    EXPECT_EQ(ended, (std::vector<std::string>{"one interrupted", "two interrupted"}));
    EXPECT_EQ(reader.CurrentUtterance(), "three");
    // "two" never began, so it is not in the log.
    EXPECT_EQ(reader.SpokenLog(), (std::vector<std::string>{"one", "three"}));
    Run(reader.SpeechDuration("three") + 0.05f);
    EXPECT_EQ(ended.back(), "three finished");
}

TEST_F(ScreenReaderSpeechTest, OneLongFrameFinishesSeveralTextsInOrder)
{
    reader.Speak("a", false);
    reader.Speak("b", false);
    reader.Speak("c", false);
    // This is a single frame of ten seconds. Time left over from one text passes on to the next,
    // or just "a" would end here.
    Runtime::Current().Step(10.0f);
    EXPECT_EQ(ended, (std::vector<std::string>{"a finished", "b finished", "c finished"}));
    EXPECT_FALSE(reader.IsSpeaking());
}

TEST_F(ScreenReaderSpeechTest, RateScalesDurationAndTimeScaleDoesNot)
{
    const float normal = reader.SpeechDuration("hello there");
    reader.SetSpeechRate(2);
    EXPECT_FLOAT_EQ(reader.SpeechDuration("hello there"), normal / 2);
    // Rates are clamped, and 4 is the upper limit.
    reader.SetSpeechRate(100);
    EXPECT_FLOAT_EQ(reader.SpeechRate(), 4);

    // `normal` was measured at rate 1. At rate 4 the text would end long before the run does, and
    // the check would show less.
    reader.SetSpeechRate(1);
    // The scaled clock stands still from here, so the text can end only if speech runs on unscaled
    // time.
    engine::Time::SetTimeScale(0);
    reader.Speak("hello there");
    Run(normal + 0.05f);
    EXPECT_FALSE(reader.IsSpeaking());
    engine::Time::SetTimeScale(1);
}

TEST_F(ScreenReaderSpeechTest, NothingIsSpokenWhenDisabledOrBlank)
{
    EXPECT_FALSE(reader.Speak("   "));
    EXPECT_FALSE(reader.Speak(""));
    reader.Speak("talking");
    // Switching the reader off cuts the current text at once, without waiting for a frame.
    reader.SetEnabled(false);
    EXPECT_EQ(ended, (std::vector<std::string>{"talking interrupted"}));
    EXPECT_FALSE(reader.Speak("ignored"));
    EXPECT_FALSE(reader.IsSpeaking());
}

TEST_F(ScreenReaderSpeechTest, HandlerMaySpeakAgainFromCompletion)
{
    int chained = 0;
    reader.speechEnded += [&](const std::string& text, ScreenReader::SpeechEnd)
    {
        // The counter lets the handler chain a single time. Passing false queues "pong", which has
        // to work while the ending of "ping" is still being reported.
        if (text == "ping" && chained++ == 0)
            reader.Speak("pong", false);
    };
    reader.Speak("ping");
    Run(3);
    EXPECT_EQ(reader.SpokenLog(), (std::vector<std::string>{"ping", "pong"}));
    EXPECT_EQ(ended.back(), "pong finished");
}

TEST_F(ScreenReaderSpeechTest, ResetReturnsToDefaults)
{
    reader.SetSpeechRate(2);
    reader.Pause();
    reader.BlockInput(true);
    // Direct speech is accepted while paused and blocked, so there is a live text for Reset to
    // discard.
    reader.Speak("left over");
    Runtime::Reset();
    EXPECT_FALSE(reader.IsEnabled());
    EXPECT_FALSE(reader.IsPaused());
    EXPECT_FALSE(reader.IsInputBlocked());
    EXPECT_FALSE(reader.IsSpeaking());
    EXPECT_FLOAT_EQ(reader.SpeechRate(), 1);
    EXPECT_TRUE(reader.SpokenLog().empty());
    // Handlers go as well, including the one added in SetUp, so code that listens must subscribe
    // again after a reset.
    EXPECT_TRUE(reader.speechEnded.Empty());
}

TEST_F(ScreenReaderSpeechTest, SpeechGoesOnWhilePaused)
{
    // Pausing stops gestures and focus announcements, but a text that code asks for directly is
    // still spoken and still ends on time.
    reader.Pause();
    EXPECT_TRUE(reader.Speak("still heard"));
    Run(reader.SpeechDuration("still heard") + 0.05f);
    EXPECT_EQ(ended, (std::vector<std::string>{"still heard finished"}));
}

} // namespace
