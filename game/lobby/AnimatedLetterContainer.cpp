/*
 * Animates a hand writing a word over letter tiles, using one sequence of tweens with fixed start
 * times. DrawWord animates from whatever pose it finds, so ResetAnimation has to come first for
 * the tiles to grow from nothing. ShowPlayArea and HidePlayArea set values directly and leave a
 * running sequence alone.
 */
#include "game/lobby/AnimatedLetterContainer.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

using engine::Ease;
using engine::Tweens;

void AnimatedLetterContainer::ResetAnimation()
{
    // Killed before anything is moved, or a running sequence would go on overwriting the pose set
    // here.
    _sequence.Kill();
    if (auto* h = hand.Get())
    {
        // Half the width plus a tenth of that half: on a screen 1080 wide, x is 594.
        const float x = static_cast<float>(engine::ui::Screen::Width()) * 0.5f * 1.1f;
        h->SetLocalPosition({x, h->LocalPosition().y - 100.0f, 0});
    }
    for (auto& tile : letterBgs)
        if (auto* t = tile.Get())
            t->SetLocalScale({0, 0, 0});
    for (auto& connector : letterConnectors)
        if (auto* c = connector.Get())
            c->SetFillAmount(0);
}

engine::Sequence AnimatedLetterContainer::DrawWord()
{
    if (auto* area = playAreaCanvasGroup.Get())
        area->SetAlpha(1);
    _sequence.Kill();
    engine::Sequence seq = Tweens::CreateSequence();
    seq.SetTarget(this);
    auto* h = hand.Get();
    if (h)
    {
        h->SetLocalScale({3, 3, 3});
        seq.Append(Tweens::Scale(*h, 1.0f, 0.2f).SetEase(Ease::Linear));
        if (!letterBgs.empty() && letterBgs[0])
            seq.Insert(0, Tweens::LocalMove(*h, letterBgs[0]->LocalPosition(), 0.2f).SetEase(Ease::OutQuart));
    }
    // The tiles grow one after another from 0.2 s, whatever the hand's moves add to the sequence.
    const float firstTile = 0.2f;
    // Tile i starts at 0.2 + 0.15 * i, just as the previous one finishes. Connector i and the
    // hand's move follow 0.1 s later: for i = 0 they run from 0.3 to 0.4 s, while tile 1 begins at
    // 0.35 s.
    for (std::size_t i = 0; i < letterBgs.size(); ++i)
    {
        if (auto* tile = letterBgs[i].Get())
            seq.Insert(firstTile + 0.15f * static_cast<float>(i), Tweens::Scale(*tile, 1.0f, 0.15f).SetEase(Ease::Linear));
        if (i < letterConnectors.size())
        {
            const float at = 0.3f + 0.15f * static_cast<float>(i);
            if (h && i + 1 < letterBgs.size() && letterBgs[i + 1])
                seq.Insert(at, Tweens::LocalMove(*h, letterBgs[i + 1]->LocalPosition(), 0.1f).SetEase(Ease::Linear));
            if (auto* connector = letterConnectors[i].Get())
                seq.Insert(at, engine::ui::UiTweens::FillAmount(*connector, 1.0f, 0.1f).SetEase(Ease::Linear));
        }
    }
    // Starts 0.2 s after the last tile is full size: with 5 tiles the hand shrinks from 1.15 to
    // 1.25 s.
    if (h)
        seq.Insert(firstTile + 0.15f * static_cast<float>(letterBgs.size()) + 0.2f,
                   Tweens::Scale(*h, 0.0f, 0.1f).SetEase(Ease::Linear));
    _sequence = seq;
    return seq;
}

void AnimatedLetterContainer::ShowPlayArea()
{
    for (auto& tile : letterBgs)
        if (auto* t = tile.Get())
            t->SetLocalScale({1, 1, 1});
    for (auto& connector : letterConnectors)
        if (auto* c = connector.Get())
            c->SetFillAmount(1);
    if (auto* area = playAreaCanvasGroup.Get())
        area->SetAlpha(1);
}

void AnimatedLetterContainer::HidePlayArea()
{
    if (auto* area = playAreaCanvasGroup.Get())
        area->SetAlpha(0);
}

} // namespace GameObjects
