#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::audio
{
class AudioClip;
}

namespace qor
{

// The level-up prize wheel. It takes the hub's level-up button and continue events when it starts.
// (The wheel itself comes with its own code.)
class LevelUpGame final : public engine::Component
{
public:
    // A clip is chosen by its name, which must equal the member's name.
    enum class SoundEffects
    {
        SpinButtonClick,
        WheelSpinning,
        WheelStop,
        UISelect
    };
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, SpinButtonClick, WheelSpinning, WheelStop, UISelect)

    static inline LevelUpGame* Instance = nullptr;

    // False once the server said the user cannot spin.
    bool LevelUpAvailable = true;
    // The rewards level whose wheel is loaded; empty when none.
    std::string UserLevelLoaded;
    bool WheelShown() const { return _wheelShown; }

    engine::Task<void> LoadLevelUpGame();
    void PlaySoundEffect(SoundEffects effect);
    // The result's continue button.
    void Continue();

    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowWheel();
    void ContinueClicked();

    bool _wheelShown = false;
};

} // namespace qor
