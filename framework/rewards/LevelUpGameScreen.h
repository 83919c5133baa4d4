#pragma once

namespace engine
{
class Object;
}

namespace qor
{

class LevelUpGame;

// The plain layout of the level-up wheel: the intro panel over the wheel panel (reel window, light
// strips, glow, stars, spin and close buttons, level skin) and the result popup, every reference of
// the wheel set. The reel stacks its cells top to bottom, evenly spaced and centred on its pivot,
// inside a window centred on the reel's parent.
class LevelUpGameScreen final
{
public:
    LevelUpGameScreen() = delete;

    static constexpr int LightsPerStrip = 8;
    static constexpr float CellHeight = 120;
    static constexpr float CellSpacing = 10;

    // Makes `root` the wheel's screen (stretched over its parent); returns the wheel.
    static LevelUpGame* Build(engine::Object& root);
};

} // namespace qor
