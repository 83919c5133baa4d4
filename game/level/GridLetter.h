#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/text/FontAsset.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class Object;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Image;
class RectTransform;
}

namespace GameObjects
{

class ParticleEffect;

// One square letter cell: of the word grid, of the wheel's word display, of the speed rounds' answer
// rows and of the crossword board. It holds its letter from the start but shows it only when
// revealed (ShowLetter) or labelled (SetLabel).
class GridLetter final : public engine::Component
{
public:
    using ClipPtr = Controller::AudioController::ClipPtr;

    // --- set in the scene (the template) -------------------------------------------------------
    engine::ui::RectTransform* frame = nullptr;
    engine::ui::Image* letterBg = nullptr;
    engine::text::Label* label = nullptr;
    engine::Object* bgInactive = nullptr;
    engine::Object* bgActive = nullptr;
    engine::ui::Image* overlay = nullptr;
    engine::ui::Image* shineOverlayImage = nullptr;
    ParticleEffect* shineParticleSystem = nullptr;
    std::vector<ClipPtr> audioClips;

    // Gives the background its own material, sizes the cell sideLength x sideLength and remembers
    // the letter and where it sits (word, index). The label is left as it is.
    GridLetter* Init(const std::string& letter, float sideLength, const std::string& parentWord,
                     int parentWordPosition);
    void SetLabel(const std::string& letter);
    void SetLetter(const std::string& letter);
    void SetFont(std::shared_ptr<const engine::text::FontAsset> font, engine::Color color, float duration);
    // Reveals the letter: turn, pop and (unless silent or the lobby is the host's current scene)
    // the swirl sound on a source of its own, named after the cell's
    // object. flashDelay has no effect.
    void ShowLetter(float flashDelay, bool playSoundEffect);
    void BgColorOn(float flashDelay);
    void BgColorOff();
    void PlayHorizontalShineAnimation(float inDuration, float shineDuration, float outDuration);
    void PlaySoundEffect(Controller::AudioController::LevelSounds clipName, const std::string& customName = {});

    const std::string& LetterValue() const { return _letter; }
    bool IsActive() const { return _active; }
    const std::pair<std::string, int>& LetterLocation() const { return _letterLocation; }

protected:
    void OnDestroy() override;

private:
    // The turn to 180 degrees, the swirl and the scale pop shared by ShowLetter and BgColorOn.
    void StartPop(bool playSound);

    std::pair<std::string, int> _letterLocation;
    std::string _letter;
    bool _active = false;
    engine::Sequence _showSeq;
    engine::Sequence _fontSeq;
    engine::Sequence _shineSeq;
};

} // namespace GameObjects
