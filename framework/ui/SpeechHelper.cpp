#include "framework/ui/SpeechHelper.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"

namespace qor::Objects::Controllers
{

void SpeechHelper::SpeakText(const std::string& text)
{
    TextSpoken.Invoke(text);
    engine::access::ScreenReader::Instance().Speak(text, true);
    _speakingBufferTime = 0;
    if (!_speakChecker.IsRunning())
        _speakChecker = Controller::GetInstance()->StartTask(SpeakChecker());
}

void SpeechHelper::ResetStatics()
{
    _speakChecker.Stop();
    _speakChecker = {};
    _speakingBufferTime = 0;
    TextSpoken = nullptr;
}
VOR_REGISTER_STATICS("qor::Objects::Controllers::SpeechHelper", engine::StaticState::Layer::Framework,
                     &SpeechHelper::ResetStatics)

engine::Task<void> SpeechHelper::SpeakChecker()
{
    auto& reader = engine::access::ScreenReader::Instance();
    while (true)
    {
        if (!reader.IsSpeaking() && _speakingBufferTime >= SilenceSeconds)
        {
            // Clear the handle before raising: a handler that speaks again must start a new check
            // rather than find this finishing one still "running".
            _speakChecker = {};
            Qor::SpeakingComplete.Invoke();
            co_return;
        }
        if (reader.IsSpeaking())
            _speakingBufferTime = 0;
        else
            // Unscaled: the reader speaks on unscaled time, and a paused game (time scale 0) must
            // still hear the end of speech.
            _speakingBufferTime += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
}

} // namespace qor::Objects::Controllers
