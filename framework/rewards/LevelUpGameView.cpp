/*
 * Dresses the level-up wheel for one rewards level. Reskin picks an LED sprite and a colour from
 * the fields of that level, ReskinWheel spreads the sprite over the light strips, and
 * ReskinBackground tints glow, text and background. Scene parts are reached through handles looked
 * up at the moment of use, so a layout that lacks some of them is dressed as far as it goes, and a
 * repeated call overwrites the earlier skin.
 */
#include "framework/rewards/LevelUpGameView.h"

#include "framework/navigation/Uninav.h"

#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/ImageTexture.h"

namespace qor
{

void LevelUpGameView::Reskin(QorEnums::UserRewardsLevels userLevel)
{
    // The icon is whatever texture the navigation bar holds now, whatever `userLevel` says, so
    // that texture must be current before this runs.
    if (engine::ui::RawImage* image = wheelLevelImage.Get())
        image->SetTexture(engine::ui::ToUiTexture(Uninav::RewardIconImageTexture));

    using L = QorEnums::UserRewardsLevels;
    switch (userLevel)
    {
    case L::gold:
        ReskinWheel(goldLed);
        ReskinBackground(gold_r, gold_g, gold_b, gold_a);
        break;
    case L::platinum:
        ReskinWheel(platinumLed);
        ReskinBackground(platinum_r, platinum_g, platinum_b, platinum_a);
        break;
    case L::emerald:
        ReskinWheel(emeraldLed);
        ReskinBackground(emerald_r, emerald_g, emerald_b, emerald_a);
        break;
    case L::amethyst:
        ReskinWheel(amethystLed);
        ReskinBackground(amethyst_r, amethyst_g, amethyst_b, amethyst_a);
        break;
    case L::sapphire:
        ReskinWheel(sapphireLed);
        ReskinBackground(sapphire_r, sapphire_g, sapphire_b, sapphire_a);
        break;
    case L::ruby:
        ReskinWheel(rubyLed);
        ReskinBackground(ruby_r, ruby_g, ruby_b, ruby_a);
        break;
    case L::diamond:
        ReskinWheel(diamondLed);
        ReskinBackground(diamond_r, diamond_g, diamond_b, diamond_a);
        break;
    case L::yellow_diamond:
        ReskinWheel(yellowDiamondLed);
        ReskinBackground(yellowDiamond_r, yellowDiamond_g, yellowDiamond_b, yellowDiamond_a);
        break;
    case L::black_diamond:
        ReskinWheel(blackDiamondLed);
        ReskinBackground(blackDiamond_r, blackDiamond_g, blackDiamond_b, blackDiamond_a);
        break;
    case L::red_diamond:
        ReskinWheel(redDiamondLed);
        ReskinBackground(redDiamond_r, redDiamond_g, redDiamond_b, redDiamond_a);
        break;
    default:
        ReskinWheel(silverLed);
        ReskinBackground(silver_r, silver_g, silver_b, silver_a);
        break;
    }
}

void LevelUpGameView::ReskinWheel(const std::shared_ptr<engine::ui::Sprite>& ledSprite)
{
    // A holder that is gone is skipped; a null `ledSprite` is still handed to the images.
    for (const auto* holder : {&leftWheelLedObj, &rightWheelLedObj, &leftWheelOuterLedObj, &rightWheelOuterLedObj})
        if (engine::Object* object = holder->Get())
            for (engine::ui::Image* image : object->GetComponentsInChildren<engine::ui::Image>(true))
                image->SetSprite(ledSprite);
}

void LevelUpGameView::ReskinBackground(float r, float g, float b, float a)
{
    const engine::Color color{r, g, b, a};
    if (engine::ui::Image* glow = bgGlow.Get())
        glow->SetColor(color);
    if (engine::text::Label* text = levelText.Get())
        text->SetColor(color);
    // The level's own alpha is dropped here: 1, 0.8, 0, 1 gives the glow alpha 1 but the
    // background 1, 0.8, 0, 0.1.
    if (engine::ui::Image* background = bgImage.Get())
        background->SetColor({r, g, b, 0.1f});
}

} // namespace qor
