/*
 * Shows a closing screen with confetti and one button that ends it. BuildLayout creates the
 * widgets and fills the two handles, Start hides the screen, and Init reveals it, sprays the
 * confetti and binds the button. A tap runs PreEndSequence, which here also performs the end, so a
 * caller must not follow it with its own EndSequence.
 */
#include "game/sequences/RegComplete.h"

#include "game/level/SceneParts.h"
#include "game/widgets/ConfettiController.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <string>

namespace AnimationSequences
{

void RegComplete::Start()
{
    BaseAnimationSequence::Start();
    ToggleScreen(0, false);
}

void RegComplete::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    if (auto* c = confetti.Get())
        c->Spray(false);
    // Bound again on every showing, because PreEndSequence strips the button's listeners.
    BindButton(playNowBtn.Get(), [this] { PreEndSequence(); });
}

void RegComplete::PreEndSequence()
{
    // One end per showing: a second tap in the same frame must not play the next screen twice.
    if (auto* button = playNowBtn.Get())
        button->onClick.RemoveAllListeners();
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

void RegComplete::BuildLayout()
{
    using namespace Controller::SceneParts;
    engine::Object* screen = &GetObject();
    Text("Header", Placed("Header Holder", screen, {900, 200}, {0, 500}))->SetText("REGISTRATION COMPLETE!");
    Text("Message", Placed("Message Holder", screen, {900, 300}, {0, 150}))
        ->SetText("Keep playing to earn tokens and entries into real prizes!");
    engine::Object* confettiObject = Placed("Confetti", screen, {10, 10}, {0, 300});
    // The eight pieces zigzag across 700 units: piece 0 sits at (-350, 160), piece 1 at (-250,
    // -160) and piece 7 at (350, -160).
    for (int i = 0; i < 8; ++i)
        Picture(Placed("Piece " + std::to_string(i), confettiObject, {24, 24},
                       {static_cast<float>(-350 + i * 100), static_cast<float>(i % 2 == 0 ? 160 : -160)}));
    confetti = confettiObject->AddComponent<GameObjects::ConfettiController>();
    playNowBtn = ButtonObject("Play Now Button", screen, {400, 140}, {0, -600});
    Text("Label", &playNowBtn->GetObject())->SetText("PLAY NOW");
}

} // namespace AnimationSequences
