/*
 * Combines the groups along an object's parent chain into one alpha, one interactable flag and one
 * raycast flag. The static queries fold over ForEachGroup from neutral starting values, and the
 * Effective members ask them about the group's own object. Nothing is cached, so each query walks
 * the chain again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine::ui
{

namespace
{

// Walks the enabled groups from `object` upwards, stopping after one that ignores its parents.
template <class Fn>
void ForEachGroup(const engine::Object& object, Fn&& fn)
{
    for (const engine::Object* o = &object; o; o = o->Parent())
    {
        bool stop = false;
        for (const auto& component : o->ComponentList())
        {
            CanvasGroup* g = engine::detail::ComponentCast<CanvasGroup>(component.get());
            // A disabled group is skipped whole, its IgnoreParentGroups included.
            if (!g || !g->IsAlive() || !g->Enabled())
                continue;
            fn(*g);
            stop = stop || g->IgnoreParentGroups();
        }
        // Tested after the component loop, so other enabled groups on the same object still count.
        if (stop)
            return;
    }
}

} // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = Mathf::Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha() const { return AlphaFor(GetObject()); }
bool CanvasGroup::EffectiveInteractable() const { return InteractableFor(GetObject()); }
bool CanvasGroup::EffectiveBlocksRaycasts() const { return BlocksRaycastsFor(GetObject()); }

float CanvasGroup::AlphaFor(const engine::Object& object)
{
    float alpha = 1.0f;
    // Groups of 0.5 and 0.4 on the chain give 0.2.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g._alpha; });
    return alpha;
}

bool CanvasGroup::InteractableFor(const engine::Object& object)
{
    bool value = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { value = value && g._interactable; });
    return value;
}

bool CanvasGroup::BlocksRaycastsFor(const engine::Object& object)
{
    bool value = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { value = value && g._blocksRaycasts; });
    return value;
}

} // namespace engine::ui
