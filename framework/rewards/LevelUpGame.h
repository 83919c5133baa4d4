#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::fx
{
class ParticleSystem;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class Image;
class Material;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace qor
{
class LevelUpGameView;
class LevelUpPrize;
namespace Objects
{
class LevelUpGameEnd;
namespace Controllers
{
class AudioHolder;
}
} // namespace Objects

// The level-up prize wheel: a server game of three calls. The get call loads a game for the user's
// new rewards level, the start call says whether the user won and what, and the end call (sent as
// the reel starts spinning) gives the award message and the new balance for the result popup. The
// reel stops on the amount the server chose; the client never decides a prize.
//
// The navigation bar's refresh queues LoadLevelUpGame; its play button raises the hub's
// LevelUpButtonClickedEvent, which opens the wheel (ShowUi).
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

    // Passes of the configured token values on the reel.
    static constexpr int PrizePasses = 8;
    // At most this many configured token values are used (the configuration comes from outside).
    static constexpr std::size_t MaxTokenValues = 64;
    static constexpr float SpinStartSeconds = 0.2f;
    static constexpr float SpinSeconds = 5.0f;
    static constexpr float SpinSoundSeconds = 0.5f;
    static constexpr float EndPopupSeconds = 8.0f;
    static constexpr float FadeSeconds = 0.5f;

    static inline LevelUpGame* Instance = nullptr;

    // The rewards level whose game is loaded; empty when none.
    std::string UserLevelLoaded;
    // False once the start call said the user is no winner (or failed): no game until the reset.
    bool LevelUpAvailable = true;

    // The loaded game: its id and the amount the server put in the winning cell.
    std::string itemId;
    std::int32_t winningPrizeValue = 0;
    // The reel's cells, top to bottom.
    std::vector<engine::Handle<LevelUpPrize>> prizeList;
    float originalPrizeRollPos = 0;
    // The reel has come to rest.
    bool gameOver = false;

    // --- set by the screen's layout -------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::CanvasGroup> overlayCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> overlayGroupRoot;
    engine::Handle<engine::ui::CanvasGroup> gameCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> gameGroupRoot;
    engine::Handle<engine::text::Label> headerText;
    engine::Handle<engine::text::Label> subHeaderText;
    engine::Handle<engine::text::Label> footerText;
    engine::Handle<engine::text::Label> levelText;
    engine::Handle<engine::ui::RawImage> levelIcon;
    engine::Handle<engine::ui::Button> playNowBtn;
    engine::Handle<engine::ui::Button> spinBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    std::shared_ptr<engine::ui::Material> noiseGlowMaterial;
    engine::Handle<engine::Transform> noiseGlowTransform;
    engine::Handle<engine::fx::ParticleSystem> starsParticleSystem;
    engine::Handle<engine::ui::Image> spinBtnGlow;
    engine::Handle<engine::ui::Image> prizeGlow;
    engine::Handle<engine::Object> leftWheelLightObj;
    engine::Handle<engine::Object> rightWheelLightObj;
    engine::Handle<engine::ui::RectTransform> prizeRollContainer;
    engine::Template<LevelUpPrize> prizePrefab;
    engine::Handle<LevelUpGameView> levelUpGameView;
    engine::Handle<Objects::LevelUpGameEnd> levelUpGameEnd;
    engine::Handle<Objects::Controllers::AudioHolder> audioHolder;

    // Every image on and under the two light strips, gathered when the screen starts.
    std::vector<engine::Handle<engine::ui::Image>> leftWheelLights;
    std::vector<engine::Handle<engine::ui::Image>> rightWheelLights;

    // --- the game ---------------------------------------------------------------------------------------
    engine::Task<void> LoadLevelUpGame();
    engine::Task<void> StartLevelUpGame();
    engine::Task<void> EndLevelUpGame();

    void ShowUi();
    void HideUi();
    void ShowOverlayUi();
    void HideOverlayUi();
    void SpinWheel();

    void PopulateWheel();
    // One cell per value, in order, at the end of the reel's list.
    void SetPrizeSlot(const std::vector<std::int32_t>& prizeValues);
    void RandomizePrizeList();
    // The winning cell goes in third from the top (when there is a third cell).
    void SetWinningPrizeSlot(std::int32_t prize);
    static void SetPrizeAmount(LevelUpPrize& prize, std::int32_t amount);

    engine::Task<void> AnimateWheelLights();
    void AnimateEndOfGameLights();
    void ResetWheelLights();

    void PopEndGameUi();
    void ResetLevelUpGame();
    void ToggleCloseButton(bool enable);
    void SetCopy();
    void PlaySoundEffect(SoundEffects clipName);

    // The reel's vertical stop position for the current cells (the winning cell at the centre).
    float StopTarget() const;
    bool Spinning() const { return _spin.IsActive(); }

    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ContinueClicked();
    // The end of the closing fade.
    void Closed();
    void BindButton(engine::ui::Button* button, SoundEffects sound, void (LevelUpGame::*action)());
    void ReelArrived();
    void GatherLights();
    LevelUpPrize* MakePrize(std::int32_t amount);

    // Issued by the server for the next call of the same game; kept in memory only, never shown,
    // logged or stored, and dropped once sent.
    std::string _getLevelGameSecurityToken;
    std::string _startLevelGameSecurityToken;
    engine::Sequence _spin;
    engine::TaskHandle _lightChase;
};

} // namespace qor
