/*
 * Assembles the treasure chest's object tree in code and connects its parts to the chest
 * component. Build puts the canvas group, the asset loader and the chest on the root and stores
 * BuildOverlay as a template; when that template is instantiated under the root, BuildOverlay
 * finds the chest through the parent and fills in its references. Loot lines and flying icons are
 * templates in turn, and each line carries the templates of its own character cells.
 */
#include "framework/rewards/TreasureChestScreen.h"

#include "framework/navigation/PopupParts.h"
#include "framework/rewards/AnimatedNumber.h"
#include "framework/rewards/TreasureChest.h"
#include "framework/rewards/TreasureChestAssets.h"
#include "framework/rewards/TreasureChestItem.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;
namespace Parts = qor::PopupParts;
namespace Chest = Objects::Controllers::TreasureChest;

// Makes a named child with a label on it and returns the label. Without a text the label starts
// empty, as for the names and amounts that are filled in later.
engine::text::Label* Text(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at,
                          const std::string& text = {})
{
    auto* label = Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::text::Label>();
    label->SetText(text);
    return label;
}

engine::ui::Image* Picture(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    auto* image = Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::ui::Image>();
    // With raycasts off, a picture does not catch taps meant for what lies behind it.
    image->SetRaycastTarget(false);
    return image;
}

// One character cell of an amount: its canvas group, its label and the blur strip that sweeps it.
engine::Template<Chest::AnimatedNumber> CellTemplate(std::string name, std::string text)
{
    // The builder keeps its own copy of the text because it runs when a cell is instantiated,
    // after this function has returned.
    return engine::Template<Chest::AnimatedNumber>::WithTransform<RectTransform>(
        std::move(name),
        [text](Object& root)
        {
            root.TransformAs<RectTransform>().SetSizeDelta({48, 80});
            auto* cell = root.AddComponent<Chest::AnimatedNumber>();
            cell->numberCanvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
            cell->numberLabel = Text("Label", root, {48, 80}, {0, 0}, text);
            auto* strip = Picture("Blur Strip", root, {48, 80}, {0, 0});
            cell->blurStrip1 = &strip->GetObject().TransformAs<RectTransform>();
        });
}

engine::Template<Chest::TreasureChestItem> ItemTemplate()
{
    return engine::Template<Chest::TreasureChestItem>::WithTransform<RectTransform>(
        "Treasure Chest Item",
        [](Object& root)
        {
            auto& rect = root.TransformAs<RectTransform>();
            // Both anchors sit at the middle of the parent's top edge, so the negative y that Init
            // computes counts downwards from the top of the list.
            rect.SetAnchors({0.5f, 1}, {0.5f, 1});
            rect.SetSizeDelta({900, 160});
            auto* item = root.AddComponent<Chest::TreasureChestItem>();
            item->rect = &rect;
            item->iconImage = Picture("Icon", root, {140, 140}, {-360, 0});
            item->itemNameLabel = Text("Name", root, {460, 70}, {-40, 40});
            item->itemAmountLabel = Text("Amount", root, {460, 80}, {-40, -35});
            // The plain label has the same place and size as the cells and is switched off, so the
            // amount does not show twice; InitializeAmount still writes the full text to it.
            item->itemAmountLabel->GetObject().SetActive(false);
            Object* amount = Parts::Place("Amount Cells", root, {460, 80}, {-40, -35});
            // The layout group sets the cells side by side in the order InitializeAmount creates
            // them, which is the order of the characters.
            amount->AddComponent<engine::ui::HorizontalLayoutGroup>();
            item->itemAmountContainer = &amount->TransformAs<RectTransform>();
            item->animatedNumberObject = CellTemplate("Digit", "0");
            // A comma cell is 24 wide instead of 48, has an AnimatedComma beside its
            // AnimatedNumber and has no blur strip, so blurStrip1 stays unset. The cells of
            // "1,250" therefore add up to 4 x 48 + 24 = 216 units before any spacing.
            item->animatedCommaObject = engine::Template<Chest::AnimatedNumber>::WithTransform<RectTransform>(
                "Comma",
                [](Object& cellRoot)
                {
                    cellRoot.TransformAs<RectTransform>().SetSizeDelta({24, 80});
                    auto* cell = cellRoot.AddComponent<Chest::AnimatedNumber>();
                    auto* marker = cellRoot.AddComponent<Chest::AnimatedComma>();
                    cell->numberCanvasGroup = cellRoot.AddComponent<engine::ui::CanvasGroup>();
                    // Both components hold the same canvas group, so a change of alpha through
                    // either one shows on the whole cell.
                    marker->numberCanvasGroup = cell->numberCanvasGroup;
                    cell->numberLabel = Text("Label", cellRoot, {24, 80}, {0, 0}, ",");
                });
        });
}

engine::Template<Chest::TreasureChestItemIcon> IconTemplate()
{
    return engine::Template<Chest::TreasureChestItemIcon>::WithTransform<RectTransform>(
        "Treasure Chest Item Icon",
        [](Object& root)
        {
            auto& rect = root.TransformAs<RectTransform>();
            rect.SetSizeDelta({120, 120});
            auto* icon = root.AddComponent<Chest::TreasureChestItemIcon>();
            icon->rect = &rect;
            icon->canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
            icon->iconImage = root.AddComponent<engine::ui::Image>();
            icon->iconImage->SetRaycastTarget(false);
            icon->animator = root.AddComponent<engine::anim::Animator>();
        });
}

// The overlay's parts under the screen object; they set the chest's references when made.
void BuildOverlay(Object& overlay)
{
    Parts::FillParent(overlay);
    // The overlay has to be made as a child of the object that holds the chest. Under any other
    // parent it stays an empty full-size object and no reference is set.
    auto* chest = overlay.Parent() ? overlay.Parent()->GetComponent<TreasureChest>() : nullptr;
    if (!chest)
        return;
    auto* reader = overlay.AddComponent<engine::access::AccessibleGroupRoot>();
    reader->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    reader->traversalPriority = 100; // read before the screens under the overlay
    chest->groupRoot = reader;

    // Takes every tap while the chest is up.
    Object* blocker = Object::Create<RectTransform>("Blocker", &overlay);
    Parts::FillParent(*blocker);
    blocker->AddComponent<engine::ui::Image>();

    auto* audio = overlay.AddComponent<Objects::Controllers::AudioHolder>();
    for (const char* clip : {TreasureChest::kGemLandsSound, TreasureChest::kAnimateItemsSound,
                             TreasureChest::kBannerArrivesSound, TreasureChest::kBannerLeavesSound})
        audio->audioClips.push_back(engine::audio::AudioClip::Create(clip, 0.5f));
    chest->audioHolder = audio;

    Object* chestObject = Parts::Place("Chest", overlay, {900, 900}, {0, 150});
    chest->treasureChest = &chestObject->TransformAs<RectTransform>();
    chest->chestAnimator = chestObject->AddComponent<engine::anim::Animator>();

    Object* chestImage = Parts::Place("Chest Image", *chestObject, {700, 700}, {0, 0});
    chest->openChestBtn = Parts::MakeButton(*chestImage, "Treasure chest");
    chest->accessibleChestButton = chestImage->GetComponent<engine::access::AccessibleButton>();
    chest->chestImageAnimator = chestImage->AddComponent<engine::anim::Animator>();

    Object* gem = Parts::Place("Gem", *chestObject, {200, 200}, {0, 120});
    // The 200 x 200 gem lies within the 700 x 700 chest image, so it has to let taps through to
    // the chest button.
    gem->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    chest->gemAnimator = gem->AddComponent<engine::anim::Animator>();

    chest->counterLabel = Text("Counter", overlay, {300, 90}, {0, 700});

    engine::ui::Button* open = Parts::PlaceButton("Open Button", overlay, {500, 160}, {0, -650}, "Open the chest");
    Text("Label", open->GetObject(), {500, 160}, {0, 0}, "OPEN");
    chest->openBtn = open;
    chest->openBtnRect = &open->GetObject().TransformAs<RectTransform>();
    chest->accessibleOpenButton = open->GetObject().GetComponent<engine::access::AccessibleButton>();

    Object* prizeLabel = Parts::Place("Prize Label", overlay, {900, 120}, {0, 150});
    chest->accessiblePrizeLabel = prizeLabel->AddComponent<engine::access::AccessibleLabel>();

    Object* bannerObject = Parts::Place("Treasure Gained Item", overlay, {900, 200}, {0, 0});
    auto* banner = bannerObject->AddComponent<Chest::TreasureGainedItem>();
    // The banner's Start and UpdateContent move it through this rectangle to (1600, 150), so the
    // centre position given above lasts only until then.
    banner->rect = &bannerObject->TransformAs<RectTransform>();
    banner->iconImage = Picture("Icon", *bannerObject, {160, 160}, {-330, 0});
    banner->itemNameLabel = Text("Name", *bannerObject, {600, 120}, {80, 0});
    chest->treasureGainedItem = banner;

    // Only the recipes are stored here; no line or icon exists until the chest instantiates them.
    chest->itemObject = ItemTemplate();
    chest->treasureChestItemIcon = IconTemplate();

    // Has to follow the wiring of the open button, since it reads the handle set there.
    reader->startElement = chest->accessibleOpenButton.Get();
}

} // namespace

TreasureChest* TreasureChestScreen::Build(Object& root)
{
    Parts::FillParent(root);
    auto* group = root.AddComponent<engine::ui::CanvasGroup>();
    auto* assets = root.AddComponent<Chest::TreasureChestAssets>();
    // The chest sits on the root itself because BuildOverlay looks for it on the overlay's parent.
    auto* chest = root.AddComponent<TreasureChest>();
    chest->canvasGroup = group;
    chest->treasureChestAssets = assets;
    // Most players see one chest a day at most: the overlay is made when the first one loads.
    chest->overlayObject = engine::Template<>::WithTransform<RectTransform>("Overlay", &BuildOverlay);
    return chest;
}

} // namespace qor
