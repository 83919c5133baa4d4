/*
 * Builds the whole object tree of the daily prize screen in code and hands pointers to its parts
 * to the components that run it. Build puts DailyPrize and DailyPrizeView on the root, then adds
 * the footer, the swivel panel, the more-winners panel and the popups, largely through the helpers
 * above it, which create a subtree and fill in its controller's fields. Some parts are shared:
 * certain labels and transforms are held by both root components, and one max-entries popup serves
 * several controllers. Order matters in two ways: a part must exist before its pointer is passed
 * on, and later siblings lie over earlier ones. The code sets starting states and references; it
 * connects no taps and starts no animation.
 */
#include "framework/dailyprize/DailyPrizeScreen.h"

#include "framework/dailyprize/DailyDoublerController.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeView.h"
#include "framework/dailyprize/DailyRewardsContainer.h"
#include "framework/dailyprize/DailyRewardsController.h"
#include "framework/dailyprize/EntriesPanel.h"
#include "framework/dailyprize/GiftBox.h"
#include "framework/dailyprize/HowItWorks.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/dailyprize/MaxRewardContainer.h"
#include "framework/dailyprize/PrizeBoxView.h"
#include "framework/dailyprize/PrizeCountdownTimer.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/dailyprize/TransitionDoorController.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/ui/ScalableObject.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <string>

namespace qor
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;
namespace dp = Objects::Controllers::DailyPrize;

// Badge variants in each day tile: one per tile of a panel, so that no two share one.
constexpr int BadgeVariants = 6;

// Gives the new object a RectTransform as its transform, which the TransformAs<RectTransform>()
// calls throughout this builder depend on. The parent holds the object in the tree, so callers may
// drop the returned pointer.
Object* Child(std::string name, Object* parent)
{
    return Object::Create<RectTransform>(std::move(name), parent);
}

// Fills the parent: the anchors sit on its opposite corners and the zero offsets leave no margin,
// so the rectangle follows the parent when that is resized. Used for full-screen panels, blockers
// and overlays.
Object* Stretched(std::string name, Object* parent)
{
    Object* object = Child(std::move(name), parent);
    auto& rect = object->TransformAs<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return object;
}

// Centred on its parent's centre, moved by `position`.
template <class T>
T* Place(T* part, engine::Vector2 position, engine::Vector2 size)
{
    // Both anchors are one point, so the size delta is the full size and not an addition to the
    // parent's. A part placed at {390, 590} with size {100, 100} covers x 340 to 440 and y 540 to
    // 640 from the parent's centre. T may be a component or a transform, as long as it has
    // GetObject(); returning the part lets a caller create, place and store it in one expression.
    auto& rect = part->GetObject().template TransformAs<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return part;
}

// With no text given the label is set to an empty string, so a label built that way shows nothing
// until its owner writes to it.
engine::text::Label* Text(std::string name, Object* parent, const std::string& text = {})
{
    auto* label = Child(std::move(name), parent)->AddComponent<engine::text::Label>();
    label->SetText(text);
    return label;
}

// Adds the image without a sprite, a size or a position; those are left to the owner or to a Place
// call around this one.
engine::ui::Image* Picture(std::string name, Object* parent)
{
    return Child(std::move(name), parent)->AddComponent<engine::ui::Image>();
}

// The image goes on the same object as the button. Several callers fetch it back with
// GetComponent<Image>() to fill a separate image field, and would find none if it were dropped or
// moved to a child.
engine::ui::Button* Btn(std::string name, Object* parent)
{
    Object* object = Child(std::move(name), parent);
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<engine::ui::Button>();
}

// A group that starts hidden and lets taps through (its buttons work once it blocks again).
engine::ui::CanvasGroup* HiddenGroup(Object* object)
{
    // The object itself stays active, so showing it takes two changes on this group: raising the
    // alpha and letting it block raycasts again. Call this once per object, because it adds a
    // group without looking for an existing one.
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    return group;
}

// The labels are children of the timer's own object, so moving or hiding that object takes the
// whole countdown along. The entries panel and the help panel each get a separate instance.
dp::PrizeCountdownTimer* Timer(std::string name, Object* parent)
{
    Object* object = Child(std::move(name), parent);
    auto* timer = object->AddComponent<dp::PrizeCountdownTimer>();
    timer->timerLabel = Text("Time", object);
    timer->titleOneLabel = Text("Title 1", object);
    timer->titleTwoLabel = Text("Title 2", object);
    timer->titleThreeLabel = Text("Title 3", object);
    timer->formattedTimer = Text("Words", object);
    return timer;
}

// Builds the panel with its entries box under the registered anchor, which is therefore where the
// box starts. The unregistered anchor is an empty sibling marking the other place.
dp::EntriesPanel* BuildEntriesPanel(Object* parent)
{
    Object* object = Child("Entries Panel", parent);
    auto* panel = object->AddComponent<dp::EntriesPanel>();
    Object* registered = Child("Registered Anchor", object);
    // What is parented to the box (the entries label, the entry picture and both locks) travels
    // with it when it changes anchor. The header, rays, register button and timer belong to the
    // panel and stay put.
    Object* box = Child("Entries Box", registered);
    panel->registeredEntriesAnchor = &registered->GetTransform();
    panel->unregisteredEntriesAnchor = &Child("Unregistered Anchor", object)->GetTransform();
    panel->entriesLayoutTransform = &box->GetTransform();
    panel->entriesHeaderTransform = &Child("Header", object)->GetTransform();
    panel->raysTransform = &Child("Rays", object)->GetTransform();
    panel->entriesHeaderLabel = Text("Header Label", object);
    panel->entriesLabel = Text("Entries Label", box);
    panel->timerTitle = Text("Timer Title", object);
    panel->backgroundImage = Picture("Background", object);
    panel->entryImage = Picture("Entry", box);
    panel->maxLockImage = Picture("Max Lock", box);
    panel->guestLockImage = Picture("Guest Lock", box);
    panel->decorationImage = Picture("Decoration", object);
    panel->registerBtn = Btn("Register", object);
    // This is the image Btn added beside the button, not a new one, so changing it changes the
    // button's own look.
    panel->registerBtnImage = panel->registerBtn->GetComponent<engine::ui::Image>();
    panel->prizeCountdownTimer = Timer("Panel Timer", object);
    return panel;
}

// Build calls this once and passes the result to the daily prize, the daily rewards and the
// welcome popup, so they all open the same instance and share its state.
dp::MaxEntriesPopupController* BuildMaxPopup(Object* parent)
{
    Object* object = Stretched("Max Entries Popup", parent);
    auto* popup = object->AddComponent<dp::MaxEntriesPopupController>();
    popup->mainCanvasGroup = HiddenGroup(object);
    // The blocker has a group of its own inside the popup's group, and both start hidden. Showing
    // the popup's group alone leaves the blocker at alpha 0.
    popup->blockerCanvasGroup = HiddenGroup(Stretched("Blocker", object));
    Object* safe = Stretched("Safe Area", object);
    popup->popupSafeAreaTransform = &safe->TransformAs<RectTransform>();
    popup->popupPanelContainerTransform = &Child("Container", safe)->TransformAs<RectTransform>();
    popup->entriesTitleLabel = Text("Title", object, "Max Entries");
    popup->entriesTotalLabel = Text("Total", object);
    popup->mainCopyLabel = Text("Copy", object);
    popup->topCloseBtn = Btn("Close", object);
    popup->confirmBtn = Btn("Confirm", object);
    popup->blurImage = Picture("Blur", object);
    popup->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
    return popup;
}

dp::HowItWorks* BuildHowItWorks(Object* parent)
{
    Object* object = Stretched("How It Works", parent);
    auto* help = object->AddComponent<dp::HowItWorks>();
    help->canvas = HiddenGroup(object);
    help->closeBtn = Btn("Close", object);
    // The words in braces are plain text at this point, and this builder substitutes nothing.
    // {PrizeType} occurs twice in this line, so a replacement that stops at the first match would
    // leave a token on screen.
    help->playCopy = Text("Play", object, "Play to earn {PrizeType} entries, {PrizeType} every day");
    help->earnCopy = Text("Earn", object, "Earn {PrizeType} entries");
    help->winCopy = Text("Win", object, "Drawing at {DrawingTime}");
    help->footerDynamicLabel = Text("Footer", object, "{PrizeType} Prize");
    help->playTransform = &Child("Play Panel", object)->GetTransform();
    help->earnTransform = &Child("Earn Panel", object)->GetTransform();
    help->winTransform = &Child("Win Panel", object)->GetTransform();
    help->timer = Timer("Help Timer", object);
    return help;
}

// Builds one prize card. It is used for the card in the swivel's body and for the previous and
// current cards in the transition door, so a change here shows in all three. The card's own
// rectangle is left unset, and the caller sizes it where needed.
dp::ProductController* BuildCard(std::string name, Object* parent)
{
    Object* object = Child(std::move(name), parent);
    auto* card = object->AddComponent<dp::ProductController>();
    // The panel turns edge-on during a flip; the overlay lies over it.
    Object* panel = Stretched("Panel", object);
    card->panelTransform = &panel->TransformAs<RectTransform>();
    card->outerBorder = Picture("Outer Border", panel);
    card->innerBorder = Picture("Inner Border", panel);
    // The nesting is block, then mask, then picture: the picture has to be a child of the mask to
    // be clipped by it, and switching off the block removes both.
    Object* picture = Child("Picture Block", panel);
    card->productGameObject = picture;
    card->productImageMask = Picture("Mask", picture);
    card->productImage =
        Child("Picture", &card->productImageMask->GetObject())->AddComponent<engine::ui::RawImage>();
    // The fitter sits on the picture itself and not on the mask, so keeping the product's
    // proportions resizes the picture while the mask keeps its shape.
    card->productAspectRatio = card->productImage->GetObject().AddComponent<engine::ui::AspectRatioFitter>();
    Object* title = Child("Title Box", panel);
    card->productTitleContainerTransform = &title->TransformAs<RectTransform>();
    card->productTitleBg = Picture("Title Background", title);
    card->titleLabel = Text("Title", title);
    card->productCopyLabel = Text("Copy", panel);
    Object* value = Child("Value Box", panel);
    card->productValueContainerTransform = &value->TransformAs<RectTransform>();
    // In spite of its name this field holds a text label and not a picture, unlike the title's
    // background above.
    card->productValueBg = Text("Value Bg", value);
    card->productValue = Text("Value", value);
    card->valueBannerLabel = Text("Banner", value);
    card->takeTheCashLabel = Text("Take The Cash", value, "or take the cash");
    card->productInfoBtn = Btn("Info", panel);
    card->productInfoBtnImage = card->productInfoBtn->GetComponent<engine::ui::Image>();

    // Created after the front's title, copy and value boxes, so it lies over them. It is a child
    // of the panel and therefore turns with it.
    card->productOverlay = Picture("Overlay", panel);
    Object* overlay = &card->productOverlay->GetObject();
    card->productOverlayGroupRoot = overlay->AddComponent<engine::access::AccessibleGroupRoot>();
    // The overlay's accessibility group starts switched off, in step with the overlay being
    // inactive below. Code that opens the details has to enable the group as well as activate the
    // object.
    card->productOverlayGroupRoot->SetEnabled(false);
    card->prizeDetailLabel = Text("Prize Detail", overlay, "Prize Details");
    card->prizeDetailValueBannerLabel = Text("Detail Banner", overlay);
    card->valueBannerOverlayLabel = Text("Overlay Banner", overlay);
    card->takeTheCashOverlayLabel = Text("Overlay Take The Cash", overlay, "or take the cash");
    card->productInfoBackBtn = Btn("Back", panel);
    card->productInfoBackBtnImage = card->productInfoBackBtn->GetComponent<engine::ui::Image>();
    overlay->SetActive(false);
    // The back button is a sibling of the overlay, not its child, so deactivating the overlay does
    // not hide it. It needs its own switch here and again whenever the overlay is opened or
    // closed.
    card->productInfoBackBtn->GetObject().SetActive(false);
    // A short silent clip under the flip's sound name (the sound asset is swapped in by name).
    card->audioClips = {engine::audio::AudioClip::Create(
        std::string(engine::EnumName(dp::ProductController::SoundEffects::ProductInfoSpin)), 0.3f)};
    return card;
}

// The door between yesterday's prize and today's, over the whole screen and hidden; nothing here
// holds it (it is found by its object name "Transition Door").
dp::TransitionDoorController* BuildTransitionDoor(Object* parent)
{
    // The object name is part of the contract: the door is looked up by it, so renaming the object
    // breaks that lookup without a compile error.
    Object* object = Stretched("Transition Door", parent);
    auto* door = object->AddComponent<dp::TransitionDoorController>();
    door->mainCanvas = HiddenGroup(object);
    Object* frame = Child("Door Frame", object);
    Place(&frame->GetTransform(), {0, 0}, {900, 1200});
    door->frameRect = &frame->TransformAs<RectTransform>();
    door->doorFrame = frame;
    // The frame has a group separate from the door's main one. The cards and door halves are
    // inside the frame and the fireworks are outside it, so the frame can fade out while the
    // fireworks stay visible.
    door->doorFrameCanvasGroup = frame->AddComponent<engine::ui::CanvasGroup>();
    frame->AddComponent<engine::ui::Image>();
    door->previousContainerRect =
        &BuildCard("Previous Prize Card", frame)->GetObject().TransformAs<RectTransform>();
    door->currentContainerRect =
        &BuildCard("Current Prize Card", frame)->GetObject().TransformAs<RectTransform>();
    // BuildCard leaves the card's own rectangle unset, so both are stretched here to fill the
    // frame. They cover the same area, with the current card over the previous one because it was
    // created later.
    for (const auto& rect : {door->previousContainerRect, door->currentContainerRect})
    {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetOffsets({0, 0}, {0, 0});
    }
    // The halves meet at the frame's centre: the top one hangs from it, the bottom one below it.
    Object* halves = Stretched("Door", frame);
    door->doorContainer = &halves->TransformAs<RectTransform>();
    for (const bool isTop : {true, false})
    {
        engine::ui::Image* half = Picture(isTop ? "Door Top" : "Door Bottom", halves);
        auto& rect = half->GetObject().TransformAs<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The pivot decides which edge rests on the centre. With y 0 the top half covers 0 to 600
        // above it, and with y 1 the bottom half covers 0 to 600 below it. Together they make up
        // the frame's height of 1200, so a new frame size needs new half sizes too.
        rect.SetPivot({0.5f, isTop ? 0.0f : 1.0f});
        rect.SetSizeDelta({900, 600});
        (isTop ? door->doorTop : door->doorBottom) = &rect;
    }
    Object* fireworks = Stretched("Fireworks", object);
    fireworks->AddComponent<engine::fx::ParticleSystem>();
    // The particle object starts inactive, so the fireworks cannot be seen until the door's code
    // activates it.
    fireworks->SetActive(false);
    door->fireWorks = fireworks;
    return door;
}

// The box is returned so that Build can give its images their materials and pass its transforms to
// the view, which animates them.
GiftBox* BuildGiftBox(Object* parent)
{
    Object* object = Child("Gift Box", parent);
    auto* box = object->AddComponent<GiftBox>();
    box->noiseGlowImage = Picture("Noise", object);
    box->giftBoxImage = Picture("Box", object);
    box->platformImage = Picture("Platform", object);
    box->glowPlatformImage = Picture("Glow", object);
    return box;
}

// Splits one panel between two owners: the controller gets the texts, pictures and buttons, while
// the view gets the transforms of the same objects. The view must therefore already exist when
// this is called.
dp::DailyDoublerController* BuildDoubler(Object* parent, DailyPrizeView* view)
{
    Object* object = Stretched("Daily Doubler", parent);
    auto* doubler = object->AddComponent<dp::DailyDoublerController>();
    // A plain group, not a HiddenGroup: its alpha and raycast blocking keep the component's
    // defaults, so the starting state differs from that of the popups.
    doubler->mainCanvasGroup = object->AddComponent<engine::ui::CanvasGroup>();
    doubler->accessibleUIGroupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
    doubler->dailyPrizeView = view;
    Object* blocker = Stretched("Blocker", object);
    blocker->AddComponent<engine::ui::Image>();
    // This blocker is switched off as an object instead of through a group, so it has to be
    // activated before it can show or catch taps.
    blocker->SetActive(false);
    doubler->blocker = blocker;
    view->doublerBlocker = &blocker->GetTransform();
    Object* header = Child("Header", object);
    Object* body = Child("Body", object);
    view->doublerHeaderTransform = &header->GetTransform();
    view->doublerBodyTransform = &body->GetTransform();
    doubler->headerDateLabel = Text("Date", header);
    doubler->headerFirstNameLabel = Text("Name", header);
    doubler->prizeImage = Child("Prize Picture", body)->AddComponent<engine::ui::RawImage>();
    doubler->prizeImageObject = &doubler->prizeImage->GetObject();
    view->doublerImageTransform = &doubler->prizeImage->GetTransform();
    view->doublerImageBorderTransform = &Child("Picture Border", body)->GetTransform();
    view->doublerStickerTransform = &Child("Sticker", body)->GetTransform();
    doubler->totalEntriesLabel = Text("Total", body);
    doubler->prizeDetailLabel = Text("Prize", body);
    doubler->footerMessageLabel = Text("Message", body);
    view->doublerFooterMessageTransform = &doubler->footerMessageLabel->GetTransform();
    doubler->yesBtn = Btn("Yes", body);
    doubler->noBtn = Btn("No", body);
    doubler->xBtn = Btn("Close", header);
    Object* accepted = Child("Accepted", object);
    // The accepted state has its own accessibility group and spoken label, apart from the group on
    // the panel's root, so the two can be switched independently.
    doubler->acceptedUIGroupRoot = accepted->AddComponent<engine::access::AccessibleGroupRoot>();
    doubler->acceptedAccessibleLabel = Child("Spoken", accepted)->AddComponent<engine::access::AccessibleLabel>();
    return doubler;
}

// Returns a template and not a live tile: the lambda describes how to fill a root object. It
// captures nothing, so the template stays valid after this function returns.
engine::Template<DailyRewardsContainer> DayTile()
{
    return engine::Template<DailyRewardsContainer>::WithTransform<RectTransform>("Day Tile", [](Object& root) {
        auto* tile = root.AddComponent<DailyRewardsContainer>();
        Object* header = Child("Header", &root);
        Object* rewards = Child("Rewards", &root);
        Object* entries = Child("Entries", &root);
        tile->header = header;
        tile->rewards = rewards;
        tile->entriesContainer = entries;
        tile->dayHeaderBg = Picture("Day Background", header);
        tile->dayLabel = Text("Day", header);
        tile->standardReward = Child("Standard Reward", rewards);
        tile->standardRewardTicket = Picture("Ticket", tile->standardReward.Get());
        tile->entriesBackground = Picture("Entries Background", entries);
        tile->entriesForeground = Picture("Entries Foreground", entries);
        tile->entriesValueContainer = Picture("Value Box", entries);
        tile->entryTicket = Picture("Entry Ticket", entries);
        tile->entriesLabel = Text("Entries", entries);
        tile->rewardsOverlay = Picture("Overlay", &root);
        tile->checkmark = Picture("Check", &root);
        // Taken from the image created just above, so the two lines must stay in this order. The
        // picture and the transform fields refer to one object.
        tile->checkmarkTransform = &tile->checkmark->GetTransform();
        for (int i = 0; i < BadgeVariants; ++i)
        {
            // Makes Badge 0 to Badge 5 as separate objects under the rewards box. The list stores
            // the outer badge, while MaxRewardContainer sits on its child "Max Reward", so code
            // that starts from a list entry has to look one level down for the component.
            Object* badge = Child("Badge " + std::to_string(i), rewards);
            auto* container = Child("Max Reward", badge)->AddComponent<MaxRewardContainer>();
            container->entriesValueFg = Text("Value", &container->GetObject());
            tile->maxRewardsList.emplace_back(badge);
        }
    });
}

// Here prizeFrame is the rectangle of the prize panel the streak works alongside; Build passes the
// swivel both for it and for the parent.
DailyRewardsController* BuildStreak(Object* parent, Object* prizeFrame, dp::MaxEntriesPopupController* maxPopup)
{
    Object* object = Stretched("Daily Rewards", parent);
    auto* streak = object->AddComponent<DailyRewardsController>();
    streak->canvasGroup = HiddenGroup(object);
    // The blocker is parented beside the rewards panel and not inside it, so the panel's group has
    // no effect on it and it must be shown and hidden separately.
    streak->blockerCanvasGroup = HiddenGroup(Stretched("Blocker", parent));
    streak->prizeUITransform = &prizeFrame->TransformAs<RectTransform>();
    streak->backgroundImage = Picture("Background", object);
    streak->backgroundMirrorImage = Picture("Background Mirror", object);
    streak->backgroundShadow = Child("Shadow", object);
    streak->headerFgLabel = Text("Header", object, "Daily Rewards");
    streak->headerBgLabel = Text("Header Shadow", object, "Daily Rewards");
    streak->subtitleLabel = Text("Subtitle", object, "Come back every day for more entries");
    Object* panel = Child("Rewards Panel", object);
    streak->rewardsPanel = &panel->GetTransform();
    panel->AddComponent<Utils::ScalableObject>();
    streak->transitionPanel = &Child("Transition Panel", object)->GetTransform();
    // Stores the tile template only. The rewards panel has no day tiles after this build; they
    // have to be created from the template later.
    streak->container = DayTile();
    streak->maxEntriesPopupController = maxPopup;
    streak->blurImage = Picture("Blur", object);
    return streak;
}

// Lays out the popup in fixed units around the centre of its frame. The maximum-entries popup is
// passed in, so it has to be built first.
WelcomeEntriesPopupController* BuildWelcome(Object* parent, dp::MaxEntriesPopupController* maxPopup)
{
    Object* object = Stretched("Welcome Entries", parent);
    auto* popup = object->AddComponent<WelcomeEntriesPopupController>();
    popup->canvasGroup = HiddenGroup(object);
    popup->blockerGroup = HiddenGroup(Stretched("Blocker", object));
    popup->groupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
    Object* frame = Child("Frame", object);
    // The frame reaches 450 units to each side of the centre and 650 up and down. The positions
    // below are measured from that centre, so changing this size means checking the parts near the
    // edge.
    Place(&frame->GetTransform(), {0, 0}, {900, 1300});
    popup->popupTransform = &frame->TransformAs<RectTransform>();
    popup->popupScalableObject = frame->AddComponent<Utils::ScalableObject>();
    popup->prizeImage = Place(Child("Prize", frame)->AddComponent<engine::ui::RawImage>(), {0, 250}, {600, 300});
    popup->prizeAspectRatio = popup->prizeImage->GetObject().AddComponent<engine::ui::AspectRatioFitter>();
    popup->backgroundImage = Place(Picture("Background", frame), {0, 0}, {900, 1300});
    popup->headerLabelFg = Place(Text("Header", frame, "Welcome Back!"), {0, 560}, {800, 120});
    popup->headerLabelBg = Place(Text("Header Shadow", frame, "Welcome Back!"), {0, 560}, {800, 120});
    Object* curved = Child("Curved Header", frame);
    // Same place and size as the straight header above, so showing both at once would draw one
    // over the other.
    Place(&curved->GetTransform(), {0, 560}, {800, 120});
    popup->curvedHeaderLabelFg = Text("Curved Header", curved, "Welcome Back!");
    popup->curvedHeaderLabelBg = Text("Curved Header Shadow", curved, "Welcome Back!");
    popup->entriesLabel = Place(Text("Entries", frame), {0, 40}, {400, 100});
    popup->copyLabel = Place(Text("Copy", frame), {0, -140}, {800, 200});
    popup->claimBtn = Place(Btn("Claim", frame), {0, -380}, {500, 140});
    popup->claimBtnImage = popup->claimBtn->GetComponent<engine::ui::Image>();
    // Centred at {390, 590} and 100 wide, the button reaches 440 and 640, which leaves 10 units to
    // the frame's right and top edges.
    popup->closeBtn = Place(Btn("Close", frame), {390, 590}, {100, 100});
    popup->closeBtnImage = popup->closeBtn->GetComponent<engine::ui::Image>();
    // The two links mirror each other about the centre: this one covers x -350 to -50 and the
    // facts button 50 to 350, leaving 100 units between them.
    popup->rulesBtn = Place(Btn("Rules", frame), {-200, -560}, {300, 80});
    popup->rulesBtnText = Text("Rules Label", &popup->rulesBtn->GetObject(), "Official Rules");
    popup->factsBtn = Place(Btn("Facts", frame), {200, -560}, {300, 80});
    popup->factsBtnText = Text("Facts Label", &popup->factsBtn->GetObject(), "Prize Facts");
    popup->maxEntriesPopupController = maxPopup;
    return popup;
}

// The footer's countdown: the whole time, its four parts and the three unit captions.
void BuildFooterTimer(Object* parent, DailyPrize* prize)
{
    // Unlike the panel and help timers, this countdown has no PrizeCountdownTimer component. Its
    // labels go straight into DailyPrize, which therefore has to update them itself.
    Object* object = Child("Footer Timer", parent);
    prize->footerTimerLabel = Text("Time", object);
    prize->footerTimerDaysLabel = Text("Days", object);
    prize->footerTimerHoursLabel = Text("Hours", object);
    prize->footerTimerMinsLabel = Text("Minutes", object);
    prize->footerTimerSecsLabel = Text("Seconds", object);
    prize->footerTimerTitle1 = Text("Title 1", object);
    prize->footerTimerTitle2 = Text("Title 2", object);
    prize->footerTimerTitle3 = Text("Title 3", object);
}

// One row of the more-winners list.
engine::Template<PrizeBoxView> PrizeBox()
{
    return engine::Template<PrizeBoxView>::WithTransform<RectTransform>(
        "Prize Box",
        [](Object& root)
        {
            // The list's layout group controls child height and does not force rows to expand, so
            // this value sets the row height when there is room. With the list's spacing of 20,
            // three rows take 3 x 260 + 2 x 20 = 820 units.
            root.AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(260);
            auto* box = root.AddComponent<PrizeBoxView>();
            box->boxAspectRatioFitter = root.AddComponent<engine::ui::AspectRatioFitter>();
            box->background = Picture("Background", &root);
            box->pendingGradient = Picture("Pending", &root);
            box->pendingUpperGradient = Picture("Pending Upper", &root);
            box->pendingLowerGradient = Picture("Pending Lower", &root);
            box->customPendingImage = Picture("Custom Pending", &root);
            box->innerBorderImage = Picture("Inner Border", &root);
            box->outerBorderImage = Picture("Outer Border", &root);
            Object* picture = Child("Picture", &root);
            // The picture, its rectangle and its aspect fitter share one object, so the fitter
            // resizes the same rectangle that prizeImageTransform points to.
            box->prizeImage = picture->AddComponent<engine::ui::RawImage>();
            box->prizeImageTransform = &picture->TransformAs<RectTransform>();
            box->prizeAspectRatioFitter = picture->AddComponent<engine::ui::AspectRatioFitter>();
            box->prizeImageBorder = Picture("Picture Border", &root);
            Object* info = Child("Info", &root);
            box->prizeInfoTransform = &info->TransformAs<RectTransform>();
            box->dateLabel = Text("Date", info);
            box->nameLabel = Text("Name", info);
            box->locationLabel = Text("Location", info);
            box->pendingLabel = Text("Pending", info);
            box->prizeLabel = Text("Prize", info);
            box->entriesLabel = Text("Entries", info);
            Object* giveaway = Child("Giveaway", info);
            box->gwyNumberTransform = &giveaway->TransformAs<RectTransform>();
            box->gwyNumberLabel = Text("Giveaway Number", giveaway);
            box->accessibleLabel = root.AddComponent<engine::access::AccessibleLabel>();
        });
}

// The more-winners panel over the swivel: its title, its close button and the list the daily prize
// fills with one box per earlier drawing.
void BuildMoreWinners(Object* parent, DailyPrize* prize, DailyPrizeView* view)
{
    Object* object = Stretched("More Winners", parent);
    view->moreWinnersTransform = &object->GetTransform();
    view->moreWinnersCanvasGroup = HiddenGroup(object);
    view->moreWinnersGroupRoot = object->AddComponent<engine::access::AccessibleGroupRoot>();
    view->moreWinnersBg = Picture("Background", object);
    view->moreWinnersMirrorBg = Picture("Background Mirror", object);
    view->topDecoration = Place(Picture("Top Decoration", object), {0, 900}, {600, 120});
    view->moreWinnersTitle = Place(Text("Title", object, "More Winners"), {0, 860}, {800, 100});
    // The foreground title repeats the text, place and size of the one before it. A change to
    // either the wording or the position has to be made in both.
    view->moreWinnersTitleFg = Place(Text("Title Foreground", object, "More Winners"), {0, 860}, {800, 100});
    view->moreWinnersTopCloseBtn = Place(Btn("Close", object), {440, 860}, {100, 100});
    Object* list = Stretched("List", object);
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->SetSpacing(20);
    column->SetChildControlHeight(true);
    column->SetChildControlWidth(true);
    // Without this, a short list would spread its rows over the full height of the panel instead
    // of keeping their preferred height.
    column->SetChildForceExpandHeight(false);
    prize->moreWinnersContainer = &list->GetTransform();
    prize->moreWinnersPrizeBox = PrizeBox();
}

} // namespace

// Expects a root with no daily prize on it yet, since a second call would add another set of
// components and children. The returned component lives on the root and goes away with it.
// Children are added from back to front: footer, swivel with its blocker, more winners, popups,
// and the transition door last.
DailyPrize* DailyPrizeScreen::Build(Object& root)
{
    auto* prize = root.AddComponent<DailyPrize>();
    auto* view = root.AddComponent<DailyPrizeView>();
    view->dailyPrizeTopLevel = &root.GetTransform();

    // The footer along the bottom: the bar with the countdown and the entries total, and the prize
    // button with the gift box, which opens the swivel.
    Object* footer = Child("Footer", &root);
    {
        auto& rect = footer->TransformAs<RectTransform>();
        // Anchored along the bottom edge with the pivot on that edge. The width delta of 0 then
        // means exactly the parent's width, and the height of 240 grows upwards from the bottom of
        // the screen.
        rect.SetAnchors({0, 0}, {1, 0});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta({0, 240});
    }
    prize->footerRect = &footer->TransformAs<RectTransform>();
    prize->footerCanvasGroup = footer->AddComponent<engine::ui::CanvasGroup>();
    Object* footerBackground = Child("Footer Background", footer);
    prize->footerPanelBackgroundRect = &footerBackground->TransformAs<RectTransform>();
    // The same object as the line above, held by the view as well, so DailyPrize and
    // DailyPrizeView both act on one footer background.
    view->footerBgRectTransform = &footerBackground->GetTransform();
    BuildFooterTimer(footerBackground, prize);
    prize->footerPrizeBtn = Btn("Prize Button", footer);
    view->footerPrizeButtonRectTransform = &prize->footerPrizeBtn->GetTransform();
    Object* leftBox = Child("Entries Box", footer);
    view->footerLeftBoxTransform = &leftBox->TransformAs<RectTransform>();
    prize->footerTicketTotal = Text("Entries Total", leftBox, "0");
    prize->footerTicketTotalLabel = Text("Entries Caption", leftBox);
    prize->footerTicketIcon = Picture("Ticket Icon", leftBox);
    // One label with two holders: a text set through DailyPrize is what the view sees through
    // ticketLabel. Replacing the label means updating both fields.
    view->ticketLabel = prize->footerTicketTotal;
    GiftBox* box = BuildGiftBox(&prize->footerPrizeBtn->GetObject());
    view->giftBox = box;
    view->footerGiftBoxTransform = &box->GetTransform();
    // What the attract animation moves besides the box: its shadow, the glow under it, the box's and
    // the noise glow's materials, and the stars.
    view->footerGiftShadowImage = Picture("Gift Shadow", &prize->footerPrizeBtn->GetObject());
    view->footerPlatformGlowImage = Picture("Platform Glow", &prize->footerPrizeBtn->GetObject());
    // The box and the noise glow each get a separate material, so the view can animate one without
    // changing the other. The material has to be created before it is given to the image.
    view->footerGiftBoxMaterial = std::make_shared<engine::ui::Material>("Gift Box Glow");
    box->giftBoxImage->SetMaterial(view->footerGiftBoxMaterial);
    view->noiseGlowTransform = &box->noiseGlowImage->GetTransform();
    // Scaled to nothing at the start, so the noise glow is invisible, although its object is
    // active, until its scale is raised.
    box->noiseGlowImage->GetTransform().SetLocalScale({0, 0, 0});
    view->noiseGlowMaterial = std::make_shared<engine::ui::Material>("Noise Glow");
    box->noiseGlowImage->SetMaterial(view->noiseGlowMaterial);
    view->footerStarsParticleSystem = Child("Footer Stars", &prize->footerPrizeBtn->GetObject())
                                          ->AddComponent<engine::fx::ParticleSystem>();

    // The swivel panel over its blocker: header and body with the entries panel, the card, the help
    // panel and the more-winners button; both wait below the screen until the footer is tapped.
    Object* swivelBlocker = Stretched("Swivel Blocker", &root);
    swivelBlocker->AddComponent<engine::ui::Image>();
    prize->uiBlockerCanvasGroup = HiddenGroup(swivelBlocker);
    Object* swivel = Stretched("Swivel", &root);
    // The blocker and the swivel are siblings with separate groups, so the dimming behind the
    // panel and the panel itself can be shown independently. The blocker is created first and so
    // stays behind.
    prize->uiCanvasGroup = HiddenGroup(swivel);
    prize->uiUIGroupRoot = swivel->AddComponent<engine::access::AccessibleGroupRoot>();
    Object* header = Child("Header", swivel);
    // Parts of the header are placed from this centre, 760 above the swivel's. The close button at
    // {440, 100} thus lands at {440, 860} of the swivel, the same spot as the close button of the
    // more-winners panel.
    Place(&header->TransformAs<RectTransform>(), {0, 760}, {1000, 300});
    Object* body = Stretched("Body", swivel);
    view->headerTransform = &header->GetTransform();
    view->bodyTransform = &body->GetTransform();
    prize->bodyCanvasGroup = body->AddComponent<engine::ui::CanvasGroup>();
    prize->infoBtn = Place(Btn("Info", header), {-420, -100}, {100, 100});
    view->howItWorksBtnTransform = &prize->infoBtn->GetTransform();
    // In a partial opening the panel stands lower and the how-it-works button moves up to this place.
    view->partialHowItWorksTransform =
        &Place(&Child("Partial Info Place", header)->TransformAs<RectTransform>(), {-420, 100}, {100, 100})
             ->GetObject()
             .GetTransform();
    // The anchor is the swivel itself, the body's parent, so it does not move when the body does.
    view->bodyAnchorTransform = &swivel->GetTransform();
    view->headerBgImage = Picture("Header Background", header);
    view->headerBgMirrorImage = Picture("Header Background Mirror", header);
    view->headerLabel = Text("Title", header);
    view->headerLabelFg = Text("Title Foreground", header);
    view->bodyBgImage = Picture("Body Background", body);
    view->bodyBgMirrorImage = Picture("Body Background Mirror", body);
    view->headerCombinedBodyLabel = Text("Combined Title", body);
    view->headerCombinedBodyLabelFg = Text("Combined Title Foreground", body);
    view->howItWorksBtnLabel = Text("Label", &prize->infoBtn->GetObject(), "How It Works");
    // DailyPrize and the view share these title labels, in both the separate and the combined
    // form, so texts and animations apply to the same objects.
    prize->prizeHeaderLabel = view->headerLabel;
    prize->prizeHeaderLabelFg = view->headerLabelFg;
    prize->prizeHeaderCombinedBodyLabel = view->headerCombinedBodyLabel;
    prize->prizeHeaderCombinedBodyLabelFg = view->headerCombinedBodyLabelFg;
    Object* headerBlocker = Stretched("Header Blocker", header);
    headerBlocker->AddComponent<engine::ui::Image>();
    view->uiBlockerHeader = &headerBlocker->GetTransform();
    prize->topCloseBtn = Place(Btn("Close", header), {440, 100}, {100, 100});
    // The line of links under the header, with a button over each of its three parts.
    prize->headerLabel = Place(Text("Links", header), {0, -130}, {900, 50});
    // The three buttons are 280 wide at x -300, 0 and 300, leaving gaps of 20. Together they cover
    // -440 to 440 of the 900-unit line, so a different split of the text needs new positions here.
    prize->privacyBtn = Place(Btn("Privacy", header), {-300, -130}, {280, 50});
    prize->rulesBtn = Place(Btn("Rules", header), {0, -130}, {280, 50});
    prize->factsBtn = Place(Btn("Facts", header), {300, -130}, {280, 50});
    prize->entriesPanel = BuildEntriesPanel(body);
    view->entriesPanelTransform = &prize->entriesPanel->GetTransform();
    prize->currentContainer = BuildCard("Prize Card", body);
    prize->moreWinnersBtn = Place(Btn("More Winners", body), {0, -700}, {500, 120});
    view->moreWinnersBtnImage = prize->moreWinnersBtn->GetComponent<engine::ui::Image>();
    // Backgrounds behind everything, the header's blocker behind its buttons.
    headerBlocker->SetAsFirstSibling();
    // Each call moves its object to the very back, so the last one called ends up rearmost. The
    // header's order from the back becomes background, mirror, blocker, then the rest; swapping
    // these calls would put the blocker or the mirror behind the background.
    view->headerBgMirrorImage->GetObject().SetAsFirstSibling();
    view->headerBgImage->GetObject().SetAsFirstSibling();
    view->bodyBgMirrorImage->GetObject().SetAsFirstSibling();
    view->bodyBgImage->GetObject().SetAsFirstSibling();
    // Added to the swivel after the header and body, so the help panel lies over both and moves
    // with the swivel.
    prize->howItWorks = BuildHowItWorks(swivel);
    BuildMoreWinners(&root, prize, view);

    // Must come before the streak and the welcome popup, which are given this pointer as they are
    // built.
    dp::MaxEntriesPopupController* maxPopup = BuildMaxPopup(&root);
    prize->maxEntriesPopupController = maxPopup;
    prize->dailyDoublerController = BuildDoubler(&root, view);
    // The swivel is passed twice: as the parent, so the rewards move with it, and as the prize
    // frame whose rectangle the streak controller keeps.
    prize->dailyRewardsController = BuildStreak(swivel, swivel, maxPopup);
    // The returned controller is not kept in any field here. The popup stays alive as a child of
    // the root and has to be reached through the object tree.
    BuildWelcome(&root, maxPopup);
    BuildTransitionDoor(&root);
    return prize;
}

} // namespace qor
