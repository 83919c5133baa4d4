/*
 * Builds the navigation bar's object tree in code and writes the created components into the
 * fields of Uninav and of the dropdown panels. Small helpers create, place and hide single
 * objects; Build calls them from back to front, because siblings created later are drawn over and
 * tapped before earlier ones. Uninav is added midway, once the top links exist but before the
 * button rows and panels, whose helpers fill its fields directly. Only the starting state is set
 * here: rows, blockers and utility buttons begin hidden and panels begin closed, with no tap
 * handlers attached and no label texts set. Bar wraps the same build in a template.
 */
#include "framework/navigation/UninavScreen.h"

#include "framework/consent/TransparencyPopup.h"
#include "framework/navigation/PopupParts.h"
#include "framework/navigation/TokenCapPopupController.h"
#include "framework/navigation/UniNavUtilityButtonController.h"
#include "framework/navigation/Uninav.h"
#include "framework/navigation/UninavDropdowns.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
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
using engine::Vector2;
using engine::ui::RectTransform;

// Works only on an object whose transform is a RectTransform. Child guarantees that for what it
// creates; the root passed to Build must bring its own.
RectTransform& Rect(Object& object)
{
    return object.TransformAs<RectTransform>();
}

// The new object becomes the last sibling under `parent`, so the order of Child calls is also the
// drawing order. Swapping two calls can put one object over another.
Object* Child(std::string name, Object& parent)
{
    return Object::Create<RectTransform>(std::move(name), &parent);
}

// Makes the object fill its parent and follow its size: the anchors sit on the parent's corners
// and both offsets are zero.
void Stretch(Object& object)
{
    RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
}

// A strip along the top of its parent, `height` high and `below` under the top edge.
void TopStrip(Object& object, float height, float below = 0)
{
    RectTransform& rect = Rect(object);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors lie on the parent's top edge, so both offsets are negative, measured downwards.
    // With height 220 and below 0 the strip runs from -220 to 0; with height 0 and below 220 it
    // shrinks to a line at -220.
    rect.SetOffsets({0, -below - height}, {0, -below});
}

// A slot of the top strip: `width` wide, its centre `x` from the left (a negative x counts from
// the right edge).
void Slot(Object& object, float x, float width)
{
    RectTransform& rect = Rect(object);
    // Only the sign of x picks the edge, so an x of 0 counts from the left. Slot(-640, 180)
    // centres the object 640 left of the right edge, covering 550 to 730 from that edge, whatever
    // the screen width.
    const float anchor = x < 0 ? 1.0f : 0.0f;
    rect.SetAnchors({anchor, 0}, {anchor, 1});
    rect.SetPivot({0.5f, 0.5f});
    // The anchors span the parent's full height, so the -20 is relative to it: in a strip 220 high
    // the slot is 200 high, with 10 free above and below.
    rect.SetSizeDelta({width, -20});
    rect.SetAnchoredPosition({x, 0});
}

// All three settings are needed: alpha alone would leave an invisible group that still catches
// taps. Whoever shows the group later has to restore all three. The group is returned so that the
// call can wrap AddComponent.
engine::ui::CanvasGroup* Hidden(engine::ui::CanvasGroup* group)
{
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    return group;
}

// A button with an image and a reader button that presses it.
engine::ui::Button* ButtonNamed(std::string name, Object& parent, const std::string& spoken)
{
    // Other steps here fetch the Image and the AccessibleButton from the button's own object with
    // GetComponent, so MakeButton has to put both there and not on a child.
    return PopupParts::MakeButton(*Child(std::move(name), parent), spoken);
}

engine::text::Label* LabelNamed(std::string name, Object& parent)
{
    Object* object = Child(std::move(name), parent);
    // The label fills its parent, so several labels in one panel share the same rectangle until
    // something else places them.
    Stretch(*object);
    return object->AddComponent<engine::text::Label>();
}

// Raycasts are off by default, so a decorative picture lying over a button or panel doesn't
// swallow the tap meant for what is beneath it. Unlike a label, the image isn't stretched and
// keeps the rectangle it was created with.
engine::ui::Image* ImageNamed(std::string name, Object& parent, bool raycast = false)
{
    auto* image = Child(std::move(name), parent)->AddComponent<engine::ui::Image>();
    image->SetRaycastTarget(raycast);
    return image;
}

engine::ui::RawImage* RawImageNamed(std::string name, Object& parent)
{
    auto* image = Child(std::move(name), parent)->AddComponent<engine::ui::RawImage>();
    image->SetRaycastTarget(false);
    return image;
}

// The background image behind a bar button, faded in by the bar.
engine::ui::Image* Background(engine::ui::Button& button)
{
    return ImageNamed("Background", button.GetObject());
}

// A dropdown panel under the bar, in its closed place (its own height above the open one).
template <class TPanel> TPanel* Panel(std::string name, Object& parent)
{
    Object* object = Child(std::move(name), parent);
    RectTransform& rect = Rect(*object);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, UninavScreen::PanelHeight});
    // The parent is a line at the strip's lower edge, 220 below the top. Raised by 640, the closed
    // panel reaches from 420 above the screen's top down to exactly that line, so its lowest 220
    // lie behind the strip and the rest is off screen. Open, at (0, 0), it covers 220 to 860 below
    // the top. The raise must equal the panel's height, as the slide starts from there.
    rect.SetAnchoredPosition({0, UninavScreen::PanelHeight});
    object->AddComponent<engine::ui::Image>();
    auto* group = object->AddComponent<engine::access::AccessibleGroupRoot>();
    // A closed panel is out of sight but still active, so its screen-reader group is switched off
    // separately; otherwise a reader could reach its contents.
    group->SetEnabled(false);
    auto* panel = object->AddComponent<TPanel>();
    panel->accessibleUIGroupRoot = group;
    panel->rectTransform = &rect;
    return panel;
}

// Hands the two inner parts back through the reference parameters and returns the icon's
// rectangle. The label is created after the background and so is drawn over it. The icon starts
// inactive, which hides both parts with it.
RectTransform* Icon(std::string name, Object& parent, engine::ui::Image*& innerBg, engine::text::Label*& label)
{
    Object* icon = Child(std::move(name), parent);
    innerBg = ImageNamed("InnerBg", *icon);
    label = LabelNamed("Label", *icon);
    icon->SetActive(false);
    return &Rect(*icon);
}

// Each panel is created closed, gets its children and is then stored in the bar. All of them
// occupy the same place, so two open at once would overlap, the later one on top. Tap handlers
// come later through the panels' own Set...Button methods.
void BuildPanels(Uninav& bar, Object& parent)
{
    auto* level = Panel<UninavDropdowns::LevelDropdown>("LevelDropdown", parent);
    level->icon = RawImageNamed("Icon", level->GetObject());
    level->footer = ImageNamed("Footer", level->GetObject());
    level->levelName = LabelNamed("LevelName", level->GetObject());
    level->levelRange = LabelNamed("LevelRange", level->GetObject());
    level->levelMessage = LabelNamed("LevelMessage", level->GetObject());
    level->learnMoreButton = ButtonNamed("LearnMoreButton", level->GetObject(), "Learn more");
    bar.levelDropdown = level;

    auto* levelUp = Panel<UninavDropdowns::LevelUpDropdown>("LevelUpDropdown", parent);
    levelUp->icon = RawImageNamed("Icon", levelUp->GetObject());
    levelUp->footer = ImageNamed("Footer", levelUp->GetObject());
    levelUp->header = LabelNamed("Header", levelUp->GetObject());
    levelUp->message = LabelNamed("Message", levelUp->GetObject());
    levelUp->playNowButton = ButtonNamed("PlayNowButton", levelUp->GetObject(), "Play now");
    bar.levelUpDropdown = levelUp;

    auto* welcome = Panel<UninavDropdowns::WelcomeTokensDropdown>("WelcomeTokensDropdown", parent);
    welcome->tokenAmount = LabelNamed("TokenAmount", welcome->GetObject());
    welcome->description = LabelNamed("Description", welcome->GetObject());
    bar.welcomeTokensDropdown = welcome;

    auto* tokens = Panel<UninavDropdowns::TokensDropdown>("TokensDropdown", parent);
    tokens->footer = ImageNamed("Footer", tokens->GetObject());
    tokens->tokenAmount = LabelNamed("TokenAmount", tokens->GetObject());
    tokens->redeemButton = ButtonNamed("RedeemButton", tokens->GetObject(), "Redeem");
    bar.tokensDropdown = tokens;

    auto* prize = Panel<UninavDropdowns::PrizeDropdown>("PrizeDropdown", parent);
    prize->footer = ImageNamed("Footer", prize->GetObject());
    prize->amount = LabelNamed("Amount", prize->GetObject());
    prize->prizeTitle = LabelNamed("PrizeTitle", prize->GetObject());
    prize->prizeDescription = LabelNamed("PrizeDescription", prize->GetObject());
    prize->prizeEnterAmount = LabelNamed("PrizeEnterAmount", prize->GetObject());
    prize->prizeTimeframeCopy = LabelNamed("PrizeTimeframeCopy", prize->GetObject());
    prize->prizeImage = RawImageNamed("PrizeImage", prize->GetObject());
    prize->prizeButton = ButtonNamed("PrizeButton", prize->GetObject(), "Featured prize");
    prize->prizeRedeemButton = ButtonNamed("PrizeRedeemButton", prize->GetObject(), "Redeem");
    bar.prizeDropdown = prize;

    auto* vip = Panel<UninavDropdowns::VipDropdown>("VipDropdown", parent);
    Object& vipRoot = vip->GetObject();
    // Icon needs plain pointers to write to, while the panel's fields are handles, hence these
    // temporaries. They are reused for the second icon, so the first pair has to be copied into
    // the fields before Icon is called again.
    engine::ui::Image* inner = nullptr;
    engine::text::Label* label = nullptr;
    vip->playerIcon = Icon("PlayerIcon", vipRoot, inner, label);
    vip->playerIconInnerBg = inner;
    vip->playerIconLabel = label;
    vip->starIcon = Icon("StarIcon", vipRoot, inner, label);
    vip->starIconInnerBg = inner;
    vip->starIconLabel = label;
    vip->vipMessage = LabelNamed("VipMessage", vipRoot);
    vip->vipBadgeRingBg = ImageNamed("VipBadgeRingBg", vipRoot);
    vip->vipBadgeRing = ImageNamed("VipBadgeRing", vipRoot);
    vip->vipBadgeRing->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    // The percentage is a child of the ring, not of the panel, so it appears and disappears
    // together with the ring.
    vip->vipBadgeRingPercent = LabelNamed("VipBadgeRingPercent", vip->vipBadgeRing->GetObject());
    vip->vipEliteIcon = ImageNamed("VipEliteIcon", vipRoot);
    vip->vipIcon = ImageNamed("VipIcon", vipRoot);
    // These images begin inactive, like the two icons above, so a panel without VIP data shows no
    // badge and no ring.
    for (engine::ui::Image* hidden : {vip->vipBadgeRingBg.Get(), vip->vipBadgeRing.Get(), vip->vipEliteIcon.Get(),
                                      vip->vipIcon.Get()})
        hidden->GetObject().SetActive(false);
    vip->vipHelpButton = ButtonNamed("VipHelpButton", vipRoot, "VIP help");
    vip->vipCloseButton = ButtonNamed("VipCloseButton", vipRoot, "Close");
    bar.vipDropdown = vip;
}

// The logged-in row's VIP button with its four icons.
UninavDropdowns::VipDropdownButton* VipButton(Object& row)
{
    engine::ui::Button* button = ButtonNamed("VipButton", row, "VIP");
    Slot(button->GetObject(), -640, 180);
    auto* vip = button->GetObject().AddComponent<UninavDropdowns::VipDropdownButton>();
    vip->vipBtn = button;
    // Created before the icons, so it is drawn behind them.
    vip->vipBtnBg = Background(*button);
    vip->btnVipIcon = ImageNamed("VipIcon", button->GetObject());
    vip->btnVipEliteIcon = ImageNamed("VipEliteIcon", button->GetObject());
    // With the player and star icons also inactive from Icon, the button shows no badge until one
    // of the four is switched on.
    vip->btnVipIcon->GetObject().SetActive(false);
    vip->btnVipEliteIcon->GetObject().SetActive(false);
    engine::ui::Image* inner = nullptr;
    engine::text::Label* label = nullptr;
    vip->btnPlayerIcon = Icon("PlayerIcon", button->GetObject(), inner, label);
    vip->btnPlayerIconInnerBg = inner;
    vip->btnPlayerIconLabel = label;
    vip->btnStarIcon = Icon("StarIcon", button->GetObject(), inner, label);
    vip->btnStarIconInnerBg = inner;
    vip->btnStarIconLabel = label;
    return vip;
}

// A row's utility button: hidden until the game sets it up.
Objects::Controllers::UniNav::UniNavUtilityButtonController* UtilityButton(Object& row)
{
    engine::ui::Button* button = ButtonNamed("UtilityButton", row, "");
    Slot(button->GetObject(), 560, 160);
    auto* utility = button->GetObject().AddComponent<Objects::Controllers::UniNav::UniNavUtilityButtonController>();
    utility->button = button;
    utility->buttonBg = button->GetObject().GetComponent<engine::ui::Image>();
    utility->buttonCanvasGroup = Hidden(button->GetObject().AddComponent<engine::ui::CanvasGroup>());
    // The CanvasGroup hides the button from sight and touch; the reader button is a component of
    // its own and has to be switched off, and later on again, separately.
    button->GetObject().GetComponent<engine::access::AccessibleButton>()->SetEnabled(false);
    return utility;
}

// A button row of the strip: hidden until the interface step picks it.
Object* Row(std::string name, Object& parent, engine::Handle<engine::ui::CanvasGroup>& group,
            engine::Handle<engine::access::AccessibleGroupRoot>& reader)
{
    Object* row = Child(std::move(name), parent);
    Stretch(*row);
    // `group` and `reader` are the caller's handles, filled in place, so the bar's fields are set
    // as soon as Row returns. The reader group isn't switched off here, unlike a panel's.
    group = Hidden(row->AddComponent<engine::ui::CanvasGroup>());
    reader = row->AddComponent<engine::access::AccessibleGroupRoot>();
    return row;
}

} // namespace

// `root` must have a RectTransform, since stretching it is the first step. Run it once per root: a
// second run would add another full set of children and another Uninav. The returned pointer is
// the component on `root`.
Uninav* UninavScreen::Build(Object& root)
{
    Stretch(root);
    root.AddComponent<engine::ui::CanvasGroup>();
    auto* ownGroup = root.AddComponent<engine::access::AccessibleGroupRoot>();
    // Sibling order is drawing and tap order: the blocker under the panels, the panels under the
    // strip, the framework blocker over everything.
    Object* blocker = Child("DropdownBlocker", root);
    Stretch(*blocker);
    // Added directly and not through ImageNamed, which would turn its raycasts off and leave the
    // blocker's button without a surface to tap.
    auto* blockerImage = blocker->AddComponent<engine::ui::Image>();
    blockerImage->SetColor({0, 0, 0, 0.5f});
    auto* blockerButton = blocker->AddComponent<engine::ui::Button>();
    blockerButton->SetTargetGraphic(blockerImage);
    // While hidden the blocker lets taps through to what lies behind it, although it covers the
    // whole root.
    auto* blockerGroup = Hidden(blocker->AddComponent<engine::ui::CanvasGroup>());

    Object* dropdowns = Child("Dropdowns", root);
    // Zero height on purpose: the container is just a line at the strip's lower edge from which
    // the panels hang.
    TopStrip(*dropdowns, 0, BarHeight);

    Object* strip = Child("Bar", root);
    TopStrip(*strip, BarHeight);
    // This image covers the lower part of the closed panels, which reaches down behind the strip.
    strip->AddComponent<engine::ui::Image>();

    // The lobby looks up this object, and the two rows under "Buttons", by name and path, so
    // renaming or re-parenting them breaks that lookup.
    Object* links = Child("TopNavLinks", root);
    TopStrip(*links, BarHeight);
    auto* linksGroup = links->AddComponent<engine::access::AccessibleGroupRoot>();
    engine::ui::Button* hamburger = ButtonNamed("HamburgerButton", *links, "Menu");
    Slot(hamburger->GetObject(), 110, 180);
    // Shares the hamburger's slot exactly and lies over it. Each of the two gets its own
    // CanvasGroup below, so they can be shown and hidden independently.
    engine::ui::Button* back = ButtonNamed("BackButton", *links, "Back");
    Slot(back->GetObject(), 110, 180);
    engine::ui::Button* privacy = ButtonNamed("PrivacyPolicyButton", *links, "Privacy policy");
    Slot(privacy->GetObject(), -110, 160);
    engine::ui::Button* doNotSell = ButtonNamed("DoNotSellButton", *links, "Do not sell my information");
    Slot(doNotSell->GetObject(), -280, 160);

    Object* buttons = Child("Buttons", root);
    TopStrip(*buttons, BarHeight);

    // Has to exist before the rows are built, because Row takes references to its fields and
    // BuildPanels writes to them.
    auto* bar = root.AddComponent<Uninav>();
    bar->accessibleUIGroupRoot = ownGroup;
    bar->navLinksAccessibleGroup = linksGroup;
    bar->dropdownBlocker = blockerGroup;
    bar->dropdownBlockerButton = blockerButton;
    bar->hamburgerButton = hamburger;
    bar->hamburgerButtonGroup = hamburger->GetObject().AddComponent<engine::ui::CanvasGroup>();
    bar->hamburgerAccessibleButton = hamburger->GetObject().GetComponent<engine::access::AccessibleButton>();
    bar->backButton = back;
    bar->backButtonGroup = back->GetObject().AddComponent<engine::ui::CanvasGroup>();
    bar->backAccessibleButton = back->GetObject().GetComponent<engine::access::AccessibleButton>();
    bar->privacyPolicyButton = privacy;
    bar->doNotSellButton = doNotSell;

    Object* loggedOut = Row("LoggedOutBtns", *buttons, bar->loggedOutButtons, bar->loggedOutAccessibleGroup);
    engine::ui::Button* loggedOutRewards = ButtonNamed("Rewards Button", *loggedOut, "Rewards");
    Slot(loggedOutRewards->GetObject(), 330, 220);
    bar->loggedOutRewardsBtn = &loggedOutRewards->GetObject();
    bar->signInButton = ButtonNamed("SignInButton", *loggedOut, "Sign in");
    Slot(bar->signInButton->GetObject(), -640, 200);
    bar->registerButton = ButtonNamed("RegisterButton", *loggedOut, "Register");
    // The two buttons touch without overlapping: counted from the right edge, Register covers 340
    // to 540 and Sign in 540 to 740.
    Slot(bar->registerButton->GetObject(), -440, 200);
    bar->loggedOutUtilityButton = UtilityButton(*loggedOut);

    Object* loggedIn = Row("LoggedInBtns", *buttons, bar->loggedInButtons, bar->loggedInAccessibleGroup);
    engine::ui::Button* rewards = ButtonNamed("Rewards Button", *loggedIn, "Rewards");
    Slot(rewards->GetObject(), 330, 220);
    bar->rewardsBtn = &rewards->GetObject();
    bar->tokensButton = ButtonNamed("TokensButton", *loggedIn, "Tokens");
    Slot(bar->tokensButton->GetObject(), -440, 200);
    bar->levelButton = ButtonNamed("LevelButton", *loggedIn, "Rewards level");
    Slot(bar->levelButton->GetObject(), -860, 180);
    bar->levelButtonIcon = RawImageNamed("Icon", bar->levelButton->GetObject());
    bar->vipButton = VipButton(*loggedIn);
    bar->loggedInUtilityButton = UtilityButton(*loggedIn);
    // The VIP button already made its background, so that one is reused; the other four are
    // created here. This must follow the VipButton call, which sets vipButton.
    bar->buttonBackgrounds = {Background(*bar->levelButton), Background(*bar->tokensButton),
                              bar->vipButton->vipBtnBg.Get(), Background(*rewards), Background(*loggedOutRewards)};

    // Row needs a handle to fill, but this one is local, so the bar keeps only the upgrade row's
    // CanvasGroup. The row gets no buttons here.
    engine::Handle<engine::access::AccessibleGroupRoot> upgradeReader;
    Row("UpgradeBtns", *buttons, bar->upgradeButtons, upgradeReader);

    // Building the panels this late doesn't put them over the strip: their container was created
    // before it, and that decides the order.
    BuildPanels(*bar, *dropdowns);

    Object* framework = Child("FrameworkBlocker", root);
    Stretch(*framework);
    framework->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.75f});
    bar->frameworkBlocker = Hidden(framework->AddComponent<engine::ui::CanvasGroup>());
    bar->frameworkBlockerText = LabelNamed("Text", *framework);
    bar->frameworkBlockerAccessibleGroup = framework->AddComponent<engine::access::AccessibleGroupRoot>();
    // As with the panels, hiding the group isn't enough for a screen reader, so the blocker's
    // reader group is switched off as well.
    bar->frameworkBlockerAccessibleGroup->SetEnabled(false);

    // Over everything else of the bar. The token-cap popup draws on a layer of its own while shown;
    // the pre-prompt moves under the hamburger menu's parent while shown.
    bar->tokenCapPopup = Objects::Controllers::UniNav::TokenCapPopupController::DefaultTemplate().Instantiate(&root);
    bar->transparencyPopup = Objects::TransparencyPopup::DefaultTemplate().Instantiate(&root);
    return bar;
}

engine::Template<Uninav> UninavScreen::Bar()
{
    // The template supplies the RectTransform that Build needs. Build's result can be dropped,
    // because the Uninav sits on the root itself.
    return engine::Template<Uninav>::WithTransform<RectTransform>("Uninav", [](Object& root) { Build(root); });
}

} // namespace qor
