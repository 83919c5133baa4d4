/*
 * Assembles the exchange's object tree in code and writes handles to its parts onto the
 * RedemptionCenter component that Build returns. Build works from the root outward: list view,
 * token tray, tap blocker, footer, detail view, confirmation view, gift box and fanfare, then the
 * reader groups that refer to the earlier parts. The helpers above it make the footer with its
 * three menus and the templates for their entries. Nothing is shown here: the root and its
 * overlays start transparent and let taps through, and later code has to reveal them through the
 * stored canvas groups.
 */
#include "framework/exchange/RedemptionCenterScreen.h"

#include "framework/exchange/GiftBoxFanfare.h"
#include "framework/exchange/GiftBoxModule.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/PrizeFooter.h"
#include "framework/exchange/PrizeFooterItem.h"
#include "framework/exchange/PrizeFooterMenu.h"
#include "framework/exchange/PrizeListing.h"
#include "framework/exchange/PrizeListingLayouts.h"
#include "framework/exchange/PrizeViewsScreen.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/exchange/WeeklyPrizeListing.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/navigation/PopupParts.h"
#include "framework/ui/AccessibleScrollView.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
namespace Parts = qor::PopupParts;

// The tag of the list content's children that a redraw keeps.
constexpr const char* FixedTag = "ListFixture";

// Makes an object invisible without deactivating it: alpha 0 hides it, and switching off raycast
// blocking stops the unseen object from swallowing taps. Code that reveals it must undo both
// settings. Each call adds a new group, so call it once per object.
engine::ui::CanvasGroup* Hidden(Object& object)
{
    auto* group = object.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    return group;
}

// The label starts without text; the caller keeps the returned pointer in a handle and fills it
// later.
engine::text::Label* Text(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    return Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::text::Label>();
}

// One menu entry: its label (the tap target) and a toggle beside it.
engine::Template<PrizeFooterItem> ItemTemplate()
{
    // The template's root is created with a RectTransform, which the TransformAs call in the
    // builder depends on.
    return engine::Template<PrizeFooterItem>::WithTransform<engine::ui::RectTransform>(
        "Prize Footer Item", [](Object& root) {
            root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({460, 90});
            auto* item = root.AddComponent<PrizeFooterItem>();
            item->layoutGroup = root.AddComponent<engine::ui::HorizontalLayoutGroup>();
            item->layoutGroup->SetSpacing(20);
            // Measured from the centres, the label covers -230 to 130 and the toggle below 150 to
            // 230. Together they fill the 460-wide row and leave a gap of 20, the same as the
            // layout group's spacing. Change these sizes together.
            Object* label = Parts::Place("Label", root, {360, 90}, {-50, 0});
            item->contentLabel = label->AddComponent<engine::text::Label>();
            item->contentButton = label->AddComponent<engine::ui::Button>();
            auto* spoken = label->AddComponent<engine::access::AccessibleButton>();
            // Activation by the screen reader is forwarded to the ordinary button, so a spoken
            // activation and a tap run the same handlers. The lambda holds a handle instead of a
            // raw pointer and does nothing once the button is gone.
            spoken->onClick += [button = engine::Handle<engine::ui::Button>(item->contentButton)] {
                if (button)
                    button->Press();
            };
            item->accessibleButton = spoken;
            Object* toggle = Parts::Place("Toggle", root, {80, 80}, {190, 0});
            toggle->AddComponent<engine::ui::Image>();
            item->contentToggle = toggle->AddComponent<engine::ui::Toggle>();
        });
}

engine::Template<engine::text::Label> HeaderTemplate()
{
    // As wide as a menu entry, 460, but 70 high instead of 90, so headings line up with the
    // entries' column.
    return engine::Template<engine::text::Label>::WithTransform<engine::ui::RectTransform>(
        "Prize Footer Header", [](Object& root) {
            root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({460, 70});
            root.AddComponent<engine::text::Label>();
        });
}

// Builds one hidden popup list for the footer. It is created without entries; the entry and header
// templates sit on the footer, not on the menu. `bar` is the footer's own transform, which the
// menu refers to but does not own, so it has to outlive the menu.
Objects::PrizeFooterMenu* Menu(std::string name, Object& parent, engine::ui::RectTransform& bar, int columns)
{
    Object* object = Parts::Place(std::move(name), parent, {1000, 700}, {0, 0});
    auto* menu = object->AddComponent<Objects::PrizeFooterMenu>();
    menu->rectTransform = &object->TransformAs<engine::ui::RectTransform>();
    menu->canvasGroup = Hidden(*object);
    object->AddComponent<engine::access::AccessibleGroupRoot>();
    auto* grid = object->AddComponent<engine::ui::GridLayoutGroup>();
    // Two columns need 2 x 460 + 20 = 940 of the menu's 1000 width. Rows repeat every 90 + 10 =
    // 100, so seven rows take 690 of the 700 height.
    grid->SetConstraintCount(columns);
    grid->SetSpacing({20, 10});
    grid->SetCellSize({460, 90});
    menu->layoutGroup = grid;
    menu->closeBtn = Parts::PlaceButton("Close Button", *object, {90, 90}, {440, 300}, "Close");
    menu->prizeFooterTransform = &bar;
    return menu;
}

// Builds the bottom bar, its two templates, the three menus and the three buttons that belong to
// them. The menus are children of the bar and share one position, which works because each starts
// hidden.
Objects::PrizeFooter* Footer(Object& parent)
{
    // Centred at -880 with height 160, the bar covers -960 to -800. The list content covers -800
    // to 800 and the token tray 800 to 920, so the three bands meet without overlapping.
    Object* root = Parts::Place("Prize Footer", parent, {1080, 160}, {0, -880});
    auto& bar = root->TransformAs<engine::ui::RectTransform>();
    root->AddComponent<engine::ui::Image>();
    auto* footer = root->AddComponent<Objects::PrizeFooter>();
    footer->prizeFooterItem = ItemTemplate();
    footer->prizeFooterHeader = HeaderTemplate();
    footer->categoriesList = Menu("Categories Menu", *root, bar, 2);
    footer->finderList = Menu("Finder Menu", *root, bar, 2);
    footer->sortList = Menu("Sort Menu", *root, bar, 1);
    // Makes a footer button with two icons in the same spot and hands the icons back through the
    // reference parameters. The "on" icon starts inactive, so the button first shows its closed
    // state; code that switches state has to change both icons.
    const auto button = [root](std::string name, float x, const char* spoken, engine::Handle<Object>& off,
                               engine::Handle<Object>& on) {
        engine::ui::Button* made = Parts::PlaceButton(std::move(name), *root, {300, 140}, {x, 0}, spoken);
        off = Parts::Place("Icon Off", made->GetObject(), {80, 80}, {0, 0});
        off->AddComponent<engine::ui::Image>();
        on = Parts::Place("Icon On", made->GetObject(), {80, 80}, {0, 0});
        on->AddComponent<engine::ui::Image>();
        on->SetActive(false);
        return made;
    };
    // Buttons 300 wide at -340, 0 and 340 leave gaps of 40 and span -490 to 490 of the 1080-wide
    // bar.
    footer->categoriesBtn = button("Categories Button", -340, "Categories", footer->categoriesBtnIconOff,
                                   footer->categoriesBtnIconOn);
    footer->finderBtn = button("Finder Button", 0, "Prize finder", footer->finderBtnIconOff, footer->finderBtnIconOn);
    footer->sortBtn = button("Sort Button", 340, "Sort", footer->sortBtnIconOff, footer->sortBtnIconOn);
    return footer;
}

} // namespace

// Adds components to `root` itself as well as children below it, so it should run once per root.
// The returned pointer belongs to `root`.
RedemptionCenter* RedemptionCenterScreen::Build(Object& root)
{
    // Added first because the later steps store their handles on it and the PrizeViewsScreen
    // helpers take it as an argument.
    auto* exchange = root.AddComponent<RedemptionCenter>();
    exchange->canvasGroup = Hidden(root);
    auto* group = root.AddComponent<engine::access::AccessibleGroupRoot>();
    // Off while the screen is transparent, so the reader does not enter content that cannot be
    // seen. Opening the screen has to enable this as well as the canvas group.
    group->SetEnabled(false);
    exchange->accessibleUIGroupRoot = group;
    root.AddComponent<engine::ui::Image>(); // takes the taps that reach the screen

    // The list view: the scrolled cells, the weekly slot above them and the page buttons.
    Object* list = Object::Create<engine::ui::RectTransform>("List View", &root);
    Parts::FillParent(*list);
    auto* scroll = list->AddComponent<engine::ui::ScrollRect>();
    exchange->listView = scroll;
    Object* content = Parts::Place("List Content", *list, {1080, 1600}, {0, 0});
    content->AddComponent<engine::ui::VerticalLayoutGroup>();
    exchange->listContent = &content->GetTransform();
    // A group of its own, left at its defaults, lets the cells be faded apart from the rest of the
    // screen.
    exchange->listContentCanvasGroup = content->AddComponent<engine::ui::CanvasGroup>();
    scroll->SetContent(&content->TransformAs<engine::ui::RectTransform>());
    list->AddComponent<Utils::AccessibleScrollView>();
    // The slot above the cells and the page buttons below them stay through every redraw (tagged);
    // the cells come from the three templates.
    Object* slot = Parts::Place("Weekly Prize Slot", *content, {1000, 600}, {0, 500});
    // Without the tag a redraw would clear the slot together with the cells.
    slot->SetTag(FixedTag);
    exchange->weeklyPrizeSlot = &slot->GetTransform();
    Object* pages = Parts::Place("Navigation", *content, {1000, 140}, {0, -720});
    pages->SetTag(FixedTag);
    // Gives the vertical layout group the same height the row was placed with, 140.
    pages->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(140);
    exchange->navigation = &pages->GetTransform();
    exchange->prevBtn = Parts::PlaceButton("Prev Button", *pages, {200, 120}, {-300, 0}, "Previous page");
    exchange->nextBtn = Parts::PlaceButton("Next Button", *pages, {200, 120}, {300, 0}, "Next page");
    exchange->standardPrize = PrizeListingLayouts::Standard();
    exchange->featuredPrize = PrizeListingLayouts::Featured();
    exchange->promotionPrize = PrizeListingLayouts::Promotion();
    // An empty list shows the message with its reset button.
    exchange->noResultsMessage = Parts::SpokenLabel("No Results Message", *list, {900, 200}, {0, 200});
    exchange->noResultsMessage->SetText("No prizes match your choices.");
    // The message hangs under the list view rather than the scrolled content, so clearing the
    // cells does not touch it. The reset button below is its child and therefore appears and
    // disappears with it.
    exchange->noResultsMessage->GetObject().SetActive(false);
    exchange->resetFiltersBtn =
        Parts::PlaceButton("Reset Filters Button", exchange->noResultsMessage->GetObject(), {400, 120},
                           {0, -200}, "Reset filters");

    // The token balance in its tray, over the list.
    Object* tray = Parts::Place("Token Balance Tray", root, {700, 120}, {0, 860});
    tray->AddComponent<engine::ui::Image>();
    exchange->tokenBalanceTray = &tray->TransformAs<engine::ui::RectTransform>();
    exchange->tokenBalance = Text("Token Balance", *tray, {400, 100}, {0, 0});

    // Over the list while a footer menu is open; a tap beside the menu closes it.
    Object* blocker = Object::Create<engine::ui::RectTransform>("List Blocker", &root);
    // Created after the list and tray but before the footer, so in child order it sits between
    // what it covers and the menus that must stay usable.
    Parts::FillParent(*blocker);
    blocker->AddComponent<engine::ui::Image>();
    exchange->listBlockerBtn = blocker->AddComponent<engine::ui::Button>();
    exchange->listBlockerBtnCanvas = Hidden(*blocker);

    Objects::PrizeFooter* footer = Footer(root);

    // The detail and confirmation views, filled by their own components when a prize is chosen.
    Object* detail = Object::Create<engine::ui::RectTransform>("Detail View", &root);
    Parts::FillParent(*detail);
    exchange->detailCanvasGroup = Hidden(*detail);
    Object* detailContent = Parts::Place("Detail Content", *detail, {1080, 1600}, {0, 0});
    exchange->detailContent = &detailContent->TransformAs<engine::ui::RectTransform>();
    // Has its own canvas group inside the detail view, so the view can be visible while the dimmer
    // is still hidden.
    Object* dimmer = Object::Create<engine::ui::RectTransform>("Prize Detail Blocker", detail);
    Parts::FillParent(*dimmer);
    dimmer->AddComponent<engine::ui::Image>();
    exchange->prizeDetailBlockerBtnCanvas = Hidden(*dimmer);
    // Receives the content and dimmer by reference, so both must already exist.
    PrizeViewsScreen::BuildDetail(*exchange, *detail, *detailContent, *dimmer);

    Object* confirmation = Object::Create<engine::ui::RectTransform>("Confirmation View", &root);
    Parts::FillParent(*confirmation);
    exchange->confirmationCanvasGroup = Hidden(*confirmation);
    auto* confirmationGroup = confirmation->AddComponent<engine::access::AccessibleGroupRoot>();
    // Starts off like the root's reader group, because the confirmation view is hidden too.
    confirmationGroup->SetEnabled(false);
    exchange->confirmationAccessibleUIGroupRoot = confirmationGroup;
    // The confirmation's layout, the weekly cell's template, the mystery gift's tab and lightbox, and
    // the reader groups of each view.
    PrizeViewsScreen::BuildConfirmation(*exchange, *confirmation);
    // Stored as a template and not placed yet, unlike the gift box and fanfare below, which are
    // instantiated at once.
    exchange->weeklyPrize = Objects::WeeklyPrizeListing::DefaultTemplate();
    Object* giftBox = Parts::Place("Gift Box", root, {460, 520}, {310, 200});
    exchange->giftBoxModule = Objects::GiftBoxModule::DefaultTemplate().Instantiate(giftBox);
    exchange->giftBoxFanfare = Objects::GiftBoxFanfare::DefaultTemplate().Instantiate(&root);
    // Runs after the views are built because it is handed the list, footer and tray. It also has
    // to come before the next line, which reads the accessibility component from the exchange and
    // uses it without a null check.
    PrizeViewsScreen::BuildAccessibility(*exchange, root, *list, footer->GetObject(), *tray);
    RedemptionCenterAccessibility* reader = exchange->redemptionCenterAccessibility.Get();
    reader->giftBoxGroupRoot = giftBox->AddComponent<engine::access::AccessibleGroupRoot>();
    // The fanfare's reader group is looked up on the object that carries its canvas group. If the
    // fanfare or that group is absent, the reader's handle is left as it was.
    if (exchange->giftBoxFanfare && exchange->giftBoxFanfare->canvasGroup)
        reader->giftBoxFanfareGroupRoot = exchange->giftBoxFanfare->canvasGroup->GetObject()
                                              .GetComponent<engine::access::AccessibleGroupRoot>();
    // Checked separately, so the fanfare gets its link back to the reader even when it has no
    // canvas group.
    if (exchange->giftBoxFanfare)
        exchange->giftBoxFanfare->redemptionCenterAccessibility = reader;
    return exchange;
}

} // namespace qor
