#pragma once

namespace engine
{
class Object;
}

namespace LobbyComponents
{

class SpeedRoundFeature;

// The lobby's speed-round strip in code: a horizontal scroll view whose content lays the tiles out in
// a row, and the tile template (time label, the three mode panels, the playable foreground, the
// button and its spoken label and button).
struct SpeedRoundFeatureBuilder
{
    SpeedRoundFeatureBuilder() = delete;

    static SpeedRoundFeature* Build(engine::Object* parent);
};

} // namespace LobbyComponents
