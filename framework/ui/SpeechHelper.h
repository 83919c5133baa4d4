#pragma once

#include "engine/core/Event.h"
#include "engine/core/Task.h"

#include <string>

namespace qor::Objects::Controllers
{

// Speaks texts through the screen reader and raises qor::Qor::SpeakingComplete once the reader has
// been silent for half a second after the last of them. One silence check runs at a time, on the
// framework host; a text spoken while it runs only restarts the silence count, so several texts in a
// row give one SpeakingComplete.
class SpeechHelper final
{
public:
    SpeechHelper() = delete;

    static constexpr float SilenceSeconds = 0.5f;

    // Says the text at once, cutting off whatever the reader was saying (pending element
    // announcements included), and (re)starts the silence count. The count runs even when the reader
    // accepted nothing (reader off, blank text), so a caller waiting for SpeakingComplete never hangs.
    static void SpeakText(const std::string& text);

    // Raised with every text SpeakText is given, before the reader sees it, whether or not the reader
    // accepts it (so also with the reader off). For tests and tools that need to hear what the game
    // says without a running reader; nothing in the app listens.
    static inline engine::Event<const std::string&> TextSpoken;

    // Whether a silence check is running.
    static bool Checking() { return _speakChecker.IsRunning(); }
    static float SpeakingBufferTime() { return _speakingBufferTime; }

    // Stops the silence check, zeroes the count and drops the TextSpoken listeners (tests).
    static void ResetStatics();

private:
    static engine::Task<void> SpeakChecker();

    static inline float _speakingBufferTime = 0;
    static inline engine::TaskHandle _speakChecker;
};

} // namespace qor::Objects::Controllers
