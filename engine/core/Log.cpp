#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine
{

namespace
{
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
    // One write of the whole line, without a format to parse.
    thread_local std::string line;
    line.assign("[").append(LevelName(level)).append("] ").append(message).push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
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
