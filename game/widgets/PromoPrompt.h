#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace PersistentData
{
struct PromoTransaction;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

class ConfettiController;
class LayeredText;
class TokenBalance;

// The popup that announces one promo award (tokens, a contest, hints or shuffles). Made from a
// template for one show; closing it (either button) destroys its object, which the framework host
// waits for before it shows the next award.
class PromoPrompt final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<ConfettiController> confetti;
    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<LayeredText> header;
    engine::Handle<LayeredText> message;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> confirmBtn;
    engine::Handle<LayeredText> confirmBtnLabel;
    // Any of the three may be absent in a template.
    engine::Handle<TokenBalance> tokenBalance;
    engine::Handle<TokenBalance> hintBalance;
    engine::Handle<TokenBalance> shuffleBalance;

    // Fills the popup from the award (the hint and shuffle counters show what was awarded) and shows it.
    void Init(const PersistentData::PromoTransaction& transaction);
    void ResetScreen();
    void ShowScreen();
    // Fades out, shrinks the frame, then destroys the popup's object; later calls do nothing.
    void HideScreen();

private:
    bool _hiding = false;
};

} // namespace GameObjects
