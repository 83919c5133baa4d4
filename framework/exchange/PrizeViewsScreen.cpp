/*
 * Creates the objects of the prize detail, the not-enough-tokens panel, the purchase confirmation
 * and the reader groups, and hands their references to the exchange and its views. No state is
 * kept here: the calls work together through the RedemptionCenter's fields. BuildDetail sets
 * prizeDetail and insufficientFunds, which BuildAccessibility later reads, so the detail has to be
 * built first. Positions and sizes are fixed numbers, and no tap handler is bound here.
 */
#include "framework/exchange/PrizeViewsScreen.h"

#include "framework/exchange/InsufficientFunds.h"
#include "framework/exchange/PrizeConfirmation.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/navigation/PopupParts.h"
#include "framework/ui/BorderedCircle.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/AccessibleTextEdit.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace qor
{
namespace
{

using engine::Object;
namespace Parts = qor::PopupParts;

// Labels made here can be spoken, which the start elements below rely on: they are looked up as
// AccessibleElement on the label's own object. Texts that need no speech of their own use a plain
// Label instead.
engine::text::Label* Text(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    return Parts::SpokenLabel(std::move(name), parent, size, at);
}

engine::ui::RawImage* Picture(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    return Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::ui::RawImage>();
}

engine::ui::RectTransform* Rect(Object& object)
{
    return &object.TransformAs<engine::ui::RectTransform>();
}

engine::access::AccessibleElement* FirstElement(Object& object)
{
    return object.GetComponentInChildren<engine::access::AccessibleElement>(true);
}

engine::Template<Objects::BorderedCircle> CircleTemplate()
{
    return engine::Template<Objects::BorderedCircle>::WithTransform<engine::ui::RectTransform>(
        "Progress Circle",
        [](Object& root)
        {
            // The 22-wide fill on the 30-wide border leaves a ring of (30 - 22) / 2 = 4 units on
            // each side.
            Rect(root)->SetSizeDelta({30, 30});
            auto* circle = root.AddComponent<Objects::BorderedCircle>();
            circle->border = root.AddComponent<engine::ui::Image>();
            circle->bg = Parts::Place("Bg", root, {22, 22}, {0, 0})->AddComponent<engine::ui::Image>();
            circle->SetDefaultColors();
        });
}

} // namespace

// Scrolled parts go under content and parts that stay put under view, while the dimmer only gains
// a button.
void PrizeViewsScreen::BuildDetail(RedemptionCenter& exchange, Object& view, Object& content, Object& dimmer)
{
    exchange.detailLayoutGroup = content.AddComponent<engine::ui::VerticalLayoutGroup>();
    Object* root = Parts::Place("Prize Detail", content, {1080, 3400}, {0, 0});
    auto* detail = root->AddComponent<Objects::PrizeDetail>();
    exchange.prizeDetail = detail;
    detail->prizeFrame = Rect(*root);
    // Placed under the view rather than the scrolled content, so it stays put while the page
    // scrolls.
    detail->backBtn = Parts::PlaceButton("Back Button", view, {140, 120}, {-450, 860}, "Back to prizes");

    // The top: picture carousel, titles, value, award date and countdown.
    Object* top = Parts::Place("Top Content", *root, {1080, 2750}, {0, 400});
    detail->topContent = Rect(*top);
    detail->imageHolder = Picture("Prize Image", *top, {1000, 750}, {0, 900});
    detail->prevImageBtn =
        Parts::PlaceButton("Prev Image Button", *top, {120, 120}, {-440, 900}, "Previous picture");
    detail->nextImageBtn =
        Parts::PlaceButton("Next Image Button", *top, {120, 120}, {440, 900}, "Next picture");
    Object* dots = Parts::Place("Progress", *top, {600, 40}, {0, 490});
    dots->AddComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(12);
    // The row is left empty here: progressCircle is a template for its circles, not a circle.
    detail->progress = &dots->GetTransform();
    detail->progressCircle = CircleTemplate();
    detail->giveawayNumber = Text("Giveaway Number", *top, {900, 60}, {0, 420});
    detail->prizeTitle = Text("Prize Title", *top, {900, 160}, {0, 320});
    detail->prizeValue = Text("Prize Value", *top, {900, 80}, {0, 200});
    detail->awardDate = Text("Award Date", *top, {900, 140}, {0, 90});
    // Made by hand instead of through Text, because the detail keeps the spoken label apart from
    // the shown one and can set each separately.
    Object* timer = Parts::Place("Ending Timer", *top, {900, 200}, {0, -80});
    detail->endingTimer = timer->AddComponent<engine::text::Label>();
    auto* spokenTimer = timer->AddComponent<engine::access::AccessibleLabel>();
    detail->accessibleTimerLabel = spokenTimer;
    detail->unlockIcon = Picture("Unlock Icon", *top, {192, 192}, {-300, -300});
    detail->unlockLabel = Text("Unlock Label", *top, {500, 140}, {120, -300});
    detail->officialRulesBtn =
        Parts::PlaceButton("Official Rules Button", *top, {400, 90}, {-220, -460}, "Official rules");
    detail->sweepsFactsBtn =
        Parts::PlaceButton("Sweeps Facts Button", *top, {400, 90}, {220, -460}, "Sweepstakes facts");
    detail->prizeDescription = Text("Prize Description", *top, {950, 400}, {0, -760});

    // The bottom: price, quick counts, the typed count, the running cost and the enter button.
    Object* bottom = Parts::Place("Bottom Content", *root, {1080, 650}, {0, -1400});
    detail->bottomContent = Rect(*bottom);
    detail->entryLabel = Text("Entry Label", *bottom, {900, 80}, {0, 260});
    // One number feeds both texts, so they can't drift apart: 25 shows "25" and passes "25
    // entries" to PlaceButton. The reference capture holds because the lambda never leaves this
    // function.
    const auto quick = [&](const char* name, int entries, float x)
    {
        engine::ui::Button* button =
            Parts::PlaceButton(name, *bottom, {200, 110}, {x, 140}, std::to_string(entries) + " entries");
        auto* label = Parts::Place("Label", button->GetObject(), {200, 110}, {0, 0})
                          ->AddComponent<engine::text::Label>();
        label->SetText(std::to_string(entries));
        return button;
    };
    // Steps of 240 with 200-wide buttons leave gaps of 40.
    detail->entryBtn10 = quick("Entry Button 10", 10, -360);
    detail->entryBtn25 = quick("Entry Button 25", 25, -120);
    detail->entryBtn50 = quick("Entry Button 50", 50, 120);
    detail->entryBtn100 = quick("Entry Button 100", 100, 360);
    Object* frame = Parts::Place("Entry Frame", *bottom, {600, 140}, {0, 0});
    detail->entryFrame = Rect(*frame);
    Object* input = Parts::Place("Entry Input", *frame, {400, 120}, {0, 0});
    input->AddComponent<engine::ui::Image>();
    auto* field = input->AddComponent<engine::ui::InputField>();
    field->SetContentType(engine::ui::InputField::ContentType::IntegerNumber);
    // Nine characters stop at 999,999,999, which still fits a 32-bit signed integer
    // (2,147,483,647); ten could exceed it.
    field->SetCharacterLimit(9);
    auto* shownCount = Parts::Place("Text", *input, {380, 110}, {0, 0})->AddComponent<engine::text::Label>();
    field->SetTextComponent(shownCount);
    auto* placeholder =
        Parts::Place("Placeholder", *input, {380, 110}, {0, 0})->AddComponent<engine::text::Label>();
    placeholder->SetText("Entries");
    field->SetPlaceholder(placeholder);
    auto* spokenInput = input->AddComponent<engine::access::AccessibleTextEdit>();
    spokenInput->SetText("Number of entries");
    detail->entryInput = field;
    Object* cost = Parts::Place("Entry Cost", *bottom, {400, 140}, {320, 0});
    detail->entryCostCanvas = cost->AddComponent<engine::ui::CanvasGroup>();
    // Starts invisible but keeps its place; the canvas group lets the price and its caption fade
    // together.
    detail->entryCostCanvas->SetAlpha(0);
    detail->entryCost = Text("Entry Cost Value", *cost, {400, 100}, {0, 10});
    detail->entryCostLabel =
        Parts::Place("Entry Cost Label", *cost, {400, 40}, {0, -55})->AddComponent<engine::text::Label>();
    detail->entryCostLabel->SetText("Total cost");
    // Switched off separately from the alpha: raising the group's alpha doesn't bring the caption
    // back until it is enabled too.
    detail->entryCostLabel->SetEnabled(false);
    detail->enterBtn = Parts::PlaceButton("Enter Button", *bottom, {700, 130}, {0, -200}, "Enter");
    // Relies on PlaceButton having put an Image on the button's own object.
    detail->enterBtnBg = detail->enterBtn->GetComponent<engine::ui::Image>();
    Parts::Place("Label", detail->enterBtn->GetObject(), {700, 130}, {0, 0})
        ->AddComponent<engine::text::Label>()
        ->SetText("ENTER");

    // The not-enough-tokens panel, over the dimmer, resting below the screen.
    detail->prizeDetailBlockerBtn = dimmer.AddComponent<engine::ui::Button>();
    // Looked up, not added, so the caller must have put a CanvasGroup on the dimmer before this
    // call.
    detail->prizeDetailBlockerBtnCanvas = dimmer.GetComponent<engine::ui::CanvasGroup>();
    // A child of the view, not of the content, so it doesn't scroll away with the detail.
    Object* panelObject = Parts::Place("Insufficient Funds", view, {1000, 600}, {0, -1000});
    panelObject->AddComponent<engine::ui::Image>();
    auto* panel = panelObject->AddComponent<Objects::InsufficientFunds>();
    panel->rectTransform = Rect(*panelObject);
    Object* copy = Parts::Place("Copy", *panelObject, {900, 200}, {0, 150});
    panel->copy = copy->AddComponent<engine::text::Label>();
    copy->AddComponent<engine::access::AccessibleLabel>(); // the spoken body, set with the panel
    panel->btn =
        Parts::PlaceButton("Button", *panelObject, {500, 120}, {0, -60}, "Use the entries you can get");
    panel->btnCopy = Parts::Place("Label", panel->btn->GetObject(), {500, 120}, {0, 0})
                         ->AddComponent<engine::text::Label>();
    panel->closeBtn = Parts::PlaceButton("Close Button", *panelObject, {90, 90}, {440, 250}, "Close");
    // The exchange and the detail point at the same panel; BuildAccessibility finds it through the
    // exchange.
    exchange.insufficientFunds = panel;
    detail->insufficientFunds = panel;
    // Works because the title came from Text, which makes a spoken label.
    detail->startElement = detail->prizeTitle->GetComponent<engine::access::AccessibleElement>();
}

// Needs nothing from BuildDetail; of the exchange's fields it reads only regPopup.
void PrizeViewsScreen::BuildConfirmation(RedemptionCenter& exchange, Object& view)
{
    Object* root = Parts::Place("Prize Confirmation", view, {1080, 1800}, {0, 0});
    auto* confirmation = root->AddComponent<Objects::PrizeConfirmation>();
    exchange.prizeConfirmation = confirmation;
    confirmation->headerDescription = Text("Header Description", *root, {950, 160}, {0, 700});
    confirmation->giveawayNumber = Text("Giveaway Number", *root, {900, 60}, {0, 580});
    confirmation->thumbnail = Picture("Thumbnail", *root, {700, 500}, {0, 250});
    confirmation->prizeTitle = Text("Prize Title", *root, {900, 140}, {0, -60});
    // Three columns, 300 wide in steps of 330, leave 30 between neighbours.
    confirmation->giveawayValue = Text("Giveaway Value", *root, {300, 80}, {-330, -220});
    confirmation->entriesValue = Text("Entries Value", *root, {300, 80}, {0, -220});
    confirmation->tokensValue = Text("Tokens Value", *root, {300, 80}, {330, -220});
    confirmation->rulesBtn =
        Parts::PlaceButton("Rules Button", *root, {400, 90}, {-220, -380}, "Official rules");
    confirmation->factsBtn =
        Parts::PlaceButton("Facts Button", *root, {400, 90}, {220, -380}, "Sweepstakes facts");
    confirmation->enterAgainBtn =
        Parts::PlaceButton("Enter Again Button", *root, {700, 130}, {0, -560}, "Enter again");
    confirmation->backBtn = Parts::PlaceButton("Back Button", *root, {700, 130}, {0, -720}, "Back to prizes");
    confirmation->startElement =
        confirmation->headerDescription->GetComponent<engine::access::AccessibleElement>();

    // The prompt for users below full registration, over everything.
    if (!exchange.regPopup)
    {
        // Parented to the exchange rather than to the confirmation view, so hiding that view alone
        // doesn't hide the prompt. A popup that is already set is kept.
        engine::Object* parent = &exchange.GetObject();
        exchange.regPopup = Objects::CompleteRegistration::DefaultTemplate().Instantiate(parent);
    }
}

// Depends on fields set earlier: prizeDetail and insufficientFunds from BuildDetail, and
// confirmationAccessibleUIGroupRoot, which none of the builders here sets. Without a detail or a
// panel, the matching groups are left unset.
void PrizeViewsScreen::BuildAccessibility(RedemptionCenter& exchange, Object& root, Object& list,
                                          Object& footer, Object& tray)
{
    auto* access = root.AddComponent<RedemptionCenterAccessibility>();
    exchange.redemptionCenterAccessibility = access;
    // An object that already has a group root keeps it, so asking again doesn't put a second one
    // on it.
    const auto group = [](Object& object)
    {
        auto* found = object.GetComponent<engine::access::AccessibleGroupRoot>();
        return found ? found : object.AddComponent<engine::access::AccessibleGroupRoot>();
    };
    // The main group is the one on the token tray, not on root; root only carries the coordinating
    // component.
    access->mainGroupRoot = group(tray);
    access->prizeListGroupRoot = group(list);
    access->footerGroupRoot = group(footer);
    if (exchange.prizeDetail)
    {
        access->detailViewGroupRoot = group(exchange.prizeDetail->GetObject());
        exchange.prizeDetail->redemptionCenterAccessibility = access;
    }
    // Taken over as it is, even when null; no group is created for the confirmation.
    access->confirmationViewGroupRoot = exchange.confirmationAccessibleUIGroupRoot;
    if (exchange.insufficientFunds)
    {
        Object& panel = exchange.insufficientFunds->GetObject();
        auto* panelGroup = group(panel);
        // The panel starts below the screen, so its group starts off; otherwise the reader could
        // land on controls that can't be seen.
        panelGroup->SetEnabled(false);
        access->insufficientFundsGroupRoot = panelGroup;
        access->insufficientFundsStartElement = FirstElement(panel);
        // Finds the AccessibleLabel that BuildDetail put on the copy's own object; a panel without
        // copy gives null.
        access->insufficientFundsBodyLabel =
            exchange.insufficientFunds->copy
                ? exchange.insufficientFunds->copy->GetComponent<engine::access::AccessibleElement>()
                : nullptr;
    }
}

} // namespace qor
