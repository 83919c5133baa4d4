#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// A round counter of found words: a pie whose coloured fill grows by one slice per word, a number in
// its middle, a footer, a glow and a trophy. A slice is 1 / the round's words when the game's
// configuration says slices follow the words, else 1 / the configured slice count; with a divisor of
// 0 (no words, or no slices) the pie stays empty and its mask does not turn.
class PieWordCounter final : public engine::Component
{
public:
    using Sounds = Controller::AudioController::PieWordCounter;

    // Rest offset of the mask from the pie's centre.
    static constexpr engine::Vector2 MaskOffset{0, 130};

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::ui::RectTransform> pieContainer;
    engine::Handle<engine::ui::RectTransform> pieImagesContainer;
    engine::Handle<engine::ui::Image> gradientOverlay;
    engine::Handle<engine::ui::Image> glow;
    engine::Handle<engine::ui::CanvasGroup> goalWordsFoundTrophy;
    engine::Handle<engine::text::Label> pieNumberLabel;
    engine::Handle<engine::text::Label> footerLabel;
    engine::Handle<engine::Transform> circleMask;
    engine::Handle<engine::Transform> maskedGradient;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    void ScalePie(float scale, float duration, engine::Ease ease);
    void ScalePieImages(float scale, float duration, engine::Ease ease);
    void SetCanvasOverride(bool overrideSorting);
    void InitiatePie(std::int32_t totalChallengeWords, bool spin);
    engine::Sequence IncrementPie(std::int32_t wordsFound);
    engine::Sequence AnimatePieFill(std::int32_t wordCount);
    engine::Sequence ShineAnimation();
    void ClearPieWalls() {}
    void PlaySoundEffect(Sounds clipName);

    std::int32_t PiePiecesCount() const { return _piePiecesCount; }
    // The share of the pie one word fills; 0 with a divisor of 0.
    float SliceShare() const;

protected:
    void Start() override;

private:
    std::int32_t _piePiecesCount = 0;
};

} // namespace GameObjects
