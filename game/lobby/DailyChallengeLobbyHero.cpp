/*
 * Plays the lobby's opening animation whenever the scene changes to the lobby and stops it on a
 * change to any other scene. PlayAnimation kills what is running, puts the parts in their starting
 * pose and builds three sequences. The clock's sequence is the master: it runs at once and
 * restarts the paused logo and board sequences at fixed times. Start has to run first, because it
 * records the logo's resting places and the curve points that the tweens aim for.
 */
#include "game/lobby/DailyChallengeLobbyHero.h"

#include "game/lobby/AnimatedLetterContainer.h"
#include "game/shell/QorFrameworkController.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/VorbalinaBezierPath.h"

#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

void DailyChallengeLobbyHero::Start()
{
    // The resting places must be read before the first PlayAnimation, which pushes both logo parts
    // 2000 units aside; the logo's tweens bring them back to these positions.
    if (auto* top = logoTop.Get())
        _logoTopPosition = top->LocalPosition();
    if (auto* tokens = logoTokens.Get())
        _logoTokensPosition = tokens->LocalPosition();
    if (auto* coins = coinConfetti.Get())
        coins->SetAttributes(0.3f, 0.0f, 0.3f, Ease::Linear);
    if (auto* cluster = coinParticleCluster.Get())
        cluster->SetActive(false);
    _clockPath = LocalPoints(clockPath.Get());
    _tiltedBoardPath = LocalPoints(tiltedBoardPath.Get());
    Controller::QorFrameworkController::sceneChange += engine::Bind(this, &DailyChallengeLobbyHero::HandleSceneChange);
}

void DailyChallengeLobbyHero::OnDestroy()
{
    // The event is static and outlives this object, so a binding left behind would call into a
    // destroyed hero.
    Controller::QorFrameworkController::sceneChange -= engine::Bind(this, &DailyChallengeLobbyHero::HandleSceneChange);
    StopAnimation();
}

void DailyChallengeLobbyHero::HandleSceneChange(Controller::VorbalinaScenes scene)
{
    if (scene == Controller::VorbalinaScenes::Lobby)
        PlayAnimation();
    else
        StopAnimation();
}

// Without a path the list stays empty, and PlayAnimation's check for exactly three points then
// leaves out the flight along the curve.
std::vector<Vector3> DailyChallengeLobbyHero::LocalPoints(const Utils::VorbalinaBezierPath* path) const
{
    std::vector<Vector3> points;
    if (!path)
        return points;
    for (const Vector3& p : path->GetBezierPoints())
        points.push_back(GetTransform().InverseTransformPoint(p));
    return points;
}

Vector3 DailyChallengeLobbyHero::LocalStart(const Utils::VorbalinaBezierPath* path) const
{
    return path ? GetTransform().InverseTransformPoint(path->GetStartPoint()) : Vector3{};
}

void DailyChallengeLobbyHero::SetAnimationStartPositions()
{
    if (auto* coins = coinConfetti.Get())
        coins->LoadConfetti();
    if (auto* cluster = coinParticleCluster.Get())
        cluster->SetActive(false);
    if (auto* c = clock.Get())
    {
        // The stored curve holds only the end and two control points, so the clock must already
        // stand at the path's start when its tween begins. The same goes for the board below.
        c->SetLocalPosition(LocalStart(clockPath.Get()));
        c->SetLocalScale({0, 0, 0});
        c->SetLocalEulerAngles({0, 0, 90});
    }
    if (auto* board = tiltedBoardRect.Get())
    {
        board->SetLocalPosition(LocalStart(tiltedBoardPath.Get()));
        board->SetLocalScale({0, 0, 0});
        board->SetLocalEulerAngles({0, 0, -90});
    }
    // Resetting the demos also kills their own drawing sequences, which StopAnimation does not
    // touch.
    for (auto* demo : {animatedLettersClock.Get(), animatedLettersTilted.Get()})
        if (demo)
            demo->ResetAnimation();
    if (auto* top = logoTop.Get())
        top->SetLocalPosition({-2000, top->LocalPosition().y, top->LocalPosition().z});
    if (auto* tokens = logoTokens.Get())
        tokens->SetLocalPosition({2000, tokens->LocalPosition().y, tokens->LocalPosition().z});
    for (auto* circle : {logoCircleBg1.Get(), logoCircleBg2.Get(), logoCircleConnector.Get()})
        if (circle)
            circle->SetLocalScale({0, 0, 0});
}

void DailyChallengeLobbyHero::PlayAnimation()
{
    // Stopping comes before the reset, since tweens still running would move the parts away from
    // their starting pose.
    StopAnimation();
    SetAnimationStartPositions();

    // The logo and the board wait, paused, until the clock's sequence starts them.
    logoSeq = Tweens::CreateSequence();
    // With auto-kill off, the sequence is not discarded when it finishes; StopAnimation kills it.
    logoSeq.SetTarget(this).SetAutoKill(false);
    if (auto* top = logoTop.Get())
        logoSeq.Insert(0, Tweens::LocalMove(*top, _logoTopPosition, 0.4f).SetEase(Ease::OutElastic));
    if (auto* tokens = logoTokens.Get())
        logoSeq.Insert(0.1f, Tweens::LocalMove(*tokens, _logoTokensPosition, 0.4f).SetEase(Ease::OutElastic));
    for (auto* circle : {logoCircleBg1.Get(), logoCircleBg2.Get(), logoCircleConnector.Get()})
        if (circle)
            logoSeq.Insert(0.4f, Tweens::Scale(*circle, 1.0f, 0.4f).SetEase(Ease::OutBack));
    engine::Handle<AnimatedLetterContainer> clockDemo = animatedLettersClock;
    // Hides the clock's word as the circles begin to grow. The logo starts at 2.25 s, so this
    // falls at 2.65 s on the clock's timeline.
    logoSeq.InsertCallback(0.4f, [clockDemo] {
        if (auto* demo = clockDemo.Get())
            demo->HidePlayArea();
    });
    logoSeq.Pause();

    tiltedBoardSeq = Tweens::CreateSequence();
    tiltedBoardSeq.SetTarget(this).SetAutoKill(false);
    if (auto* board = tiltedBoardRect.Get())
    {
        if (_tiltedBoardPath.size() == 3)
            tiltedBoardSeq.Insert(0, Tweens::LocalPath(*board, _tiltedBoardPath, 0.4f, Tweens::PathType::CubicBezier, 10)
                                         .SetEase(Ease::OutBack));
        tiltedBoardSeq.Insert(0, Tweens::Scale(*board, 1.0f, 0.3f).SetEase(Ease::Linear));
        tiltedBoardSeq.Insert(0, Tweens::LocalRotate(*board, {0, 0, 0}, 0.3f).SetEase(Ease::Linear));
    }
    engine::Handle<AnimatedLetterContainer> boardDemo = animatedLettersTilted;
    tiltedBoardSeq.InsertCallback(0.6f, [boardDemo] {
        if (auto* demo = boardDemo.Get())
            demo->DrawWord();
    });
    // The scene is looked up when the callback fires, not when the sequence is built, so the
    // footer stays away if the lobby is no longer current. With the board started at 3.65 s, this
    // comes at 5.45 s on the clock's timeline.
    tiltedBoardSeq.InsertCallback(1.8f, [] {
        const auto* host = Controller::QorFrameworkController::GetFramework();
        if (host && host->CurrentScene == Controller::VorbalinaScenes::Lobby)
            qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::Full, true);
    });
    tiltedBoardSeq.Pause();

    clockSeq = Tweens::CreateSequence();
    clockSeq.SetTarget(this);
    if (auto* c = clock.Get())
    {
        if (_clockPath.size() == 3)
            clockSeq.Insert(0, Tweens::LocalPath(*c, _clockPath, 0.3f, Tweens::PathType::CubicBezier, 10)
                                   .SetEase(Ease::Linear));
        clockSeq.Insert(0, Tweens::Scale(*c, 1.0f, 0.7f).SetEase(Ease::OutBounce));
        clockSeq.Insert(0.15f, Tweens::LocalRotate(*c, {0, 0, 0}, 0.3f).SetEase(Ease::OutBack));
        clockSeq.InsertCallback(0.3f, [clockDemo] {
            if (auto* demo = clockDemo.Get())
                demo->DrawWord();
        });
        clockSeq.Insert(1.2f, Tweens::Scale(*c, 1.5f, 0.1f).SetEase(Ease::Linear));
        clockSeq.Insert(1.3f, Tweens::Scale(*c, 1.0f, 0.25f).SetEase(Ease::OutBounce));
        // The callbacks hold handles and resolve them only when they fire, so an object destroyed
        // in the meantime is skipped.
        engine::Handle<engine::Object> cluster = coinParticleCluster;
        engine::Handle<ConfettiController> coins = coinConfetti;
        // Appending places this after the last pulse, at 1.3 + 0.25 = 1.55 s, and the wiggles
        // follow from there.
        clockSeq.AppendCallback([cluster] {
            if (auto* o = cluster.Get())
                o->SetActive(true);
        });
        // Each pass takes 0.2 s, so the 15 passes run from 1.55 to 4.55 s. After pass 11, at 1.55
        // + 11 * 0.2 = 3.75 s, the particle cluster gives way to the confetti spray, just after
        // the board has started.
        for (int wiggle = 1; wiggle <= 15; ++wiggle)
        {
            clockSeq.Append(Tweens::LocalRotate(*c, {0, 0, -15}, 0.1f));
            clockSeq.Append(Tweens::LocalRotate(*c, {0, 0, 15}, 0.1f));
            if (wiggle == 11)
                clockSeq.AppendCallback([cluster, coins] {
                    if (auto* o = cluster.Get())
                        o->SetActive(false);
                    if (auto* confetti = coins.Get())
                        confetti->Spray(false);
                });
        }
        clockSeq.Append(Tweens::LocalRotate(*c, {0, 0, 0}, 0.1f));
    }
    engine::Sequence logo = logoSeq;
    engine::Sequence board = tiltedBoardSeq;
    // Both starts lie outside the check for the clock, so they are scheduled even without one.
    // Being inserted at fixed times, they overlap the wiggles instead of delaying them.
    clockSeq.InsertCallback(2.25f, [logo]() mutable { logo.Restart(); });
    clockSeq.InsertCallback(3.65f, [board]() mutable { board.Restart(); });
}

void DailyChallengeLobbyHero::StopAnimation()
{
    // Parts stay wherever the killed tweens left them; the next PlayAnimation puts them back in
    // their starting pose.
    for (engine::Sequence* seq : {&tiltedBoardSeq, &clockSeq, &logoSeq})
        if (seq->IsActive())
            seq->Kill();
}

} // namespace GameObjects
