/*
 * Drives the profile panel from data held elsewhere: the user comes from QorUserService, and the
 * level icon, colour, badge, level list and configuration come from static fields of Uninav.
 * SetData copies that state into the labels and wires the buttons, so it has to run before the
 * panel is of use. ShowProfile then fades the panel in and starts loading the next level's icon.
 * Both popups open through ShowPopup and close through HidePopup. Panel, popups and blocker are
 * hidden by alpha, raycast blocking and, where they have one, a reader group, while their objects
 * stay active. Build creates the object tree and fills the handles.
 */
#include "framework/navigation/Profile.h"

#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/core/UrlParts.h"
#include "framework/navigation/PopupParts.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetFeatureResponse.h"
#include "framework/records/QorUser.h"
#include "framework/records/RewardsLevelDetailsResponse.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <functional>

namespace qor::Objects::Controllers::HamburgerMenu
{
namespace
{

using Comm = Utils::Communication;
using Badge = Responses::GetFeatureResponse::VipBadgeType;

// Uses the current culture's digit grouping and no decimals, so 12500 reads 12,500 where the
// culture groups with commas. The popups copy the finished label text instead of formatting the
// number again.
std::string Count(std::int64_t value)
{
    return engine::Culture::Current().FormatInteger(value, "N0");
}

// An empty handle is skipped, so callers can write to a label without checking that the layout has
// one.
void Write(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// Switches the whole object, not just a component on it: a handle to an Object is switched
// directly, a handle to a component through the object that carries it. The compile-time branch
// lets each T compile only the call that fits it.
template <class T> void SetShown(const engine::Handle<T>& part, bool shown)
{
    if (T* target = part.Get())
    {
        if constexpr (std::is_same_v<T, engine::Object>)
            target->SetActive(shown);
        else
            target->GetObject().SetActive(shown);
    }
}

void SetReader(const engine::Handle<engine::access::AccessibleGroupRoot>& root, bool enabled)
{
    if (root)
        root->SetEnabled(enabled);
}

// Fades a group (a running fade on it gives way) and switches its taps.
void FadeGroup(const engine::Handle<engine::ui::CanvasGroup>& group, float alpha, float seconds, engine::Ease ease)
{
    if (!group)
        return;
    engine::Tweens::Kill(group.Get());
    // Taps switch at once rather than at the end of the fade, so a panel that is fading out stops
    // catching them while it can still be seen.
    group->SetBlocksRaycasts(alpha > 0);
    // Zero seconds sets the alpha directly, which SetData uses to reset without a visible fade.
    // The kill above matters here too: a fade still running would overwrite the value set now.
    if (seconds <= 0)
        group->SetAlpha(alpha);
    else
        engine::ui::UiTweens::Fade(*group, alpha, seconds).SetEase(ease);
}

void BringToFront(const engine::Handle<engine::Object>& object)
{
    if (object)
        object->SetAsLastSibling();
}

} // namespace

// The panel starts hidden; Build already gives it alpha 0, and this also covers a panel laid out
// in another way.
void Profile::Start()
{
    HideProfile();
}

// Does not stop a next-level load that ShowProfile started. That load may still finish and fill
// the icon and text of the faded-out panel.
void Profile::HideProfile()
{
    FadeGroup(canvasGroup, 0.0f, kPanelFadeSeconds, engine::Ease::OutCubic);
    SetReader(uiGroupRoot, false);
}

void Profile::ShowProfile()
{
    FadeGroup(canvasGroup, 1.0f, kPanelFadeSeconds, engine::Ease::OutCubic);
    SetReader(uiGroupRoot, true);
    // One load at a time: an older one would write its level over the newer.
    _nextLevelTask.Stop();
    _nextLevelTask = StartTask(LoadNextLevelTexture());
}

// Can run again whenever the user or the level data changes, so it resets what an earlier run may
// have left. Without a user it returns before touching anything: labels keep their text and the
// buttons keep their bindings.
void Profile::SetData()
{
    const Qor::UserPtr user = QorUserService::User;
    if (!user)
        return;
    FadeGroup(redeemPopupCanvasGroup, 0.0f, 0.0f, engine::Ease::Linear);
    SetReader(redeemPopupUIGroupRoot, false);

    const std::string levelName = QorUserService::GetRewardsName() + " Level";
    if (rewardIconImage)
        rewardIconImage->SetTexture(engine::ui::ToUiTexture(Uninav::RewardIconImageTexture));
    if (rewardLabel)
    {
        rewardLabel->SetText(levelName);
        rewardLabel->SetColor(Uninav::RewardHexColor);
    }
    // Registration levels are compared by their numeric order: everything up to and including
    // MINI_REG gets the generic name. Above it, the first name is followed by the first character
    // of the last name, so Sam Green becomes "Sam G.".
    if (static_cast<int>(user->RegLevel) <= static_cast<int>(Qor::UserRegLevels::MINI_REG))
        Write(nameLabel, "QOR User");
    else
        Write(nameLabel, user->FirstName + " " + (user->LastName.empty() ? std::string() : user->LastName.substr(0, 1)) +
                             ".");

    // All four badges go off first, since a former run may have shown a different one; the switch
    // below then turns on at most one.
    SetShown(playerIcon, false);
    SetShown(vipEliteIcon, false);
    SetShown(vipIcon, false);
    SetShown(starIcon, false);
    // Both discs are tinted and both initials are written whichever badge applies, so the switch
    // below only has to choose which object is visible.
    for (const auto& disc : {playerIconImage, starIconImage})
        if (disc)
            disc->SetColor(Uninav::RewardHexColor);
    Write(playerLabel, user->Initials);
    Write(starLabel, user->Initials);

    Write(allTimeTokenAmount, Count(user->AllTimeTokens));
    Write(availableTokenAmount, Count(user->TokenBalance));

    // Values outside the seven badges show no badge, like None.
    switch (static_cast<Badge>(Uninav::VipBadgeType))
    {
    // Both kinds of non-VIP player share the disc with the initials and the same status text.
    case Badge::NonPlayer:
    case Badge::Player:
        SetShown(playerIcon, true);
        Write(playerStatusLabel, "NON V.I.P.");
        break;
    case Badge::STAR:
        SetShown(starIcon, true);
        Write(playerStatusLabel, "STAR");
        break;
    case Badge::SUPERSTAR:
        SetShown(starIcon, true);
        Write(playerStatusLabel, "SUPERSTAR");
        break;
    case Badge::VIP:
        SetShown(vipIcon, true);
        Write(playerStatusLabel, "V.I.P.");
        break;
    case Badge::VIPElite:
        SetShown(vipEliteIcon, true);
        Write(playerStatusLabel, "V.I.P. ELITE");
        break;
    default:
        break;
    }

    Rebind(accountManagement,
           []
           {
               // The configuration is read when the button is tapped, not when it is wired, so a
               // later configuration load takes effect without another SetData. With no
               // configuration or an empty address the tap does nothing.
               const auto& config = Uninav::ConfigResponse;
               if (config && config->app_params && !config->app_params->manageAccountUrl.empty())
                   Qor::LaunchUrlClickEvent(config->app_params->manageAccountUrl, false, true);
           });
    SetShown(accountManagement, false);
    Rebind(allTimeTokenBtn, [this] { ShowAllTimePopup(); });
    Rebind(allTimeCloseBtn, [this] { HidePopup(); });

    if (currentLevelIcon)
        currentLevelIcon->SetTexture(engine::ui::ToUiTexture(Uninav::RewardIconImageTexture));
    Write(currentLevelName, levelName);

    // Has to come after the available count was written above, because it copies the text of that
    // label into the popup.
    SetRedeemInfo();
    Rebind(backBtn, [this] { HideProfile(); });
    // The blocker is reset without a fade, so a refresh leaves the page undimmed and open to taps.
    FadeGroup(blockerCanvasGroup, 0.0f, 0.0f, engine::Ease::Linear);
}

// Takes the number from the label on the page, already formatted, so page and popup show the same
// figure: "12,500" becomes "12,500" with TOKENS on a second line. ShowAllTimePopup calls this at
// each opening.
void Profile::SetAllTimeInfo()
{
    if (tokenAllTime && allTimeTokenAmount)
        tokenAllTime->SetText(allTimeTokenAmount->Text() + "\nTOKENS");
}

// Copies the available count once for each SetData and wires the buttons of this popup.
// ShowAvailablePopup does not refresh the text, so the popup shows the balance of the last
// SetData.
void Profile::SetRedeemInfo()
{
    if (tokenBalance && availableTokenAmount)
        tokenBalance->SetText(availableTokenAmount->Text() + "\nTokens");
    Rebind(availableTokenBtn, [this] { ShowAvailablePopup(); });
    Rebind(redeemBtn, [this] { OpenRedemptionCenter(); });
    Rebind(redeemCloseBtn, [this] { HidePopup(); });
}

// Shared opening sequence of both popups. The blocker and the tapped count are siblings inside the
// page content, so their order decides what is dimmed. The popups hang directly under the root,
// after the content, and therefore lie above the blocker without being moved.
void Profile::ShowPopup(const engine::Handle<engine::Object>& tapped,
                        const engine::Handle<engine::ui::CanvasGroup>& popup,
                        const engine::Handle<engine::access::AccessibleGroupRoot>& reader)
{
    FadeGroup(blockerCanvasGroup, 1.0f, kBlockerFadeSeconds, engine::Ease::OutCubic);
    // The tapped count stays above the dimming.
    if (blockerCanvasGroup)
        blockerCanvasGroup->GetObject().SetAsLastSibling();
    // Must follow the blocker's move to the end: in the reverse order the blocker would cover the
    // tapped count as well.
    BringToFront(tapped);
    Rebind(blockerCanvasBtn, [this] { HidePopup(); });
    FadeGroup(popup, 1.0f, kPopupShowSeconds, engine::Ease::OutBack);
    SetReader(reader, true);
}

void Profile::ShowAllTimePopup()
{
    SetAllTimeInfo();
    ShowPopup(allTimeTokenLabels, allTimePopupCanvasGroup, allTimePopupUIGroupRoot);
}

void Profile::ShowAvailablePopup()
{
    ShowPopup(availableTokenLabels, redeemPopupCanvasGroup, redeemPopupUIGroupRoot);
}

// Closes both popups without asking which one is open, so the close buttons, the blocker and
// OpenRedemptionCenter can share it. The sibling order set by ShowPopup stays as it is: the
// blocker remains in front of the page, but with alpha 0 and raycasts off it neither dims nor
// catches taps.
void Profile::HidePopup()
{
    FadeGroup(allTimePopupCanvasGroup, 0.0f, kPopupHideSeconds, engine::Ease::Linear);
    FadeGroup(redeemPopupCanvasGroup, 0.0f, kPopupHideSeconds, engine::Ease::Linear);
    SetReader(allTimePopupUIGroupRoot, false);
    SetReader(redeemPopupUIGroupRoot, false);
    FadeGroup(blockerCanvasGroup, 0.0f, kBlockerFadeSeconds, engine::Ease::OutCubic);
}

void Profile::OpenRedemptionCenter()
{
    // Without a Uninav instance the link is skipped, yet the popup and the panel still close.
    if (Uninav::Instance)
        Uninav::Instance->RedeemLink();
    HidePopup();
    HideProfile();
}

std::string Profile::LevelIconUrl(const std::string& levelName, const std::string& size)
{
    std::string key = engine::ToLowerAscii(levelName);
    std::replace(key.begin(), key.end(), ' ', '_');
    return Comm::HostUrl(Utils::AppServicesHosts::Role::StaticContent,
                         "/rewards/dist/images/sprites/levels/" + size + "/" + Utils::PercentEncode(key) + "@2x.png");
}

engine::Task<void> Profile::LoadNextLevelTexture()
{
    auto& levels = Uninav::QorUserLevelsList;
    const std::string current = QorUserService::GetRewardsName();
    // The first entry with the user's level name wins. If no name matches, position stays 0, the
    // same as for a user at the first entry, and the second entry is taken as next.
    std::size_t position = 0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == current)
        {
            position = i;
            break;
        }
    // Adding one to the position, rather than subtracting one from the size, keeps this right for
    // an empty list, where the unsigned size would wrap. With 4 levels, position 2 has a next
    // level (3 < 4) and position 3 has none (4 < 4 fails), so icon and text are switched off.
    const bool hasNext = position + 1 < levels.size();
    if (nextLevelIcon)
        nextLevelIcon->GetObject().SetActive(hasNext);
    if (nextLevelInfo)
        nextLevelInfo->GetObject().SetActive(hasNext);
    if (!hasNext)
        co_return;
    // Name and token count are copied before the first wait. The list can change while the
    // download runs, and a reference or index into it might then point at something else.
    const std::string name = levels[position + 1].name;
    const std::int32_t minTokens = levels[position + 1].min_tokens;
    // Drops the picture kept from an earlier load, so the entry holds none until this download
    // delivers one.
    levels[position + 1].rewardIconImageTexture.reset();
    // The callback shares ownership of this slot, so it has a valid place to write to even if the
    // task is stopped and its local variables are gone.
    auto art = std::make_shared<std::shared_ptr<engine::Texture>>();
    // The larger picture is tried first, and the smaller one only if the slot is still empty after
    // the wait.
    for (const char* size : {"192x192", "162x162"})
    {
        auto keep = [art](std::shared_ptr<engine::Texture> texture) { *art = std::move(texture); };
        engine::Task<void> download = Comm::DownloadTexture(LevelIconUrl(name, size), keep);
        co_await download;
        if (*art)
            break;
    }
    // The list may have been replaced while the picture came.
    for (auto& level : Uninav::QorUserLevelsList)
        if (level.name == name)
            level.rewardIconImageTexture = *art;
    // If neither size arrived, the slot is null and the icon is set from that, which replaces the
    // picture of a former load. The text below is written in either case.
    if (nextLevelIcon)
        nextLevelIcon->SetTexture(engine::ui::ToUiTexture(*art));
    // The colour tags highlight the level name, the words All Time Tokens and the number. For a
    // level Gold at 5000 tokens the last line reads "hit 5,000" in a culture that groups with
    // commas.
    if (nextLevelInfo)
        nextLevelInfo->SetText("You'll make <color=#e49523>\n" + name + " Level</color>\nwhen your <color=#e49523>All Time "
                               "Tokens</color>\nhit <color=#e49523>" +
                               engine::Culture::Current().FormatInteger(minTokens, "N0") + "</color>");
}

// --- layout ------------------------------------------------------------------------------------------

Profile* Profile::Build(engine::Object& root)
{
    using engine::Object;
    using PopupParts::Place;
    using PopupParts::PlaceButton;
    PopupParts::FillParent(root);
    root.AddComponent<engine::ui::Image>()->SetColor({0.08f, 0.08f, 0.12f, 1});
    auto* profile = root.AddComponent<Profile>();
    // Alpha, raycasts and reader are switched off here already, so the panel is hidden before
    // Start runs.
    profile->canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
    profile->canvasGroup->SetAlpha(0);
    profile->canvasGroup->SetBlocksRaycasts(false);
    profile->uiGroupRoot = root.AddComponent<engine::access::AccessibleGroupRoot>();
    profile->uiGroupRoot->SetEnabled(false);

    auto label = [](const char* name, Object& parent, engine::Vector2 size, engine::Vector2 at)
    {
        engine::text::Label* text = Place(name, parent, size, at)->AddComponent<engine::text::Label>();
        // The reader asks for the text when it needs it, so later SetText calls need no second
        // update. The handle, unlike a raw pointer, can be tested, and a label that is gone reads
        // as an empty string.
        text->GetObject().AddComponent<engine::access::AccessibleLabel>()->SetTextProvider(
            [handle = engine::Handle<engine::text::Label>(text)] { return handle ? handle->Text() : std::string(); });
        return text;
    };
    auto rawImage = [](const char* name, Object& parent, engine::Vector2 size, engine::Vector2 at)
    { return Place(name, parent, size, at)->AddComponent<engine::ui::RawImage>(); };
    // Gives the blocker and the popups the same closed state that FadeGroup leaves at alpha 0, so
    // the first ShowPopup starts from there.
    auto hiddenGroup = [](Object& object)
    {
        auto* group = object.AddComponent<engine::ui::CanvasGroup>();
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
        return group;
    };

    // The page: everything the blocker may dim.
    Object* content = Place("Content", root, {1080, 1920}, {0, 0});
    profile->backBtn = PlaceButton("BackButton", *content, {120, 120}, {-450, 860}, "Back");
    // The four badges lie on the same spot and start inactive; SetData activates the one that
    // applies.
    Object* badges = Place("Badge", *content, {220, 220}, {0, 640});
    Object* player = Place("PlayerIcon", *badges, {220, 220}, {0, 0});
    profile->playerIcon = player;
    profile->playerIconImage = player->AddComponent<engine::ui::Image>();
    profile->playerLabel = label("Initials", *player, {200, 120}, {0, 0});
    Object* star = Place("StarIcon", *badges, {220, 220}, {0, 0});
    profile->starIcon = star;
    profile->starIconImage = star->AddComponent<engine::ui::Image>();
    profile->starLabel = label("Initials", *star, {200, 120}, {0, 0});
    profile->vipIcon = Place("VipIcon", *badges, {220, 220}, {0, 0})->AddComponent<engine::ui::Image>();
    profile->vipEliteIcon = Place("VipEliteIcon", *badges, {220, 220}, {0, 0})->AddComponent<engine::ui::Image>();
    for (Object* badge : {player, star, &profile->vipIcon->GetObject(), &profile->vipEliteIcon->GetObject()})
        badge->SetActive(false);
    profile->playerStatusLabel = label("Status", *content, {800, 80}, {0, 480});
    profile->nameLabel = label("Name", *content, {900, 110}, {0, 380});
    profile->rewardIconImage = rawImage("LevelIcon", *content, {160, 160}, {-300, 220});
    profile->rewardLabel = label("Level", *content, {600, 100}, {100, 220});

    Object* allTime = Place("AllTimeTokens", *content, {460, 260}, {-250, -20});
    // This handle covers the caption, the amount and the button together, so ShowPopup lifts the
    // whole block above the dimming.
    profile->allTimeTokenLabels = allTime;
    profile->allTimeTokenAmount = label("Amount", *allTime, {440, 120}, {0, 40});
    label("Caption", *allTime, {440, 80}, {0, -70})->SetText("All Time Tokens");
    profile->allTimeTokenBtn = PlaceButton("Button", *allTime, {460, 260}, {0, 0}, "All time tokens");
    Object* available = Place("AvailableTokens", *content, {460, 260}, {250, -20});
    profile->availableTokenLabels = available;
    profile->availableTokenAmount = label("Amount", *available, {440, 120}, {0, 40});
    label("Caption", *available, {440, 80}, {0, -70})->SetText("Available Tokens");
    profile->availableTokenBtn = PlaceButton("Button", *available, {460, 260}, {0, 0}, "Available tokens");
    profile->accountManagement = PlaceButton("ManageAccountButton", *content, {600, 110}, {0, -800}, "Manage account");
    profile->accountManagement->GetObject().SetActive(false);

    // The blocker has to be a child of the content, next to the two count blocks, because
    // ShowPopup orders them as siblings.
    Object* blocker = Place("Blocker", *content, {1080, 1920}, {0, 0});
    PopupParts::FillParent(*blocker);
    auto* dim = blocker->AddComponent<engine::ui::Image>();
    dim->SetColor({0, 0, 0, 0.6f});
    profile->blockerCanvasBtn = blocker->AddComponent<engine::ui::Button>();
    profile->blockerCanvasBtn->SetTargetGraphic(dim);
    profile->blockerCanvasGroup = hiddenGroup(*blocker);
    // The blocker starts under the counts.
    blocker->SetAsFirstSibling();

    // The popups lie over the page.
    Object* allTimePopup = Place("AllTimePopup", root, {900, 900}, {0, -450});
    allTimePopup->AddComponent<engine::ui::Image>();
    profile->allTimePopupCanvasGroup = hiddenGroup(*allTimePopup);
    profile->allTimePopupUIGroupRoot = allTimePopup->AddComponent<engine::access::AccessibleGroupRoot>();
    profile->allTimePopupUIGroupRoot->SetEnabled(false);
    profile->tokenAllTime = label("Tokens", *allTimePopup, {800, 200}, {0, 300});
    profile->currentLevelIcon = rawImage("CurrentLevelIcon", *allTimePopup, {140, 140}, {-280, 100});
    profile->currentLevelName = label("CurrentLevel", *allTimePopup, {500, 100}, {100, 100});
    profile->nextLevelIcon = rawImage("NextLevelIcon", *allTimePopup, {140, 140}, {-280, -120});
    profile->nextLevelInfo = label("NextLevel", *allTimePopup, {500, 300}, {100, -150});
    profile->allTimeCloseBtn = PlaceButton("CloseButton", *allTimePopup, {100, 100}, {390, 390}, "Close");

    Object* redeemPopup = Place("RedeemPopup", root, {900, 700}, {0, -450});
    redeemPopup->AddComponent<engine::ui::Image>();
    profile->redeemPopupCanvasGroup = hiddenGroup(*redeemPopup);
    profile->redeemPopupUIGroupRoot = redeemPopup->AddComponent<engine::access::AccessibleGroupRoot>();
    profile->redeemPopupUIGroupRoot->SetEnabled(false);
    profile->tokenBalance = label("Tokens", *redeemPopup, {800, 200}, {0, 180});
    profile->redeemBtn = PlaceButton("RedeemButton", *redeemPopup, {500, 120}, {0, -150}, "Redeem tokens");
    profile->redeemCloseBtn = PlaceButton("CloseButton", *redeemPopup, {100, 100}, {390, 290}, "Close");
    return profile;
}

engine::Template<Profile> Profile::DefaultTemplate()
{
    return engine::Template<Profile>::WithTransform<engine::ui::RectTransform>("Profile",
                                                                               [](engine::Object& root) { Build(root); });
}

} // namespace qor::Objects::Controllers::HamburgerMenu
