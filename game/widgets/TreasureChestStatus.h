#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <vector>

namespace engine::ui
{
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

class TreasureCheckMark;

// The treasure chest's progress as two rows of check marks: plays earned out of plays needed, a pop
// of the newest mark and a collapse wave over all marks once the last one is earned.
class TreasureChestStatus final : public engine::Component
{
public:
    // More marks than fit on a screen are not drawn.
    static constexpr std::int32_t kMaxCheckMarks = 100;
    static constexpr int kSortingOrder = 11;
    static constexpr float kWaveStart = 0.75f;
    static constexpr float kWaveStep = 0.1f;

    engine::Template<TreasureCheckMark> checkMarkTemplate;
    engine::Handle<engine::ui::RectTransform> row1;
    engine::Handle<engine::ui::RectTransform> row2;

    // Rebuilds the rows: half the marks (rounded down) in the first row, the rest in the second;
    // the first `checksEarned` marks are earned.
    void Init(std::int32_t totalCheckMarks, std::int32_t checksEarned);
    // Pops mark `index`; the last mark pops with a bounce and starts the collapse wave.
    void PopMark(int index);
    // Mark i collapses at 0.75 + 0.1 i seconds.
    engine::Sequence PopAllCheckMarks();
    void AddCanvas();
    void DestroyCanvas();

    const std::vector<engine::Handle<TreasureCheckMark>>& CheckMarks() const { return _checkMarks; }
    std::int32_t TotalCheckMarks() const { return _totalCheckMarks; }

private:
    std::vector<engine::Handle<TreasureCheckMark>> _checkMarks;
    std::int32_t _totalCheckMarks = 0;
    engine::Handle<engine::ui::Canvas> _canvas;
};

} // namespace GameObjects
