#pragma once

namespace engine
{
class Object;
}

namespace qor
{

class TreasureChest;

// The plain layout of the treasure chest: the screen object with its hidden canvas group, the asset
// loader and the template of the overlay, which the chest makes when a chest first loads: a
// full-screen blocker with a screen-reader dialog group, the chest (its animators, the gem and the
// chest button), the visit counter, the open button, the screen reader's prize label, the banner, the
// sound clips and the templates of a loot line and of a flying icon. Loot lines, icons and digit
// cells are made only when a chest opens.
class TreasureChestScreen final
{
public:
    TreasureChestScreen() = delete;

    // Lays the chest out on `root` (the screen object) and returns its component.
    static TreasureChest* Build(engine::Object& root);
};

} // namespace qor
