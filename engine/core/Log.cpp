#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include <sys/uio.h>
#include <unistd.h>

namespace engine
{

namespace
{
// Writes all of the parts as one line with one call, going on after a short write or a signal; gives
// up on any other error (a log line has nowhere else to go).
template <std::size_t N> void WriteAll(int fd, std::string_view (&parts)[N])
{
    iovec vectors[N];
    std::size_t first = 0;
    for (;;)
    {
        int count = 0;
        for (std::size_t i = first; i < N; ++i)
            if (!parts[i].empty())
                vectors[count++] = {const_cast<char*>(parts[i].data()), parts[i].size()};
        if (count == 0)
            return;
        ssize_t written = ::writev(fd, vectors, count);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        // A short write: what is left goes in the next call.
        for (; first < N; ++first)
        {
            const std::size_t taken = std::min(parts[first].size(), static_cast<std::size_t>(written));
            parts[first].remove_prefix(taken);
            written -= static_cast<ssize_t>(taken);
            if (!parts[first].empty())
                break;
        }
    }
}

Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}
} // namespace

const char* Log::LevelName(Level level)
{
    switch (level)
    {
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    }
    return "?";
}

void Log::Write(Level level, std::string_view message)
{
    Write(level, {}, message);
}

void Log::Write(Level level, std::string_view prefix, std::string_view message)
{
    auto& sink = CurrentSink();
    if (sink)
    {
        if (prefix.empty())
            sink(level, message);
        else
            sink(level, std::string(prefix).append(message));
        return;
    }
    // One write of the whole line from its parts, without a buffer to join them in or a format to
    // parse. Standard error is unbuffered: the line goes straight to its descriptor, without the
    // stream's lock and buffer bookkeeping.
    std::string_view parts[] = {"[", LevelName(level), "] ", prefix, message, "\n"};
    WriteAll(STDERR_FILENO, parts);
}

Log::Sink Log::SetSink(Sink sink)
{
    auto previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture()
{
    _previous = Log::SetSink([this](Log::Level level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

bool LogCapture::Contains(std::string_view fragment) const
{
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

bool LogCapture::Contains(Log::Level level, std::string_view fragment) const
{
    for (const auto& line : _lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace engine
