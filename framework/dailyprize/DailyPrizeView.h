#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace qor
{

class GiftBox;

// The daily prize's view: the footer's parts and the swivel panel's opening and closing.
class DailyPrizeView final : public engine::Component
{
public:
    static constexpr float MainUiOpenDuration = 0.5f;
    // DailyPrizeSwivelClosed is raised this long into the closing.
    static constexpr float MainUiClosedEventTime = 0.5f;

    // The footer's entry box (the max-entries popup lifts it above itself).
    engine::Handle<engine::ui::RectTransform> footerLeftBoxTransform;
    engine::Handle<GiftBox> giftBox;
    // The swivel's main panel.
    engine::Handle<engine::ui::CanvasGroup> mainPanelCanvasGroup;

    engine::Sequence OpenMainUi(bool partial);
    // Raises DailyPrizeSwivelClosed 0.5 s in.
    engine::Sequence CloseMainUi();
    // The footer counts its entries up to `totalEntries`.
    engine::Sequence EntriesAwardedAnimation(float totalEntries, bool activateDoubler);
    // The footer shows that the maximum is reached.
    engine::Sequence MaxEntriesFooterAnimation();
    static constexpr float EntriesAwardedDuration = 1.0f;
    static constexpr float MaxEntriesFooterDuration = 0.5f;
    // The footer skin's look, the gift box's among it.
    void Reskin();

protected:
    void Start() override;
};

} // namespace qor
