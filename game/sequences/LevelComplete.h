#pragma once

#include "game/sequences/AnimatedLootIcon.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "framework/records/TreasureChestResponse.h"

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleButton;
class AccessibleLabel;
} // namespace engine::access
namespace engine::anim
{
class Animator;
}
namespace engine::ui
{
class Image;
}
namespace qor::Utils
{
class AssetBundle;
}
namespace GameObjects
{
class LevelEndAvatar;
class ScalableObject;
class TreasureChestLootContainer;
} // namespace GameObjects
namespace Ftux
{
class RegistrationFtux;
}

namespace AnimationSequences
{

// The treasure-chest opening that follows the level result when the game server has paid the level's
// prize box (the result screen prepares it with UpdateData and puts it at the front of the queue).
// The chest waits for a tap, opens with the animation of its asset bundle, brings the loot lines in
// one by one with icons flying from the chest into each line, and ends 3 s after the last line. A
// guest at the configured chest number is first handed to the registration upsell, and the screen
// ends when the player skips or finishes it.
class LevelComplete final : public BaseAnimationSequence
{
public:
    using Sounds = Controller::AudioController::LevelCompleteSounds;
    using Prize = qor::Responses::TreasureChestResponse::Prize;

    // --- set in the layout --------------------------------------------------------------------------
    // Holds the chest; moved down when the chest opens.
    engine::Handle<engine::ui::RectTransform> chestHolderRectTransform;
    engine::Handle<engine::anim::Animator> chestOutlineAnimator;
    engine::Handle<engine::anim::Animator> chestAnimator;
    engine::Handle<engine::anim::Animator> chestOverlayAnimator;
    // Parent of the loot lines.
    engine::Handle<engine::ui::RectTransform> itemHolderRectTransform;
    engine::Template<GameObjects::TreasureChestLootContainer> itemObject;
    engine::Template<GameObjects::AnimatedLootIcon> itemIconObject;
    // The chest: a tap opens it.
    engine::Handle<engine::ui::Button> chestBtn;
    engine::Handle<engine::ui::Image> chestGlowOverlay;
    engine::Handle<engine::ui::RectTransform> headerTransform;
    // The "tap the chest" header.
    engine::Handle<engine::ui::CanvasGroup> tapHeaderCanvasGroup;
    engine::Handle<GameObjects::LevelEndAvatar> avatar;
    engine::Handle<engine::ui::RectTransform> avatarTarget;
    engine::Handle<GameObjects::ScalableObject> chestScalableObject;
    engine::Handle<engine::access::AccessibleLabel> preHeaderLabelAda;
    engine::Handle<engine::access::AccessibleButton> chestButtonAda;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    // The chest of this screen and where its animation lives in the bundle.
    static constexpr const char* ChestKind = "unlock3";
    static constexpr const char* OpenSwitch = "open";
    static constexpr const char* AdaCopyStart = "You earned all this :";
    static constexpr const char* LevelCompleteEvent = "Level_Complete";
    // The attribution and app analytics funnel names the first levels only.
    static constexpr const char* AcquisitionEventPrefix = "ACQ_LevelComplete_";
    static constexpr std::int32_t AcquisitionLastLevel = 20;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    // Prepares the loot of the paid prize box before the screen shows (started by the level result on
    // its own object); does nothing when the box paid no tokens.
    engine::Task<void> UpdateData();
    engine::Task<void> LoadChestAsset();
    void InitTransforms();
    void ResetChestTransform();
    void AnimateAvatar();
    static void TrackLevelEnd(std::int32_t level, std::int32_t tokensWon, std::int32_t entriesEarned);
    // The chest button's action: opens the chest once per showing.
    void OpenChest();
    void OpenChestAnimation();
    void AnimateItemIcons(GameObjects::TreasureChestLootContainer* item);
    engine::Sequence CreateItemIcon(GameObjects::TreasureChestLootContainer* item, int index);
    void PlaySoundEffect(Sounds name);

    // The chest bundle's name and the controller inside it.
    static std::string ChestBundlePath();
    static std::string ChestControllerPath();

    // --- state of the showing (tests, the scripted player) ------------------------------------------
    const std::vector<Prize>& Loot() const { return _loot; }
    std::vector<GameObjects::TreasureChestLootContainer*> Items() const;
    const std::string& AdaCopy() const { return _adaCopy; }
    bool UpsellInProgress() const { return _upsellInProgress; }
    const std::shared_ptr<qor::Utils::AssetBundle>& ChestBundle() const { return _treasureChestBundle; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::anim::Animator*> Animators() const;
    void ClearLoot();
    void BindChest();
    void UnhookRegistrationFtux();
    void UnloadChestBundle();
    engine::Transform* ChestObject() const;

    std::shared_ptr<qor::Utils::AssetBundle> _treasureChestBundle;
    std::vector<engine::Handle<GameObjects::TreasureChestLootContainer>> _items;
    std::vector<Prize> _loot;
    std::array<float, GameObjects::IconFlight::IconCount> _itemXValues =
        GameObjects::IconFlight::DefaultXValues;
    bool _initializedTransforms = false;
    engine::Vector3 _initialAvatarTargetPos;
    engine::Vector2 _initialPreHeaderBgAnchoredPos;
    engine::Vector2 _initialChestAnchoredPos;
    engine::Vector3 _initialChestScale{1, 1, 1};
    engine::Handle<Ftux::RegistrationFtux> _registrationFtux;
    bool _registrationFtuxSkipped = false; // not used
    std::string _adaCopy;

    // UpdateData filled this showing's loot (a showing without it still opens, with no lines).
    bool _prepared = false;
    bool _upsellInProgress = false;
    // One end per showing: the timeline and the tutorial's events may both ask.
    bool _ending = false;
    engine::Sequence _timeline;
    engine::TaskHandle _loadTask;
};

} // namespace AnimationSequences
