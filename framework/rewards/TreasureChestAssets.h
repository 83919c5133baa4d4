#pragma once

// Loads the remote asset bundles that animate the treasure chest. A chest's kind (from the status
// answer's `type`) and the player's rewards level pick the bundles:
//
//     chest bundle (registered)   qor/treasurechest/<kind>common
//     chest bundle (guest)        qor/treasurechest/guesttreasurechest<bundle extension>
//     gem bundle (registered)     qor/treasurechest/<kind>treasurechest.<level>
//
// and inside them the chest's animator controller and the gem's override controller (see
// GetChestAssetPath and GetGemAssetPath). At most one chest bundle and one gem bundle are held; a
// request for another name unloads the held one first, the same names are served without a download.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::anim
{
struct AnimatorController;
}

namespace qor::Utils
{
class AssetBundle;
}

namespace qor::Objects::Controllers::TreasureChest
{

class TreasureChestAssets final : public engine::Component
{
public:
    using ControllerCallback = std::function<void(std::shared_ptr<const engine::anim::AnimatorController>)>;

    static constexpr const char* kBundleFolder = "qor/treasurechest/";
    // The file extension this platform's asset bundles are published with.
    static constexpr const char* kBundleExtension = ".bundle";
    static constexpr const char* kNotLoadedError = "Tried to access an asset bundle that has not been loaded.";

    // Makes sure the chest bundle (and, for registered users, the gem bundle) of this kind and the
    // user's rewards level are held. An unknown kind is logged and loads nothing.
    engine::Task<void> LoadAssets(std::string responseType);
    // Calls `request` with the chest's animator controller from the held chest bundle (null when the
    // asset is missing or is not a controller); logs and calls nothing when that bundle is not held.
    engine::Task<void> GetChestController(std::string responseType, ControllerCallback request);
    // The same for the gem override controller of the held gem bundle.
    engine::Task<void> GetGemController(ControllerCallback request);

    // The kind word of a status answer's `type` for the current user; throws std::out_of_range for a
    // type the chest does not know.
    static std::string GetChestType(std::string_view chestType);
    static std::string GetCommonPath(std::string_view kind);
    // A chest bundle named after its kind alone: "qor/treasurechest/<kind>treasurechest" with the
    // bundle extension (the guest chest, and the level-complete screen's "unlock3" chest).
    static std::string GetKindBundlePath(std::string_view kind);
    static std::string GetAssetBundlePath(std::string_view kind);
    static std::string GetChestAssetPath(std::string_view kind);
    static std::string GetGemAssetPath(std::string_view kind);

    // What is held and wanted now (for the chest and tests).
    const std::string& CurrentChestBundle() const { return _currentChestBundle; }
    const std::string& CurrentGemBundle() const { return _currentGemBundle; }
    const std::shared_ptr<Utils::AssetBundle>& ChestBundle() const { return _chestBundle; }
    const std::shared_ptr<Utils::AssetBundle>& GemBundle() const { return _gemBundle; }

protected:
    void OnDestroy() override;

private:
    static bool IsGuest();
    // The user's rewards level as used in bundle names: its member name without "_".
    static std::string RewardsLevelWord();
    // Sets _chestType and _chestPath from a status answer's type; false (logged) for an unknown type.
    bool SetChestType(std::string_view responseType);
    enum class Slot
    {
        Chest,
        Gem
    };
    // Swaps the bundle held in `slot` for the bundle `path` unless it is held under that name already.
    // The loader may be destroyed while the download runs: then nothing is kept.
    static engine::Task<void> SwapBundle(engine::Handle<TreasureChestAssets> self, Slot slot, std::string path);
    static engine::Task<void> DeliverController(std::shared_ptr<Utils::AssetBundle> bundle, std::string assetPath,
                                                ControllerCallback request);

    std::shared_ptr<Utils::AssetBundle> _chestBundle;
    std::shared_ptr<Utils::AssetBundle> _gemBundle;
    std::string _currentChestBundle;
    std::string _currentGemBundle;
    std::string _chestPath;
    std::string _gemPath;
    std::string _chestType;
};

} // namespace qor::Objects::Controllers::TreasureChest
