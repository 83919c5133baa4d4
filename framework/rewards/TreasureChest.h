#pragma once

// The daily treasure chest: a full-screen overlay in which the day's chest rises, opens on a tap and
// presents its loot line by line (banner, flying icons, rolling digits) before it closes again.
//
// The server decides whether a chest waits and what it holds. The status check loads the chest's
// animation from asset bundles (TreasureChestAssets); the navigation bar's automatic dropdowns show
// it (ShowChest), which opens it on the server at once and builds the paused presentation; the
// player's tap plays it.
//
// The chest's animator controller marks three moments of its animation with states of the same
// names: entering "ChestReadyForOpen" (the rise has ended), "GemLands" and "AnimationFinished" (the
// closing animation has ended) calls the method of that name.

#include "framework/records/TreasureChestResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::access
{
class AccessibleButton;
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::anim
{
class Animator;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace qor::Objects::Controllers
{
class AudioHolder;
}
namespace qor::Objects::Controllers::TreasureChest
{
class TreasureChestAssets;
class TreasureChestItem;
class TreasureChestItemIcon;
class TreasureGainedItem;
} // namespace qor::Objects::Controllers::TreasureChest

namespace qor
{

class TreasureChest final : public engine::Component
{
public:
    using TreasureChestItem = Objects::Controllers::TreasureChest::TreasureChestItem;
    using TreasureChestItemIcon = Objects::Controllers::TreasureChest::TreasureChestItemIcon;
    using TreasureGainedItem = Objects::Controllers::TreasureChest::TreasureGainedItem;
    using TreasureChestAssets = Objects::Controllers::TreasureChest::TreasureChestAssets;
    using ResponsePtr = std::shared_ptr<const Responses::TreasureChestResponse>;

    static inline TreasureChest* Instance = nullptr;
    // Set when the screen has started; the status check needs it.
    static inline bool IsInitialized = false;
    // The horizontal middle points of the ten flying icons of one loot line, in icon order.
    static constexpr std::array<float, 10> ItemXValues = {-512, 0, -256, 256, -384, 128, -512, 0, -256, 256};

    // Animator parameters.
    static constexpr const char* kRise = "rise";
    static constexpr const char* kOpen = "open";
    static constexpr const char* kClose = "close";
    // Sound clip names.
    static constexpr const char* kGemLandsSound = "gem-lands";
    static constexpr const char* kAnimateItemsSound = "animate-items";
    static constexpr const char* kBannerArrivesSound = "banner-arrives";
    static constexpr const char* kBannerLeavesSound = "banner-leaves";

    // The most loot lines one opening presents.
    static constexpr std::size_t kMaxLootLines = 20;

    static constexpr const char* kStatusPath = "/v1/chest/status";
    static constexpr const char* kOpenPath = "/v1/chest/open";

    // --- layout ------------------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> accessiblePrizeLabel;
    engine::Handle<engine::access::AccessibleButton> accessibleOpenButton;
    engine::Handle<engine::access::AccessibleButton> accessibleChestButton;
    engine::Handle<engine::anim::Animator> chestAnimator;
    engine::Handle<engine::anim::Animator> chestImageAnimator;
    engine::Handle<engine::anim::Animator> gemAnimator;
    engine::Handle<TreasureChestAssets> treasureChestAssets;
    engine::Handle<engine::ui::Button> openBtn;
    engine::Handle<engine::ui::RectTransform> openBtnRect;
    engine::Handle<engine::ui::Button> openChestBtn;
    engine::Handle<engine::text::Label> counterLabel;
    // The chest's rectangle: parent of the loot lines and the flying icons.
    engine::Handle<engine::ui::RectTransform> treasureChest;
    engine::Template<TreasureChestItem> itemObject;
    engine::Template<TreasureChestItemIcon> treasureChestItemIcon;
    engine::Handle<TreasureGainedItem> treasureGainedItem;
    engine::Handle<Objects::Controllers::AudioHolder> audioHolder;
    // The overlay's parts (setting the references above), made under the screen when a chest first
    // loads; none when the layout has them already.
    engine::Template<> overlayObject;

    // --- status and loading ----------------------------------------------------------------------
    // Asks the server whether a chest waits and loads it; ends at once while the chest may not be
    // due (offline, not started, a silver registration, on screen now, or within the new-player
    // delay of the configuration).
    engine::Task<void> ChestStatusServerCall();
    // Keeps what a status answer (null: none) means and preloads a waiting chest's animation.
    engine::Task<void> LoadChest(ResponsePtr response);
    // Raises the chest when one is loaded and it was not opened today; opens it on the server.
    void ShowChest();
    // Opens the chest on the server and builds the paused loot presentation.
    engine::Task<void> OpenChestServerCall();

    // --- moments of the chest's animation --------------------------------------------------------
    void ChestReadyForOpen();
    void GemLands();
    void AnimationFinished();

    // The open and chest buttons' handler.
    void OpenChest();
    // Queued by OpenChest: plays the presentation.
    engine::Task<void> OpenChestCall();
    void CloseChest();

    engine::Sequence AnimateItemIcons(TreasureChestItem& item);
    void CreateItemIcon(TreasureChestItem& item, int index);
    void UpdateAnimators(std::string_view parameter, bool value);

    // "You won <tokens> tokens and <entries> entries." from the first loot of each kind.
    static std::string PrizeLabelText(const std::vector<Responses::TreasureChestResponse::Prize>& prizes);
    void SetAccessiblePrizeLabel(const std::vector<Responses::TreasureChestResponse::Prize>& prizes);
    void InitializeCounterLabel(const Responses::TreasureChestResponse& response);
    static void TrackTreasureChestStart();
    static void TrackTreasureChestOpen();
    void PlaySoundEffect(std::string_view clipName) const;
    static void PlaySoundEffectStatic(std::string_view clipName);

    // --- state -------------------------------------------------------------------------------------
    bool ChestOpening() const { return _chestOpening; }
    // A chest's animation was loaded in this run and it waits (the stored ready mark may be older).
    bool ChestLoaded() const { return _chestLoaded; }
    bool OpenCallRunning() const { return _openCallRunning; }
    static const std::vector<engine::Handle<TreasureChestItem>>& Items() { return _items; }
    static const engine::Sequence& ChestSequence() { return _chestSequence; }
    const engine::Sequence& OpenButtonSequence() const { return _openBtnSequence; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnChestState(const std::string& state);
    // Makes the overlay once; hides its reader parts and listens to the chest's animation.
    void EnsureOverlay();
    void PrepareOverlay();
    void SetLoaded(bool loaded);
    void BindOpenButtons(bool bind);
    void BuildPresentation(const Responses::TreasureChestResponse& answer);
    void ClearItems();
    static void SetReady(bool ready);
    static std::string Today();
    // Whole days from a stored short date to now; none when the text is not a date.
    static std::optional<int> DaysSince(const std::string& storedDate);

    static inline std::vector<engine::Handle<TreasureChestItem>> _items;
    static inline engine::Sequence _chestSequence;

    bool _chestOpening = false;
    bool _chestLoaded = false;
    bool _overlayBuilt = false;
    engine::Handle<engine::anim::Animator> _listenedAnimator;
    bool _openCallRunning = false;
    engine::Sequence _openBtnSequence;
};

} // namespace qor
