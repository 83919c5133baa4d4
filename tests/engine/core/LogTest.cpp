/*
 * Checks the lines the log writes by default and those a capture receives. The first test swaps
 * standard error for a pipe while it writes, and the second reads the lines back from a capture.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace engine
{
namespace
{

// Standard error goes to a pipe while it lives; Take reads what was written.
class StderrPipe
{
public:
    StderrPipe()
    {
        // The same thread writes and then reads. The pipe is therefore enlarged to 1 MiB, so that
        // the long line fits without blocking the writer, and its read end does not block, so that
        // Take ends when the pipe is empty.
        EXPECT_EQ(::pipe(_ends), 0);
        ::fcntl(_ends[0], F_SETFL, O_NONBLOCK);
        ::fcntl(_ends[1], F_SETPIPE_SZ, 1 << 20);
        _saved = ::dup(STDERR_FILENO);
        ::dup2(_ends[1], STDERR_FILENO);
    }
    ~StderrPipe()
    {
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
        ::close(_ends[0]);
        ::close(_ends[1]);
    }

    std::string Take()
    {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(_ends[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    int _ends[2] = {-1, -1};
    int _saved = -1;
};

TEST(LogTest, TheDefaultSinkWritesWholeTaggedLinesToStandardError)
{
    const std::string longMessage(100'000, 'x');
    std::string written;
    {
        StderrPipe pipe;
        Log::Info("plain");
        Log::Write(Log::Level::Warning, "[Prefix] ", "joined");
        Log::Write(Log::Level::Error, "", longMessage);
        // Taken while the pipe is still open, and compared only once standard error is back in
        // place.
        written = pipe.Take();
    }
    EXPECT_EQ(written, "[info] plain\n[warning] [Prefix] joined\n[error] " + longMessage + "\n");
}

TEST(LogTest, ASinkGetsThePrefixAndMessageAsOneLine)
{
    LogCapture capture;
    Log::Write(Log::Level::Info, "[Prefix] ", "joined");
    Log::Write(Log::Level::Warning, "alone");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "[Prefix] joined");
    EXPECT_EQ(capture.Lines()[1].level, Log::Level::Warning);
    EXPECT_EQ(capture.Lines()[1].text, "alone");
}

} // namespace
} // namespace engine
