#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine::access
{
class AccessibleLabel;
}
namespace engine::ui
{
class Image;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// The header's bar that counts the words of a goal: one dot per word, a fill that grows word by word
// with a glow on its edge, and a check mark popping over the dot of each found word. Dot and check
// mark instances are made on demand under `meterContainer` and kept (the lists only grow); entry i of
// both lists belongs to goal word i + 1.
class WordGoalMeter final : public engine::Component
{
public:
    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::RectTransform> meterGlowRect;
    engine::Handle<engine::ui::Image> meterFillMaskImage;
    engine::Template<> meterDotObject;
    engine::Template<> meterCheckmarkObject;
    // Where the instances go (the templates' parent in the layout).
    engine::Handle<engine::Object> meterContainer;
    engine::Curve meterCheckmarkPopAnimationCurve = engine::Curve::Linear(0, 0, 1, 1);
    engine::Handle<engine::access::AccessibleLabel> meterAccessibleLabel;

    void InitializeWordGoalMeter(int wordsTotal);
    // Shows `wordsFound` words found. A count outside 1..total is clamped into 0..total, and a goal
    // of no words shows the meter full: nothing divides by zero or reaches past the lists.
    engine::Sequence UpdateWordGoalMeter(int wordsFound);

    int WordsTotal() const { return _wordsTotal; }
    const std::vector<engine::Object*>& Dots() const { return _meterDots; }
    const std::vector<engine::Object*>& Checkmarks() const { return _meterCheckmarks; }

    // "You have found {0} of {1} words".
    static std::string SpokenCount(int wordsFound, int wordsTotal);
    // The fill's end value for a count: 1 once the goal is complete, else half a dot short of the
    // found word's dot; clamped to 0..1.
    static float FillFor(int wordsFound, int wordsTotal);

protected:
    void Start() override;

private:
    void EnsureStarted();
    void SetSpokenText(const std::string& text);

    int _wordsTotal = 0;
    float _meterGlowAnchorInitialMinX = 0;
    float _meterGlowAnchorInitialMaxX = 1;
    bool _started = false;
    // Instances are children of the meter's layout and die with it; plain pointers are safe while the
    // meter lives.
    std::vector<engine::Object*> _meterDots;
    std::vector<engine::Object*> _meterCheckmarks;
};

} // namespace GameObjects
