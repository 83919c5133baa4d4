/*
 * Shows one randomly picked child message over the board after a delay and hides it again when its
 * time is up. ShowScreen builds a sequence whose first callback reveals the canvas group and
 * starts the message, and whose last calls ResetScreen. The message runs its own animation, so
 * this code only switches it on and off.
 */
#include "game/level/ThemeWordFound.h"

#include "game/level/ThemeWordMessage.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace LevelComponents
{

void ThemeWordFound::Start()
{
    CollectMessages();
}

void ThemeWordFound::CollectMessages()
{
    // Both Start and the first use come through here; the flag keeps the children from being added
    // twice.
    if (_collected)
        return;
    _collected = true;
    for (ThemeWordMessage* message : GetObject().GetComponentsInChildren<ThemeWordMessage>(true))
        _messages.emplace_back(message);
}

const std::vector<engine::Handle<ThemeWordMessage>>& ThemeWordFound::Messages()
{
    CollectMessages();
    return _messages;
}

void ThemeWordFound::ToggleScreen(float alpha, bool raycasts)
{
    if (!mainCanvasGroup)
        return;
    mainCanvasGroup->SetAlpha(alpha);
    mainCanvasGroup->SetBlocksRaycasts(raycasts);
}

void ThemeWordFound::ResetScreen()
{
    ToggleScreen(0, false);
    _seq.Kill();
    for (const auto& message : _messages)
    {
        if (message)
            message->GetObject().SetActive(false);
    }
}

engine::Sequence ThemeWordFound::ShowScreen(float delay)
{
    CollectMessages();
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    seq.Pause();
    engine::Handle<ThemeWordMessage> picked;
    if (!_messages.empty())
    {
        picked = _messages[static_cast<std::size_t>(
            engine::Runtime::Current().Random().Range(0, static_cast<int>(_messages.size())))];
        // Switched on before the delay runs out; ShowMessage follows only when the screen is
        // revealed.
        if (picked)
            picked->GetObject().SetActive(true);
    }
    seq.InsertCallback(delay, [this, picked] {
        ToggleScreen(1, true);
        if (picked)
            picked->ShowMessage();
    });
    // With a delay of 1 the screen appears at 1 s and resets at 3 s.
    seq.InsertCallback(delay + Length, [this] { ResetScreen(); });
    // The reference moves on; the earlier sequence keeps playing (see the class comment).
    _seq = seq;
    seq.Play();
    return seq;
}

} // namespace LevelComponents
