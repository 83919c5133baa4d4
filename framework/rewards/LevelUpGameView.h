#pragma once

#include "framework/records/QorEnums.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Image;
class RawImage;
class Sprite;
} // namespace engine::ui

namespace qor
{

// The level skin of the level-up wheel: LED sprites and a background colour per rewards level.
// Every value comes from the screen's layout.
class LevelUpGameView final : public engine::Component
{
public:
    engine::Handle<engine::Object> leftWheelLedObj;
    engine::Handle<engine::Object> rightWheelLedObj;
    engine::Handle<engine::Object> leftWheelOuterLedObj;
    engine::Handle<engine::Object> rightWheelOuterLedObj;
    engine::Handle<engine::ui::Image> bgGlow;
    engine::Handle<engine::ui::Image> bgImage;
    engine::Handle<engine::text::Label> levelText;
    engine::Handle<engine::ui::RawImage> wheelLevelImage;

    std::shared_ptr<engine::ui::Sprite> silverLed, goldLed, platinumLed, emeraldLed, amethystLed, sapphireLed,
        rubyLed, diamondLed, yellowDiamondLed, blackDiamondLed, redDiamondLed;

    float silver_r = 1, silver_g = 1, silver_b = 1, silver_a = 1;
    float gold_r = 1, gold_g = 1, gold_b = 1, gold_a = 1;
    float platinum_r = 1, platinum_g = 1, platinum_b = 1, platinum_a = 1;
    float emerald_r = 1, emerald_g = 1, emerald_b = 1, emerald_a = 1;
    float amethyst_r = 1, amethyst_g = 1, amethyst_b = 1, amethyst_a = 1;
    float sapphire_r = 1, sapphire_g = 1, sapphire_b = 1, sapphire_a = 1;
    float ruby_r = 1, ruby_g = 1, ruby_b = 1, ruby_a = 1;
    float diamond_r = 1, diamond_g = 1, diamond_b = 1, diamond_a = 1;
    float yellowDiamond_r = 1, yellowDiamond_g = 1, yellowDiamond_b = 1, yellowDiamond_a = 1;
    float blackDiamond_r = 1, blackDiamond_g = 1, blackDiamond_b = 1, blackDiamond_a = 1;
    float redDiamond_r = 1, redDiamond_g = 1, redDiamond_b = 1, redDiamond_a = 1;

    // The navigation bar's level icon, the level's LED sprite and colour (bronze, silver and anything
    // unknown look like silver).
    void Reskin(QorEnums::UserRewardsLevels userLevel);
    // The sprite on every image under the four LED objects.
    void ReskinWheel(const std::shared_ptr<engine::ui::Sprite>& ledSprite);
    // The colour on the glow and the level text; the background takes it at alpha 0.1.
    void ReskinBackground(float r, float g, float b, float a);
};

} // namespace qor
