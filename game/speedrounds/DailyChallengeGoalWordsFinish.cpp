/*
 * Plays a timed full-screen celebration out of fixed parts. Start hides the screen and records
 * where the trophy and the two text lines rest; PlayCelebration puts the parts back to their
 * starting pose, then lays the fades, moves, sounds and confetti on one sequence by absolute
 * times. Start has to run before the first PlayCelebration, because the drop-in moves end at the
 * recorded positions. The sequence is kept so that the next call can kill it.
 */
#include "game/speedrounds/DailyChallengeGoalWordsFinish.h"

#include "game/level/LevelSound.h"
#include "game/widgets/ConfettiController.h"

#include "framework/core/Qor.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

using engine::Ease;
using engine::Tweens;
using engine::ui::UiTweens;

void DailyChallengeGoalWordsFinish::Start()
{
    HideScreen();
    if (auto* c = starsConfetti.Get())
        c->SetAttributes(0.75f, 0, 0.5f, Ease::OutCubic);
    if (auto* c = looseConfetti.Get())
        c->SetAttributes(1.5f, 0, 0.5f, Ease::OutCubic);
    if (auto* t = trophy.Get())
        _trophyInitialPos = t->GetTransform().LocalPosition();
    if (auto* t = topCopy.Get())
        _topCopyInitialPos = t->GetTransform().LocalPosition();
    if (auto* t = bottomCopy.Get())
        _bottomCopyInitialPos = t->GetTransform().LocalPosition();
}

void DailyChallengeGoalWordsFinish::HideScreen()
{
    if (auto* canvas = mainCanvas.Get())
    {
        canvas->SetAlpha(0);
        canvas->SetBlocksRaycasts(false);
    }
}

void DailyChallengeGoalWordsFinish::SetComponents()
{
    HideScreen();
    for (auto* word : {great.Get(), job.Get()})
        if (word)
        {
            word->GetTransform().SetLocalScale({2, 2, 2});
            word->SetAlpha(0);
        }
    if (auto* t = trophy.Get())
    {
        // Offsets count from the recorded rest and not from the present position, so replays do
        // not drift: a trophy resting at y = 100 starts from y = 1000 each time.
        t->GetTransform().SetLocalPosition(_trophyInitialPos + engine::Vector3{0, 900, 0});
        t->SetAlpha(0);
    }
    if (auto* t = topCopy.Get())
    {
        t->GetTransform().SetLocalPosition(_topCopyInitialPos - engine::Vector3{0, 100, 0});
        t->SetAlpha(0);
    }
    if (auto* t = bottomCopy.Get())
    {
        t->GetTransform().SetLocalPosition(_bottomCopyInitialPos - engine::Vector3{0, 100, 0});
        t->SetAlpha(0);
    }
    for (auto* c : {starsConfetti.Get(), looseConfetti.Get()})
        if (c)
            c->LoadConfetti();
}

engine::Sequence DailyChallengeGoalWordsFinish::PlayCelebration(std::function<void()> callBack)
{
    SetComponents();
    _sequence.Kill();
    auto* canvas = mainCanvas.Get();
    if (canvas)
        canvas->SetBlocksRaycasts(true);
    engine::Sequence seq = Tweens::CreateSequence();
    seq.SetTarget(this);
    seq.InsertCallback(0.2f, [] {
        auto& reader = engine::access::ScreenReader::Instance();
        // Older speech is cut off here so that it does not run into the line spoken at 0.4 s.
        reader.StopSpeaking();
        reader.BlockInput(true);
    });
    if (canvas)
        seq.Insert(0.2f, UiTweens::Fade(*canvas, 1.0f, 0.5f));
    // The word is opaque after 0.1 s while its scale still has 0.4 s to run from 2 down to 1, so
    // it is seen landing.
    auto word = [&seq](engine::ui::Image* image, float at) {
        if (!image)
            return;
        seq.Insert(at, Tweens::Scale(image->GetTransform(), 1.0f, 0.5f).SetEase(Ease::OutBack));
        seq.Insert(at, UiTweens::Fade(*image, 1.0f, 0.1f).SetEase(Ease::Linear));
    };
    word(great.Get(), 0.3f);
    seq.InsertCallback(0.4f, [this] {
        qor::Qor::SpeakText(SpokenText);
        PlaySoundEffect(Controller::AudioController::DailyChallengeSounds::GoalWordsTrophy);
    });
    word(job.Get(), 0.5f);
    engine::Handle<ConfettiController> stars = starsConfetti;
    // The callback holds a copy of the handle and resolves it when it fires, so the null check
    // applies at 0.5 s and not at build time.
    seq.InsertCallback(0.5f, [stars] {
        if (auto* c = stars.Get())
            c->Spray(false);
    });
    auto back = [&seq](engine::ui::Graphic* graphic, engine::Vector3 rest, float at, float duration) {
        if (!graphic)
            return;
        seq.Insert(at, Tweens::LocalMove(graphic->GetTransform(), rest, duration).SetEase(Ease::OutBack));
        seq.Insert(at, UiTweens::Fade(*graphic, 1.0f, 0.1f).SetEase(Ease::Linear));
    };
    back(trophy.Get(), _trophyInitialPos, 1.0f, 0.5f);
    back(topCopy.Get(), _topCopyInitialPos, 1.1f, 0.25f);
    engine::Handle<ConfettiController> loose = looseConfetti;
    seq.InsertCallback(1.1f, [loose] {
        if (auto* c = loose.Get())
            c->Spray(false);
    });
    back(bottomCopy.Get(), _bottomCopyInitialPos, 1.2f, 0.25f);
    // Shakes the whole object from 1.5 s to 2.75 s. The last text line settles at 1.45 s and the
    // parts keep their own local positions, so the shake does not disturb their moves.
    seq.Insert(1.5f, Tweens::ShakePosition(GetTransform(), 1.25f, 20.0f, 10, 90, true));
    seq.InsertCallback(2.9f, [] { engine::access::ScreenReader::Instance().BlockInput(false); });
    seq.InsertCallback(3.0f, [callBack = std::move(callBack)] {
        if (callBack)
            callBack();
    });
    _sequence = seq;
    return seq;
}

void DailyChallengeGoalWordsFinish::PlaySoundEffect(Controller::AudioController::DailyChallengeSounds clipName)
{
    LevelComponents::PlayListedSound(audioClips, clipName);
}

} // namespace GameObjects
