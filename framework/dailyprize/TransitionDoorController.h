#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine
{
class Object;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

// A door that closes over yesterday's prize card and opens on today's, with fireworks, at most
// once per local day. The day it last played is kept in the stored daily prize cache (cacheDate
// with tomorrowsPrizeShown), which a new drawing's countdown replaces: a new drawing may therefore
// play the door again on the same day.
class TransitionDoorController final : public engine::Component
{
public:
    // Times of the door's steps, in seconds from ShowTransition.
    static constexpr float FrameInTime = 0.5f;
    static constexpr float DoorCloseTime = 1.5f;
    static constexpr float SwitchTime = 2.0f;
    static constexpr float TurnTime = 2.2f;
    static constexpr float DoorOpenTime = 2.7f;
    static constexpr float FrameOutTime = 3.2f;
    static constexpr float FrameFadeOutTime = 3.5f;
    static constexpr float FireworksOffTime = 5.0f;
    // The frame's size when it is out of the way (it zooms in from and out to this scale).
    static constexpr float FrameOutScale = 6.0f;

    // The whole door screen.
    engine::Handle<engine::ui::CanvasGroup> mainCanvas;
    engine::Handle<engine::ui::RectTransform> frameRect;
    engine::Handle<engine::Object> doorFrame;
    engine::Handle<engine::ui::CanvasGroup> doorFrameCanvasGroup;
    // Holds both halves; turns a quarter while the door is shut.
    engine::Handle<engine::ui::RectTransform> doorContainer;
    // The halves slide up and down out of the frame (each by its own height) to open.
    engine::Handle<engine::ui::RectTransform> doorTop;
    engine::Handle<engine::ui::RectTransform> doorBottom;
    // Yesterday's and today's prize cards.
    engine::Handle<engine::ui::RectTransform> previousContainerRect;
    engine::Handle<engine::ui::RectTransform> currentContainerRect;
    engine::Handle<engine::Object> fireWorks;

    // Plays the door unless it has played today (and the cache was not replaced since): marks today
    // in the stored cache, sets the door open around yesterday's card and shows the screen, then
    // runs the steps. The screen stays shown afterwards, until HideScreen. A door still playing is
    // started over.
    void ShowTransition();
    void ShowScreen();
    void HideScreen();
    // Yesterday's card off, today's on.
    void SwitchProducts();
    void ToggleFireworks(bool on);
    void ToggleFrame(bool on);

    // Today's local date as the door marks it ("yyyy-MM-dd").
    static std::string Today();

protected:
    void Start() override;

private:
    engine::Sequence _sequence;
};

} // namespace qor::Objects::Controllers::DailyPrize
