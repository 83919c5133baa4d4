/*
 * Turns a status answer's chest type and the current user's registration and rewards level into
 * bundle names, downloads those bundles and reads animator controllers out of them. LoadAssets has
 * to finish first: it fills the chest slot, then for registered users the gem slot, through
 * SwapBundle. GetChestController and GetGemController work out the wanted name again and compare
 * it with the name held in the slot before DeliverController parses the asset. User data is read
 * afresh at each step, so a changed level makes the names differ and needs another LoadAssets.
 */
#include "framework/rewards/TreasureChestAssets.h"

#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleUtils.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"

#include <stdexcept>

namespace qor::Objects::Controllers::TreasureChest
{

// With no user present the answer is true, so the guest bundle is chosen and no gem bundle is
// fetched.
bool TreasureChestAssets::IsGuest()
{
    const auto& user = QorUserService::User;
    return !user || user->RegLevel == QorEnums::UserRegLevels::Guest;
}

// Falls back to bronze without a user. Underscores are dropped because the word becomes part of
// bundle and asset names.
std::string TreasureChestAssets::RewardsLevelWord()
{
    const auto& user = QorUserService::User;
    const auto level = user ? user->RewardsLevel : QorEnums::UserRewardsLevels::bronze;
    std::string word;
    for (char c : engine::EnumName(level))
        if (c != '_')
            word.push_back(c);
    return word;
}

std::string TreasureChestAssets::GetChestType(std::string_view chestType)
{
    if (chestType == "ftue")
        return IsGuest() ? "guest" : "firsttime";
    if (chestType == "daily")
        return "daily";
    throw std::out_of_range("unknown treasure chest type \"" + std::string(chestType) + "\"");
}

std::string TreasureChestAssets::GetKindBundlePath(std::string_view kind)
{
    return std::string(kBundleFolder) + std::string(kind) + "treasurechest" + kBundleExtension;
}

// Guests get the one guest bundle whatever the kind; a registered user's "daily" gives
// "qor/treasurechest/dailycommon".
std::string TreasureChestAssets::GetCommonPath(std::string_view kind)
{
    if (IsGuest())
        return GetKindBundlePath("guest");
    return std::string(kBundleFolder) + std::string(kind) + "common";
}

std::string TreasureChestAssets::GetAssetBundlePath(std::string_view kind)
{
    return std::string(kBundleFolder) + std::string(kind) + "treasurechest." + RewardsLevelWord();
}

std::string TreasureChestAssets::GetChestAssetPath(std::string_view kind)
{
    const std::string k(kind);
    return "assets/externalqor/clips/treasurechest/" + k + "treasurechest/" + k + "treasurechest.controller";
}

// For "daily" at bronze the path ends in
// "dailytreasurechest/bronze/dailybronze.overridecontroller".
std::string TreasureChestAssets::GetGemAssetPath(std::string_view kind)
{
    const std::string k(kind);
    const std::string level = RewardsLevelWord();
    return "assets/externalqor/clips/treasurechest/" + k + "treasurechest/" + level + "/" + k + level +
           ".overridecontroller";
}

// An unknown type throws before the assignment, so the previous kind and path both stay as they
// were.
bool TreasureChestAssets::SetChestType(std::string_view responseType)
{
    try
    {
        _chestType = GetChestType(responseType);
    }
    catch (const std::out_of_range& error)
    {
        engine::Log::Error(error.what());
        return false;
    }
    _chestPath = GetCommonPath(_chestType);
    return true;
}

// Static and given a handle, because the component can be destroyed while the coroutine is
// suspended; members are reached only through self after a check.
engine::Task<void> TreasureChestAssets::SwapBundle(engine::Handle<TreasureChestAssets> self, Slot slot,
                                                   std::string path)
{
    if (!self)
        co_return;
    auto& held = slot == Slot::Chest ? self->_chestBundle : self->_gemBundle;
    auto& heldName = slot == Slot::Chest ? self->_currentChestBundle : self->_currentGemBundle;
    // A name held without its bundle is a fetch that failed: it is tried again.
    if (heldName == path && held)
        co_return;
    if (held)
        held->Unload();
    held.reset();
    // Clearing the name before the download makes controller requests made meanwhile fail their
    // name check instead of matching the unloaded bundle.
    heldName.clear();

    std::shared_ptr<Utils::AssetBundle> fetched;
    auto keep = [&fetched](std::shared_ptr<Utils::AssetBundle> bundle) { fetched = std::move(bundle); };
    {
        engine::Task<void> fetch = Utils::AssetBundleUtils::LoadAssetBundle(path, std::move(keep));
        co_await fetch;
    }
    if (!self)
    {
        // No slot is left to own the bundle, so it is unloaded here.
        if (fetched)
            fetched->Unload();
        co_return;
    }
    // After a failed fetch the name is held without a bundle: a controller request then delivers none.
    auto& slotBundle = slot == Slot::Chest ? self->_chestBundle : self->_gemBundle;
    auto& slotName = slot == Slot::Chest ? self->_currentChestBundle : self->_currentGemBundle;
    if (slotBundle && slotBundle != fetched)
        slotBundle->Unload();
    slotBundle = std::move(fetched);
    slotName = path;
}

engine::Task<void> TreasureChestAssets::LoadAssets(std::string responseType)
{
    engine::Handle<TreasureChestAssets> self(this);
    if (!SetChestType(responseType))
        co_return;
    {
        engine::Task<void> chest = SwapBundle(self, Slot::Chest, _chestPath);
        co_await chest;
    }
    // The handle is tested first, as the component may have gone during the chest download.
    if (!self || IsGuest())
        co_return;
    self->_gemPath = GetAssetBundlePath(self->_chestType);
    {
        engine::Task<void> gem = SwapBundle(self, Slot::Gem, self->_gemPath);
        co_await gem;
    }
}

// Holding the bundle by shared pointer keeps the object alive across the frame wait, but it may be
// unloaded by then, hence the IsLoaded check. A missing or unparsable asset still calls the
// request, with null.
engine::Task<void> TreasureChestAssets::DeliverController(std::shared_ptr<Utils::AssetBundle> bundle,
                                                          std::string assetPath, ControllerCallback request)
{
    // Reading the asset waits a frame, as an asynchronous asset load does.
    co_await engine::NextFrame{};
    std::shared_ptr<const engine::anim::AnimatorController> controller;
    if (bundle && bundle->IsLoaded())
    {
        if (std::optional<std::string> text = bundle->LoadAssetText(assetPath))
        {
            auto parsed = std::make_shared<engine::anim::AnimatorController>();
            if (engine::anim::AnimatorController::FromJson(*text, *parsed))
                controller = std::move(parsed);
        }
    }
    if (request)
        request(std::move(controller));
}

engine::Task<void> TreasureChestAssets::GetChestController(std::string responseType, ControllerCallback request)
{
    if (!SetChestType(responseType))
        co_return;
    if (_currentChestBundle != _chestPath)
    {
        engine::Log::Error(kNotLoadedError);
        co_return;
    }
    engine::Task<void> deliver = DeliverController(_chestBundle, GetChestAssetPath(_chestType), std::move(request));
    co_await deliver;
}

engine::Task<void> TreasureChestAssets::GetGemController(ControllerCallback request)
{
    // The name is rebuilt from the kind set by the last successful SetChestType and the level as
    // it is now.
    _gemPath = GetAssetBundlePath(_chestType);
    if (_currentGemBundle != _gemPath)
    {
        engine::Log::Error(kNotLoadedError);
        co_return;
    }
    engine::Task<void> deliver = DeliverController(_gemBundle, GetGemAssetPath(_chestType), std::move(request));
    co_await deliver;
}

// Unloads explicitly, since a delivery still waiting for its frame can share ownership and outlive
// the resets below.
void TreasureChestAssets::OnDestroy()
{
    if (_chestBundle)
        _chestBundle->Unload();
    if (_gemBundle)
        _gemBundle->Unload();
    _chestBundle.reset();
    _gemBundle.reset();
    _currentChestBundle.clear();
    _currentGemBundle.clear();
}

} // namespace qor::Objects::Controllers::TreasureChest
