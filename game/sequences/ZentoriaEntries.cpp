/*
 * Plays the award screen on two timelines. InitData puts the pieces at their starting places and
 * starts the banner download; Init then runs the title timeline, which brings in title, message
 * and banner and at 0.75 s unpauses the badge timeline, whose last callback ends the screen. Reset
 * sets where the tweens begin and Init where they arrive, so InitData has to run before a showing
 * or there is nothing left to animate. DownloadInto uses no state of the screen and takes the
 * owner of its task as a parameter.
 */
#include "game/sequences/ZentoriaEntries.h"

#include "game/data/Communication.h"
#include "game/data/GameEndInfo.h"
#include "game/level/SceneParts.h"
#include "game/widgets/ConfettiController.h"

#include "framework/core/Qor.h"

#include "engine/core/Enum.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

void ZentoriaEntries::DownloadInto(engine::Component& owner, const std::string& url,
                                   engine::Handle<engine::ui::RawImage> image,
                                   engine::Handle<engine::ui::AspectRatioFitter> aspect)
{
    // The callback holds handles and looks them up when the picture arrives, so either target may
    // be gone by then without affecting the other.
    Utils::Communication::TextureCallback onTexture =
        [image, aspect](std::shared_ptr<engine::Texture> texture)
    {
        // A picture without pixels has no aspect: keep what was shown.
        if (!texture || texture->Empty())
            return;
        if (auto* raw = image.Get())
            raw->SetTexture(engine::ui::ToUiTexture(texture));
        // Both sides are cast before dividing: 900 x 500 gives 1.8, where whole numbers would give
        // 1.
        if (auto* fitter = aspect.Get())
            fitter->SetAspectRatio(static_cast<float>(texture->Width()) /
                                   static_cast<float>(texture->Height()));
    };
    owner.StartTask(Utils::Communication::DownloadTexture(url, std::move(onTexture), std::string()));
}

// Keeps the layout places as the targets of the drop. Start and Reset both call it and the first
// call wins: once Reset has lifted the rects, recording again would take the lifted place for the
// target and the pieces would stand higher after each showing.
void ZentoriaEntries::RecordPositions()
{
    if (_positionsRecorded)
        return;
    if (auto* banner = sweepsBanner.Get())
        _sweepsBannerPosition = banner->LocalPosition();
    if (auto* title = titleBanner.Get())
        _titleBannerPosition = title->LocalPosition();
    _positionsRecorded = true;
}

void ZentoriaEntries::Start()
{
    BaseAnimationSequence::Start();
    ToggleScreen(0, false);
    RecordPositions();
}

// The timelines drive transforms of this screen, so they are stopped together with it.
void ZentoriaEntries::OnDestroy()
{
    _badgeTimeline.Kill();
    _titleTimeline.Kill();
}

void ZentoriaEntries::PlaySoundEffect(Sounds sound)
{
    Controller::AudioController::PlayNamedEffect(audioClips, sound);
}

// Hides the screen before Reset moves its pieces, so the jump to the starting places is not seen.
void ZentoriaEntries::InitData()
{
    ToggleScreen(0, false);
    Reset();
    DownloadInto(*this, GameEndInfo::zentoriaRewardImagePath, sweepsBannerImage, sweepsBannerAspect);
}

void ZentoriaEntries::Reset()
{
    // Before the screen object has started the rects still stand at their layout places.
    RecordPositions();
    _badgeTimeline.Kill();
    _titleTimeline.Kill();
    // Whole pixels: the drop distances are the screen height divided without remainder.
    const int height = engine::ui::Screen::Height();
    if (auto* banner = sweepsBanner.Get())
        banner->SetLocalPosition(
            {_sweepsBannerPosition.x, _sweepsBannerPosition.y + static_cast<float>(height / 4), 0});
    if (auto* title = titleBanner.Get())
        title->SetLocalPosition(
            {_titleBannerPosition.x, _titleBannerPosition.y + static_cast<float>(height / 3), 0});
    // From zero the message can grow to full size in the title timeline.
    if (auto* rect = messageRect.Get())
        rect->SetLocalScale(engine::Vector3::Zero());
    if (auto* label = message.Get())
        label->SetText(MessageCopy);
    for (const auto& badge : {entry1CanvasGroup, entry2CanvasGroup})
        if (auto* group = badge.Get())
        {
            // Invisible and at double size, so that shrinking to 1 in Init looks like a stamp
            // coming down.
            group->SetAlpha(0);
            group->GetTransform().SetLocalScale({2, 2, 2});
        }
}

void ZentoriaEntries::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    PlaySoundEffect(Sounds::BadgesIntro);
    PlaySoundEffect(Sounds::BadgeBackground);
    if (auto* c = confetti.Get())
    {
        c->SetAttributes(0.2f, 0.75f, 0.85f, engine::Ease::Linear);
        c->Spray(false);
    }

    // What a former showing left running must not play into this one.
    _badgeTimeline.Kill();
    _titleTimeline.Kill();
    // The timeline callbacks capture this handle instead of a bare pointer and test it before they
    // touch the screen.
    engine::Handle<ZentoriaEntries> self(this);

    _badgeTimeline = engine::Tweens::CreateSequence();
    // Held until the title timeline reaches BadgesStart; times on this timeline count from that
    // moment.
    _badgeTimeline.Pause();
    if (auto* group = entry1CanvasGroup.Get())
    {
        // Appended to an empty timeline, this starts at 0, together with the fade inserted below.
        // The first badge takes 0 to 0.5 s and the second 0.5 to 1.25 s; the second has a fixed
        // time, so it keeps its place even if the first badge is not set.
        _badgeTimeline.Append(
            engine::Tweens::Scale(group->GetTransform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
        _badgeTimeline.Insert(0,
                              engine::ui::UiTweens::Fade(*group, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    }
    if (auto* group = entry2CanvasGroup.Get())
    {
        _badgeTimeline.Insert(
            0.5f, engine::Tweens::Scale(group->GetTransform(), 1.0f, 0.75f).SetEase(engine::Ease::OutBounce));
        _badgeTimeline.Insert(0.5f,
                              engine::ui::UiTweens::Fade(*group, 1.0f, 0.1f).SetEase(engine::Ease::Linear));
    }
    // The sounds and the spoken message start with their badge's fade.
    _badgeTimeline.InsertCallback(0,
                                  [self]
                                  {
                                      if (!self)
                                          return;
                                      // Reads the label itself, so what is spoken matches what is
                                      // shown.
                                      if (auto* label = self->message.Get())
                                          qor::Qor::SpeakText(label->Text());
                                      self->PlaySoundEffect(Sounds::BadgeHit);
                                  });
    _badgeTimeline.InsertCallback(0.5f,
                                  [self]
                                  {
                                      if (self)
                                          self->PlaySoundEffect(Sounds::BadgeEndHit);
                                  });
    // Each shake comes 0.25 s after its badge has begun to shrink, while the stamp is still
    // moving.
    for (float at : {0.25f, 0.75f})
        _badgeTimeline.InsertCallback(at,
                                      [self]
                                      {
                                          if (self)
                                              self->ShakeScreen();
                                      });
    // The last tween is over at 1.25 s, so the finished picture stands for 2.75 s more. The screen
    // waits for no input: this callback is what closes it, which makes playing the badge timeline
    // necessary for the queue to go on.
    _badgeTimeline.InsertCallback(BadgesEnd,
                                  [self]
                                  {
                                      if (self)
                                          self->PreEndSequence();
                                  });

    // Not paused, so it runs at once. The title moves from 0 to 0.75 s, the message grows from
    // 0.25 to 1.25 s and the banner drops from 0.5 to 1.25 s, each overlapping the one before.
    _titleTimeline = engine::Tweens::CreateSequence();
    if (auto* title = titleBanner.Get())
        _titleTimeline.Insert(
            0, engine::Tweens::LocalMove(*title, _titleBannerPosition, 0.75f).SetEase(engine::Ease::OutBack));
    if (auto* rect = messageRect.Get())
        _titleTimeline.Insert(0.25f,
                              engine::Tweens::Scale(*rect, 1.0f, 1.0f).SetEase(engine::Ease::OutBounce));
    if (auto* banner = sweepsBanner.Get())
        _titleTimeline.Insert(
            0.5f,
            engine::Tweens::LocalMove(*banner, _sweepsBannerPosition, 0.75f).SetEase(engine::Ease::OutBack));
    // The title has just landed here, while message and banner still move for another 0.5 s under
    // the first badge.
    _titleTimeline.InsertCallback(BadgesStart,
                                  [self]
                                  {
                                      if (self)
                                          self->_badgeTimeline.Play();
                                  });
}

// Runs both closing steps in one go, as there is no answer or animation to wait for between them.
void ZentoriaEntries::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

void ZentoriaEntries::BuildLayout()
{
    using namespace Controller::SceneParts;
    engine::Object* screen = &GetObject();
    engine::Object* title = Placed("Title Banner", screen, {960, 220}, {0, 720});
    titleBanner = &Rect(title);
    Picture(Stretched("Title Background", title));
    Text("Title", title)->SetText("CONGRATULATIONS!");

    engine::Object* banner = Placed("Sweeps Banner", screen, {900, 500}, {0, 320});
    sweepsBanner = &Rect(banner);
    // The picture is a child of the banner, so the fitter sizes the child while the drop moves the
    // parent. Fitted into 900 x 500, a picture of aspect 2 becomes 900 x 450.
    engine::Object* bannerImage = Stretched("Sweeps Banner Image", banner);
    sweepsBannerImage = bannerImage->AddComponent<engine::ui::RawImage>();
    sweepsBannerImage->SetRaycastTarget(false);
    sweepsBannerAspect = bannerImage->AddComponent<engine::ui::AspectRatioFitter>();
    sweepsBannerAspect->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);

    engine::Object* messageObject = Placed("Message", screen, {900, 260}, {0, -80});
    messageRect = &Rect(messageObject);
    // Left without text here; Reset fills it in before a showing.
    message = Text("Message Label", messageObject);

    for (int i = 0; i < 2; ++i)
    {
        // Centres at -180 and 180 with a width of 300 leave a gap of 60 between the badges. The
        // canvas group sits on the badge object, so picture and label fade as one.
        engine::Object* badge =
            Placed(i == 0 ? "Entry 1" : "Entry 2", screen, {300, 300}, {i == 0 ? -180.0f : 180.0f, -480});
        Picture(Stretched("Badge", badge));
        Text("Label", badge)->SetText("1 ENTRY");
        (i == 0 ? entry1CanvasGroup : entry2CanvasGroup) = badge->AddComponent<engine::ui::CanvasGroup>();
    }

    engine::Object* confettiObject = Placed("Confetti", screen, {10, 10}, {0, 300});
    // Ten pieces run from x = -450 to 450 in steps of 100, alternately 200 above and 200 below the
    // centre.
    for (int i = 0; i < 10; ++i)
        Picture(Placed("Piece " + std::to_string(i), confettiObject, {24, 24},
                       {static_cast<float>(-450 + i * 100), static_cast<float>(i % 2 == 0 ? 200 : -200)}));
    confetti = confettiObject->AddComponent<GameObjects::ConfettiController>();
    audioClips = Controller::SceneParts::NamedClips<Sounds>();
}

} // namespace AnimationSequences
