/*
 * Builds the level-up wheel's whole object tree in code and hands back the wheel component with
 * its layout handles filled. The build goes from back to front: a full-size blocker, the wheel
 * panel with skin, reel, lights and buttons, the intro panel, and last the result popup.
 * File-local helpers make the repeated parts, and positions are offsets from the parent's centre.
 * Nothing here starts a game or attaches a click action; the canvas groups start without taking
 * input.
 */
#include "framework/rewards/LevelUpGameScreen.h"

#include "framework/navigation/PopupParts.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/LevelUpGameEnd.h"
#include "framework/rewards/LevelUpGameView.h"
#include "framework/rewards/LevelUpPrize.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
namespace Parts = qor::PopupParts;
using Parts::SpokenLabel;

// Raycasts start off whatever the alpha, so even the wheel panel, built at alpha 1, takes no input
// until the running code turns them on.
engine::ui::CanvasGroup* Group(Object& object, float alpha)
{
    auto* group = object.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(false);
    return group;
}

Object* Stretched(std::string name, Object& parent)
{
    Object* object = Object::Create<engine::ui::RectTransform>(std::move(name), &parent);
    Parts::FillParent(*object);
    return object;
}

engine::ui::Image* Picture(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at, float alpha = 1)
{
    auto* image = Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::ui::Image>();
    image->SetAlpha(alpha);
    return image;
}

// A strip of lights, top to bottom, each dark until the chase lights it.
Object* LightStrip(std::string name, Object& parent, float x)
{
    Object* strip = Parts::Place(std::move(name), parent, {40, 700}, {x, 0});
    // Lights step down by 90 from 315: 315, 225, 135 and so on. Eight lights would end at -315,
    // centred on the strip; another count needs a new start or step to stay centred.
    for (int i = 0; i < LevelUpGameScreen::LightsPerStrip; ++i)
        Picture("Light", *strip, {30, 30}, {0, 315.0f - 90.0f * i}, 0);
    return strip;
}

// A ring of LED pictures that the level skin recolours.
Object* Leds(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at, int count)
{
    Object* leds = Parts::Place(std::move(name), parent, size, at);
    // Spreads the pictures evenly so that the first and last touch the ends of the column. For
    // height 760 and count 6, the centres run from 368 down to -368 in steps of 147.2. The count
    // must be at least 2, because the step divides by count - 1.
    for (int i = 0; i < count; ++i)
        Picture("Led", *leds, {24, 24}, {0, size.y / 2 - 12 - (size.y - 24) * i / (count - 1)});
    return leds;
}

// One reel cell: a token icon and the amount.
engine::Template<LevelUpPrize> PrizeTemplate()
{
    return engine::Template<LevelUpPrize>::WithTransform<engine::ui::RectTransform>(
        "Prize", [](Object& root)
        {
            // The reel's layout does not size its children, so this size is what the stacking
            // uses. The height has to stay the same constant that the window and the prize glow
            // are built from.
            root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({420, LevelUpGameScreen::CellHeight});
            auto* prize = root.AddComponent<LevelUpPrize>();
            Object* tokens = Parts::Place("Tokens", root, {420, LevelUpGameScreen::CellHeight}, {0, 0});
            // The icon spans -195 to -105 and the amount below -100 to 200, so the two stay apart
            // inside the 420 wide cell.
            Picture("Token Icon", *tokens, {90, 90}, {-150, 0});
            auto* amount = Parts::Place("Amount", *tokens, {300, 100}, {50, 0})->AddComponent<engine::text::Label>();
            amount->SetHorizontalAlignment(engine::text::Label::HorizontalAlignment::Center);
            // Icon and amount are both children of this container, so hiding or moving it takes
            // the whole cell content along.
            prize->tokenContainer = tokens;
        });
}

LevelUpGameView* BuildView(Object& panel)
{
    Object* skin = Stretched("Level Skin", panel);
    auto* view = skin->AddComponent<LevelUpGameView>();
    view->bgImage = Picture("Background", *skin, {1080, 1920}, {0, 0});
    view->bgGlow = Picture("Background Glow", *skin, {1000, 1000}, {0, 0});
    view->wheelLevelImage = Parts::Place("Level Image", *skin, {200, 200}, {0, 620})->AddComponent<engine::ui::RawImage>();
    view->levelText = SpokenLabel("Level", *skin, {700, 120}, {0, 480});
    // The columns sit outside the reel window, whose half width is 230: light strips at 260, these
    // LEDs at 300 and the outer ones at 360. With 24 wide LEDs and 30 wide lights, none of them
    // overlap.
    view->leftWheelLedObj = Leds("Left Leds", *skin, {30, 760}, {-300, 0}, 6);
    view->rightWheelLedObj = Leds("Right Leds", *skin, {30, 760}, {300, 0}, 6);
    view->leftWheelOuterLedObj = Leds("Left Outer Leds", *skin, {30, 860}, {-360, 0}, 8);
    view->rightWheelOuterLedObj = Leds("Right Outer Leds", *skin, {30, 860}, {360, 0}, 8);
    return view;
}

Objects::LevelUpGameEnd* BuildResult(Object& root)
{
    Object* popupRoot = Stretched("Level Up Result", root);
    auto* popup = popupRoot->AddComponent<Objects::LevelUpGameEnd>();
    popup->canvas = Group(*popupRoot, 0);
    auto* group = popupRoot->AddComponent<engine::access::AccessibleGroupRoot>();
    group->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    group->traversalPriority = 100;
    popup->accessibleUIGroupRoot = group;
    // Lies behind the panel and fills the screen, so once the group blocks raycasts, presses
    // beside the popup do not reach the wheel.
    Stretched("Blocker", *popupRoot)->AddComponent<engine::ui::Image>();
    Object* panel = Parts::Place("Popup", *popupRoot, {900, 1000}, {0, 0});
    Picture("Background", *panel, {900, 1000}, {0, 0});
    popup->winningLabel = SpokenLabel("Winning", *panel, {800, 260}, {0, 280});
    popup->prizeAmountLabel = SpokenLabel("Prize Amount", *panel, {800, 160}, {0, 60});
    popup->reminderLabel = SpokenLabel("Reminder", *panel, {800, 160}, {0, -140});
    // This text is fixed here; the popup's SetCopy fills only the other two labels.
    popup->reminderLabel->SetText("Your tokens have been added to your balance.");
    popup->continueBtn = Parts::PlaceButton("Continue Button", *panel, {600, 160}, {0, -380}, "Continue");
    // Has to follow the creation of the winning label, whose accessible element becomes the
    // dialog's starting point.
    group->startElement = popup->winningLabel->GetComponent<engine::access::AccessibleElement>();
    return popup;
}

} // namespace

LevelUpGame* LevelUpGameScreen::Build(Object& root)
{
    Parts::FillParent(root);
    // The handles are assigned after the component is added, so anything it does while being added
    // would still find them empty.
    auto* wheel = root.AddComponent<LevelUpGame>();
    wheel->canvasGroup = Group(root, 0);
    wheel->audioHolder = root.AddComponent<Objects::Controllers::AudioHolder>();
    Stretched("Blocker", root)->AddComponent<engine::ui::Image>();

    // The wheel panel.
    Object* game = Stretched("Wheel Panel", root);
    wheel->gameCanvasGroup = Group(*game, 1);
    wheel->gameGroupRoot = game->AddComponent<engine::access::AccessibleGroupRoot>();
    wheel->levelUpGameView = BuildView(*game);

    engine::ui::Image* noise = Picture("Noise Glow", *game, {700, 700}, {0, 0});
    // The wheel and the picture share this one material, so a change made through the wheel's
    // pointer shows on the glow.
    wheel->noiseGlowMaterial = std::make_shared<engine::ui::Material>("Noise Glow");
    noise->SetMaterial(wheel->noiseGlowMaterial);
    wheel->noiseGlowTransform = &noise->GetTransform();
    // At zero scale the glow exists but has no visible size until the wheel scales it up.
    noise->GetTransform().SetLocalScale(engine::Vector3::Zero());
    wheel->starsParticleSystem = Parts::Place("Stars", *game, {1080, 1920}, {0, 0})->AddComponent<engine::fx::ParticleSystem>();

    // The reel window, centred on the panel; the reel inside it centred on its pivot.
    Object* window = Parts::Place("Reel Window", *game, {460, 3 * CellHeight + 2 * CellSpacing}, {0, 0});
    // Clips the reel to the window, which is exactly three cells and the two gaps between them
    // high.
    window->AddComponent<engine::ui::RectMask2D>();
    Object* reel = Parts::Place("Prize Roll", *window, {460, 0}, {0, 0});
    auto& reelRect = reel->TransformAs<engine::ui::RectTransform>();
    // With a centred pivot the reel grows equally up and down as cells are added, and its stop
    // position depends on that. With 5 cells the third is at the centre when the reel is at 0;
    // with 7 it is one cell plus one gap higher, so the reel must stop that much lower.
    reelRect.SetPivot({0.5f, 0.5f});
    auto* stack = reel->AddComponent<engine::ui::VerticalLayoutGroup>();
    stack->SetSpacing(CellSpacing);
    stack->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    // The four switches below keep cells at their template size; stretched cells would no longer
    // match the spacing that the window assumes.
    stack->SetChildControlWidth(false);
    stack->SetChildControlHeight(false);
    stack->SetChildForceExpandWidth(false);
    stack->SetChildForceExpandHeight(false);
    // The reel is created with height 0 and takes its height from its cells and gaps, so it
    // follows the number of cells.
    reel->AddComponent<engine::ui::ContentSizeFitter>()->SetVerticalFit(
        engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    wheel->prizeRollContainer = &reelRect;
    wheel->prizePrefab = PrizeTemplate();
    // Sits over the middle cell of the window, 10 units taller at the top and the bottom, and
    // stays invisible until its alpha is raised.
    wheel->prizeGlow = Picture("Prize Glow", *game, {480, CellHeight + 20}, {0, 0}, 0);

    wheel->leftWheelLightObj = LightStrip("Left Lights", *game, -260);
    wheel->rightWheelLightObj = LightStrip("Right Lights", *game, 260);

    // Created before the button so that it lies behind it, showing 30 units at each side and 20
    // above and below.
    wheel->spinBtnGlow = Picture("Spin Glow", *game, {560, 200}, {0, -620});
    wheel->spinBtn = Parts::PlaceButton("Spin Button", *game, {500, 160}, {0, -620}, "Spin");
    wheel->closeBtn = Parts::PlaceButton("Close Button", *game, {120, 120}, {440, 820}, "Close");

    // The intro panel over the wheel.
    Object* intro = Stretched("Intro Panel", root);
    wheel->overlayCanvasGroup = Group(*intro, 0);
    wheel->overlayGroupRoot = intro->AddComponent<engine::access::AccessibleGroupRoot>();
    Stretched("Dim", *intro)->AddComponent<engine::ui::Image>();
    wheel->levelIcon = Parts::Place("Level Icon", *intro, {240, 240}, {0, 520})->AddComponent<engine::ui::RawImage>();
    wheel->levelText = SpokenLabel("Level", *intro, {800, 140}, {0, 330});
    wheel->headerText = SpokenLabel("Header", *intro, {900, 120}, {0, 160});
    wheel->subHeaderText = SpokenLabel("Sub Header", *intro, {900, 120}, {0, 30});
    wheel->footerText = SpokenLabel("Footer", *intro, {900, 200}, {0, -140});
    wheel->playNowBtn = Parts::PlaceButton("Play Now Button", *intro, {600, 160}, {0, -420}, "Play now");

    // Built last so that the result lies over both the wheel and the intro panel.
    wheel->levelUpGameEnd = BuildResult(root);
    return wheel;
}

} // namespace qor
