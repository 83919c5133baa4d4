#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// The engine's log. Everything the system logs goes through here so that tests can capture it and a
// front end can show it; the default sink writes to standard error.
class Log
{
public:
    enum class Level
    {
        Info,
        Warning,
        Error
    };

    using Sink = std::function<void(Level, std::string_view)>;

    static void Write(Level level, std::string_view message);
    // The line `prefix` + `message`, without joining them first.
    static void Write(Level level, std::string_view prefix, std::string_view message);
    static void Info(std::string_view message) { Write(Level::Info, message); }
    static void Warning(std::string_view message) { Write(Level::Warning, message); }
    static void Error(std::string_view message) { Write(Level::Error, message); }

    // Replaces the sink; an empty sink restores the default. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static const char* LevelName(Level level);
};

// Collects log lines while it lives (tests).
class LogCapture
{
public:
    struct Line
    {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    bool Contains(Log::Level level, std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

} // namespace engine
