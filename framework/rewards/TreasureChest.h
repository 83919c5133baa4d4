#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace qor
{

// The daily treasure chest: its status from the server. (The chest overlay and its opening come with
// their own code.)
class TreasureChest final : public engine::Component
{
public:
    static inline TreasureChest* Instance = nullptr;
    // Set at the end of its start-up.
    static inline bool IsInitialized = false;

    // Loads the chest's state from the server when it may; otherwise ends at once.
    engine::Task<void> ChestStatusServerCall();
    // Shows the chest unless it was shown already or is not ready; returns at once.
    void ShowChest();
    bool ChestReady() const { return _ready; }
    bool ChestShown() const { return _shown; }

    static void ResetStatics()
    {
        Instance = nullptr;
        IsInitialized = false;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool _ready = false;
    bool _shown = false;
};

} // namespace qor
