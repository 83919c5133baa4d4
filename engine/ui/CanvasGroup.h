#pragma once

#include "engine/core/Component.h"

namespace engine::ui
{

// Alpha, interactivity and raycast blocking for a whole subtree. Effective values combine every
// enabled group from the object up to the first group that ignores its parents: alphas multiply,
// interactable and blocksRaycasts hold only when every such group allows them.
class CanvasGroup : public Component
{
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // The values in effect for this group's object (this group and the ones above it).
    float EffectiveAlpha() const;
    bool EffectiveInteractable() const;
    bool EffectiveBlocksRaycasts() const;

    // The values in effect on any object (1 / true when no group is above it).
    static float AlphaFor(const engine::Object& object);
    static bool InteractableFor(const engine::Object& object);
    static bool BlocksRaycastsFor(const engine::Object& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
