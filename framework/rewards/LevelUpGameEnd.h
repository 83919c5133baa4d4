#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace qor::Responses
{
struct LevelUpGameEndResponse;
}

namespace qor::Objects
{

// The level-up wheel's result popup: the server's award message, the amount won and a continue
// button that hands back to the wheel (the hub's LevelUpContinueClickedEvent).
class LevelUpGameEnd final : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.25f;

    engine::Handle<engine::ui::CanvasGroup> canvas;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    engine::Handle<engine::ui::Button> continueBtn;
    engine::Handle<engine::text::Label> winningLabel;
    engine::Handle<engine::text::Label> prizeAmountLabel;
    engine::Handle<engine::text::Label> reminderLabel;

    void Show();
    void Hide();
    // The award texts; the exchange's balance shows the new balance when the exchange is running.
    void SetCopy(const Responses::LevelUpGameEndResponse& response);
    void Continue();

protected:
    void Start() override;
};

} // namespace qor::Objects
