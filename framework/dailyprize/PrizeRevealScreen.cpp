/*
 * Builds the whole popup in code, from the outside in: a hidden root, a blocker, a safe area, then
 * a panel with three full-size screens. Small helpers create each object and position it by
 * fractions of its parent, and Build stores the results in the controller's public handles.
 * Nothing is animated or filled with contest data here. All three screens lie on top of one
 * another, and only the root is hidden, so choosing which screen to show is left to the
 * controller.
 */
#include "framework/dailyprize/PrizeRevealScreen.h"

#include "framework/dailyprize/PrizeRevealPopupController.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/navigation/PopupParts.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;
using Popup = Objects::Controllers::DailyPrize::PrizeRevealPopupController;
using Card = Objects::Controllers::DailyPrize::ProductController;

// Every object made here gets a RectTransform, which is what lets Place ask for one with
// TransformAs.
Object* Child(std::string name, Object& parent)
{
    return Object::Create<RectTransform>(std::move(name), &parent);
}

using PopupParts::FillParent;

// A box of the given size whose centre sits at (x, y) of its parent's size (0 to 1).
RectTransform& Place(Object& object, float x, float y, float width, float height)
{
    // Both anchors are the same point and the pivot is the centre, so the size is absolute and
    // only the position scales with the parent. In the 960 x 1500 panel, a 100 x 100 button at
    // (0.93, 0.95) has its centre at (892.8, 1425), leaving 17.2 units to the right edge and 25 to
    // the top.
    auto& rect = object.TransformAs<RectTransform>();
    rect.SetAnchors({x, y}, {x, y});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::ui::Image* Picture(std::string name, Object& parent)
{
    auto* image = Child(std::move(name), parent)->AddComponent<engine::ui::Image>();
    // Pictures are decoration. If they accepted taps, one lying over a button would swallow the
    // press. No size is set here, so a picture keeps the default rectangle unless the caller
    // places it.
    image->SetRaycastTarget(false);
    return image;
}

// Every label gets the same 800 x 90 box, whatever the size of its parent, so it can reach beyond
// a narrow one.
engine::text::Label* Text(std::string name, Object& parent, float x, float y)
{
    Object* object = Child(std::move(name), parent);
    Place(*object, x, y, 800, 90);
    return object->AddComponent<engine::text::Label>();
}

// The spoken text is what a screen reader says for the button, so it should describe the action
// even where the button shows only an icon.
engine::ui::Button* ButtonAt(std::string name, Object& parent, float x, float y, float width, float height,
                             const std::string& spoken)
{
    Object* object = Child(std::move(name), parent);
    Place(*object, x, y, width, height);
    return PopupParts::MakeButton(*object, spoken);
}

// A canvas group on the filling object lets a whole screen fade or stop taking taps as one. Its
// alpha is left at the default here.
engine::ui::CanvasGroup* Screen(std::string name, Object& parent)
{
    Object* object = Child(std::move(name), parent);
    FillParent(*object);
    return object->AddComponent<engine::ui::CanvasGroup>();
}

// The root goes on the screen's own object, so the reader treats that screen's contents as one
// dialog, separate from the other screens.
engine::access::AccessibleGroupRoot* ReaderRoot(engine::ui::CanvasGroup& screen)
{
    auto* root = screen.GetObject().AddComponent<engine::access::AccessibleGroupRoot>();
    root->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    return root;
}

Card* BuildCard(Object& parent)
{
    Object* object = Child("Prize Card", parent);
    Place(*object, 0.5f, 0.55f, 600, 600);
    auto* card = object->AddComponent<Card>();
    // The fitter is on the card and the picture fills the card, so a change of aspect ratio
    // reshapes the whole card. Labels are placed by fractions of the card and move with it.
    card->productAspectRatio = object->AddComponent<engine::ui::AspectRatioFitter>();
    card->productImage = Child("Picture", *object)->AddComponent<engine::ui::RawImage>();
    card->productImage->SetRaycastTarget(false);
    FillParent(card->productImage->GetObject());
    // Points at the picture's object and not at the card, so switching it off hides the picture
    // but leaves the labels.
    card->productGameObject = &card->productImage->GetObject();
    // The card is 600 wide and its labels 800, so they overhang by 100 on each side. The card's
    // centre is at x = 480, so they span 80 to 880 and still fit the 960 panel.
    card->titleLabel = Text("Title", *object, 0.5f, 0.1f);
    card->productCopyLabel = Text("Copy", *object, 0.5f, 0.0f);
    card->valueBannerLabel = Text("Value Banner", *object, 0.5f, 0.9f);
    card->prizeDetailValueBannerLabel = Text("Detail Value Banner", *object, 0.5f, 0.95f);
    card->productValue = Text("Value", *object, 0.5f, 0.8f);
    card->productValueBg = Text("Value Bg", *object, 0.5f, 0.8f);
    card->productOverlay = Picture("Overlay", *object);
    card->productTitleContainerTransform = &Child("Title Box", *object)->TransformAs<RectTransform>();
    card->productValueContainerTransform = &Child("Value Box", *object)->TransformAs<RectTransform>();
    return card;
}

} // namespace

Popup* PrizeRevealScreen::Build(Object& parent)
{
    Object* object = Child("Prize Reveal Popup", parent);
    FillParent(*object);
    // The controller is added first so that each part can be stored in it as soon as it exists.
    // Until Build returns, some of its handles are still empty.
    auto* popup = object->AddComponent<Popup>();
    popup->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
    // The popup starts invisible and lets taps through. Without the second call, an unseen
    // full-screen popup would block the daily prize screen beneath it.
    popup->mainCanvasGroup->SetAlpha(0);
    popup->mainCanvasGroup->SetBlocksRaycasts(false);

    // The blocker takes every tap outside the panel while the popup is up.
    Object* blocker = Child("Blocker", *object);
    // Created before the safe area, so it comes earlier among the root's children and the panel
    // lies over it. Its image is added directly and not through Picture, which would have stopped
    // it from catching taps.
    FillParent(*blocker);
    popup->blockerCanvasGroup = blocker->AddComponent<engine::ui::CanvasGroup>();
    popup->blurImage = blocker->AddComponent<engine::ui::Image>();
    popup->blurImage->SetColor(engine::Color(0, 0, 0, 0.6f));

    Object* safeArea = Child("Safe Area", *object);
    popup->popupSafeAreaTransform = &FillParent(*safeArea);
    Object* panel = Child("Panel", *safeArea);
    popup->popupPanelContainerTransform = &Place(*panel, 0.5f, 0.5f, 960, 1500);
    popup->backgroundImage = panel->AddComponent<engine::ui::Image>();

    // Drawing screen.
    engine::ui::CanvasGroup* drawing = Screen("Drawing Screen", *panel);
    // Screens fill the panel, so the fractions below are fractions of 960 x 1500. The prize name
    // at 0.4 covers heights 555 to 645, the copy at 0.3 covers 405 to 495, and the confirm button
    // at 0.1 covers 75 to 225.
    Object& d = drawing->GetObject();
    popup->drawingCanvasGroup = drawing;
    popup->drawingAccessibleGroupRoot = ReaderRoot(*drawing);
    popup->drawingHeader = Picture("Header", d);
    popup->drawingPrizeImage = Child("Prize Picture", d)->AddComponent<engine::ui::RawImage>();
    popup->drawingPrizeImage->SetRaycastTarget(false);
    popup->drawingPrizeImageAspectRatioFitter =
        popup->drawingPrizeImage->GetObject().AddComponent<engine::ui::AspectRatioFitter>();
    popup->drawingPrizeContainerBg = Picture("Prize Container", d);
    popup->drawingPrizeLabel = Text("Prize Name", d, 0.5f, 0.4f);
    popup->drawingCopyLabel = Text("Copy", d, 0.5f, 0.3f);
    // This sentence is the same for every prize, so it is set once here; the prize name depends on
    // the contest and stays blank.
    popup->drawingCopyLabel->SetText("The drawing has taken place!");
    popup->drawingConfirmBtn = ButtonAt("Confirm", d, 0.5f, 0.1f, 500, 150, "Continue");
    popup->drawingTopCloseBtn = ButtonAt("Close", d, 0.93f, 0.95f, 100, 100, "Close");

    // Winner screen.
    engine::ui::CanvasGroup* winner = Screen("Winner Screen", *panel);
    Object& w = winner->GetObject();
    popup->winnerRevealCanvasGroup = winner;
    popup->winnerRevealAccessibleGroupRoot = ReaderRoot(*winner);
    popup->winnerRevealHeader = Picture("Header", w);
    popup->winnerRevealPrizeImage = Child("Prize Picture", w)->AddComponent<engine::ui::RawImage>();
    popup->winnerRevealPrizeImage->SetRaycastTarget(false);
    popup->winnerRevealPrizeImageAspectRatioFitter =
        popup->winnerRevealPrizeImage->GetObject().AddComponent<engine::ui::AspectRatioFitter>();
    popup->winnerRevealPrizeContainerBackground = Picture("Prize Container", w);
    // Three lines have to fit here where the drawing screen has two. At 0.45, 0.38 and 0.3 their
    // centres are at 675, 570 and 450, so boxes 90 high stay clear of each other.
    popup->winnerRevealDateLabel = Text("Date", w, 0.5f, 0.45f);
    popup->winnerRevealPrizeLabel = Text("Prize Name", w, 0.5f, 0.38f);
    popup->winnerRevealNameLabel = Text("Winner Name", w, 0.5f, 0.3f);
    popup->winnerRevealConfirmBtn = ButtonAt("Confirm", w, 0.5f, 0.1f, 500, 150, "Continue");
    popup->winnerRevealTopCloseBtn = ButtonAt("Close", w, 0.93f, 0.95f, 100, 100, "Close");
    popup->entriesParticleSystem = Child("Ticket Burst", w)->AddComponent<engine::fx::ParticleSystem>();

    // Gift-box screen.
    engine::ui::CanvasGroup* gift = Screen("Gift Box Screen", *panel);
    Object& g = gift->GetObject();
    popup->prizeRevealCanvasGroup = gift;
    popup->prizeRevealAccessibleGroupRoot = ReaderRoot(*gift);
    popup->prizeRevealHeader = Picture("Header", g);
    popup->prizeRevealGlowImage = Picture("Glow", g);
    popup->centralRaysImage = Picture("Central Rays", g);
    popup->upperRaysImage = Picture("Upper Rays", g);
    popup->lowerRaysImage = Picture("Lower Rays", g);
    popup->prizeRevealBoxBackground = Picture("Box Background", g);
    // The card is built before the box, base and lid, so it comes earlier among the children and
    // they can cover it until the box opens.
    engine::ui::CanvasGroup* prizeGroup = Screen("Prize", g);
    popup->prizeCanvasGroup = prizeGroup;
    popup->prizeContainer = BuildCard(prizeGroup->GetObject());
    popup->prizeRevealBoxImage = Picture("Box", g);
    Object* base = Child("Box Base", g);
    // The base covers heights 525 to 825 and the lid below covers 820 to 980, so they overlap by 5
    // units and show no gap. The lid is also 20 wider on each side. Moving or resizing one means
    // adjusting the other.
    popup->prizeRevealBoxBaseContainerTransform = &Place(*base, 0.5f, 0.45f, 500, 300);
    popup->prizeRevealBoxBaseImage = Picture("Base", *base);
    popup->prizeRevealBoxBaseGlowImage = Picture("Base Glow", *base);
    Object* lid = Child("Box Lid", g);
    popup->prizeRevealBoxLidContainerTransform = &Place(*lid, 0.5f, 0.6f, 540, 160);
    popup->prizeRevealBoxLidImage = Picture("Lid", *lid);
    popup->prizeRevealBoxLidGlowImage = Picture("Lid Glow", *lid);
    // Both targets lie outside the panel. Centred on height -300, the 300-high base is wholly
    // below it; centred on 1800, the 160-high lid is wholly above the top at 1500. They share a
    // parent with the parts, so positions compare directly.
    popup->prizeRevealBoxBaseTargetTransform = &Place(*Child("Base Target", g), 0.5f, -0.2f, 10, 10);
    popup->prizeRevealBoxLidTargetTransform = &Place(*Child("Lid Target", g), 0.5f, 1.2f, 10, 10);
    Object* unwrapCaption = Child("Unwrap Caption", g);
    popup->prizeRevealUnwrapLabelTransform = &Place(*unwrapCaption, 0.5f, 0.25f, 600, 100);
    popup->prizeRevealUnwrapLabelBg = Text("Caption Bg", *unwrapCaption, 0.5f, 0.5f);
    popup->prizeRevealUnwrapLabelFg = Text("Caption", *unwrapCaption, 0.5f, 0.5f);
    popup->prizeRevealUnwrapLabelFg->SetText("Tap to unwrap");
    // The button covers heights 450 to 1050 and 180 to 780 across, which takes in all of the base
    // and the lid, so a tap anywhere on the box counts.
    popup->prizeRevealUnwrapBtn = ButtonAt("Unwrap", g, 0.5f, 0.5f, 600, 600, "Unwrap the gift box");
    popup->confettiParticleSystem = Child("Confetti", g)->AddComponent<engine::fx::ParticleSystem>();
    // The bonus area is a full-size group inside the gift-box screen with its own reader root, so
    // it can appear after the box opens without replacing the screen.
    engine::ui::CanvasGroup* bonus = Screen("Bonus", g);
    Object& b = bonus->GetObject();
    popup->bonusCanvasGroup = bonus;
    popup->bonusAccessibleGroupRoot = ReaderRoot(*bonus);
    Object* copy = Child("Bonus Copy", b);
    // This box covers heights 270 to 390 and the unwrap caption 325 to 425, so the caption has to
    // be gone before the bonus copy appears.
    popup->bonusLabelContainerTransform = &Place(*copy, 0.5f, 0.22f, 800, 120);
    popup->bonusCopyContainerBg = Picture("Copy Background", *copy);
    popup->bonusUnclaimedCopyLabel = Text("Unclaimed", *copy, 0.5f, 0.5f);
    popup->bonusClaimedCopyLabel = Text("Claimed", *copy, 0.5f, 0.5f);
    popup->accessibleBonusUnclaimedLabel =
        popup->bonusUnclaimedCopyLabel->GetObject().AddComponent<engine::access::AccessibleLabel>();
    popup->accessibleBonusClaimedLabel =
        popup->bonusClaimedCopyLabel->GetObject().AddComponent<engine::access::AccessibleLabel>();
    // Claim and confirm share one place and size, so the second can take over from the first
    // without the layout shifting.
    popup->prizeRevealClaimBtn = ButtonAt("Claim", b, 0.5f, 0.1f, 500, 150, "Claim");
    popup->prizeRevealConfirmBtn = ButtonAt("Confirm", b, 0.5f, 0.1f, 500, 150, "Continue");
    // Looked up and not added: this counts on PopupParts::MakeButton having put an accessible
    // button on the object.
    popup->accessiblePrizeRevealClaimBtn = popup->prizeRevealClaimBtn->GetComponent<engine::access::AccessibleButton>();
    popup->accessiblePrizeRevealConfirmBtn =
        popup->prizeRevealConfirmBtn->GetComponent<engine::access::AccessibleButton>();
    // Belongs to the gift-box screen and not to the bonus group, so it does not depend on the
    // bonus being shown. Being created last puts it after that full-size group among the children,
    // where the group cannot cover it.
    popup->prizeRevealTopCloseBtn = ButtonAt("Close", g, 0.93f, 0.95f, 100, 100, "Close");
    return popup;
}

} // namespace qor
