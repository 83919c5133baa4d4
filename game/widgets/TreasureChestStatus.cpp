/*
 * Builds a chest's row of marks and plays their animations. Init makes the marks and stores them
 * in _checkMarks in order, and PopMark and PopAllCheckMarks work on that list, so neither does
 * anything to a mark before Init has run. AddCanvas and DestroyCanvas separately control a canvas
 * that gives the whole widget its own sorting order.
 */
#include "game/widgets/TreasureChestStatus.h"

#include "game/widgets/TreasureCheckMark.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace GameObjects
{

void TreasureChestStatus::Init(std::int32_t totalCheckMarks, std::int32_t checksEarned)
{
    _checkMarks.clear();
    // A negative total becomes 0, which leaves both rows empty.
    _totalCheckMarks = std::clamp<std::int32_t>(totalCheckMarks, 0, kMaxCheckMarks);
    if (row1)
        row1->GetObject().DestroyChildren();
    if (row2)
        row2->GetObject().DestroyChildren();

    // Seven marks give three in the first row and four in the second.
    const std::int32_t firstRow = _totalCheckMarks / 2;
    for (std::int32_t i = 0; i < _totalCheckMarks; ++i)
    {
        engine::ui::RectTransform* row = i < firstRow ? row1.Get() : row2.Get();
        engine::Object* parent = row ? &row->GetObject() : &GetObject();
        const float z = parent->GetTransform().Position().z;
        TreasureCheckMark* mark = checkMarkTemplate.Instantiate(parent, {0, 0, z});
        if (!mark)
            continue;
        mark->Init(i < checksEarned);
        _checkMarks.emplace_back(mark);
    }
}

void TreasureChestStatus::PopMark(int index)
{
    if (index < 0 || index >= static_cast<int>(_checkMarks.size()))
        return;
    TreasureCheckMark* mark = _checkMarks[static_cast<std::size_t>(index)].Get();
    if (!mark)
        return;
    // Of five marks, index 4 is the last. Its pop and the wave start together; the pop takes 0.75
    // s, exactly kWaveStart, so the wave begins as the pop ends.
    if (index + 1 == _totalCheckMarks)
    {
        mark->PopCheckMark(engine::Ease::OutBounce);
        PopAllCheckMarks();
    }
    else
        mark->PopCheckMark(engine::Ease::OutBack);
}

engine::Sequence TreasureChestStatus::PopAllCheckMarks()
{
    engine::Sequence wave = engine::Tweens::CreateSequence();
    wave.SetTarget(this);
    for (std::size_t i = 0; i < _checkMarks.size(); ++i)
    {
        // Each callback keeps its own handle, so a mark destroyed before its turn is skipped.
        engine::Handle<TreasureCheckMark> mark = _checkMarks[i];
        wave.InsertCallback(kWaveStart + kWaveStep * static_cast<float>(i), [mark] {
            if (mark)
                mark->CollapsePop();
        });
    }
    // Each collapse is a separate sequence, so the wave completes when the last mark begins to
    // collapse, not when it has finished.
    return wave;
}

void TreasureChestStatus::AddCanvas()
{
    // A second call keeps the existing canvas.
    if (_canvas)
        return;
    auto* canvas = GetObject().AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    _canvas = canvas;
}

void TreasureChestStatus::DestroyCanvas()
{
    if (auto* canvas = _canvas.Get())
        GetObject().DestroyComponent(canvas);
    _canvas = nullptr;
}

} // namespace GameObjects
