#pragma once

#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class AspectRatioFitter;
class RawImage;
} // namespace engine::ui
namespace GameObjects
{
class ConfettiController;
}

namespace AnimationSequences
{

// The top-prize award screen, put at the front of the queue after a paid entry claim: the title and
// the downloaded banner drop in, the message bounces in and two badges stamp down with screen
// shakes. It ends by itself 4.75 s after it starts.
class ZentoriaEntries final : public BaseAnimationSequence
{
public:
    using Sounds = Controller::AudioController::ZentoriaSounds;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<GameObjects::ConfettiController> confetti;
    engine::Handle<engine::ui::RectTransform> sweepsBanner;
    engine::Handle<engine::ui::RawImage> sweepsBannerImage;
    engine::Handle<engine::ui::AspectRatioFitter> sweepsBannerAspect;
    engine::Handle<engine::ui::RectTransform> titleBanner;
    engine::Handle<engine::ui::RectTransform> messageRect;
    engine::Handle<engine::text::Label> message;
    engine::Handle<engine::ui::CanvasGroup> entry1CanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> entry2CanvasGroup;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    static constexpr const char* MessageCopy = "2x Zentoria Entries\nComplete!";
    // When the badge timeline is unpaused, and when it ends the screen.
    static constexpr float BadgesStart = 0.75f;
    static constexpr float BadgesEnd = 4.0f;

    // Run from the offer's InitData: hides and resets the screen, starts the banner download.
    void InitData() override;
    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    void PlaySoundEffect(Sounds sound);
    // The screen's own layout under its object (the game scenes build it so).
    void BuildLayout();

    // Downloads `url` (no file-name prefix) into `image`, giving `aspect` the picture's width /
    // height. Nothing changes when no picture arrives.
    static void DownloadInto(engine::Component& owner, const std::string& url,
                             engine::Handle<engine::ui::RawImage> image,
                             engine::Handle<engine::ui::AspectRatioFitter> aspect);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RecordPositions();
    void Reset();

    engine::Vector3 _sweepsBannerPosition;
    engine::Vector3 _titleBannerPosition;
    bool _positionsRecorded = false;
    engine::Sequence _badgeTimeline;
    engine::Sequence _titleTimeline;
};

} // namespace AnimationSequences
