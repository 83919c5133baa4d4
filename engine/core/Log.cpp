#include "engine/core/Log.h"

#include <cerrno>
#include <string>

#include <unistd.h>

namespace engine
{

namespace
{
// Writes all of `text`, going on after a short write or a signal; gives up on any other error (a
// log line has nowhere else to go).
void WriteAll(int fd, std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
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
    auto& sink = CurrentSink();
    if (sink)
    {
        sink(level, message);
        return;
    }
    // One write of the whole line, without a format to parse. Standard error is unbuffered: the line
    // goes straight to its descriptor, without the stream's lock and buffer bookkeeping.
    thread_local std::string line;
    const std::string_view name = LevelName(level);
    line.resize(name.size() + message.size() + 4);
    char* out = line.data();
    *out++ = '[';
    out += name.copy(out, name.size());
    *out++ = ']';
    *out++ = ' ';
    out += message.copy(out, message.size());
    *out = '\n';
    WriteAll(STDERR_FILENO, line);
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
