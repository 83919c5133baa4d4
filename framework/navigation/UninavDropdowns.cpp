/*
 * Fills the navigation bar's dropdown panels from server data and builds the slides that open and
 * close them. The common base returns tween sequences and leaves screen-reader groups to separate
 * calls, so whoever runs a slide also has to switch the group. The prize panel writes its texts
 * first and then awaits the picture, while the VIP panel and the VIP button each turn a badge
 * number into one visible icon. The button also stores the matching level on the shared current
 * user, so its setup changes more than the display.
 */
#include "framework/navigation/UninavDropdowns.h"

#include "framework/core/Communication.h"
#include "framework/core/QorUserService.h"
#include "framework/records/GetPrizesResponse.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor::UninavDropdowns
{
namespace
{

using Badge = Responses::GetFeatureResponse::VipBadgeType;

// Fewer values than there are badges, because two pairs of badges share a picture.
enum class BadgeIcon
{
    None,
    Player,
    Star,
    Vip,
    VipElite
};

// An unknown number gives None, which leaves the panel without an icon instead of showing a wrong
// one.
BadgeIcon IconOf(int badge)
{
    switch (static_cast<Badge>(badge))
    {
    case Badge::NonPlayer:
    case Badge::Player: return BadgeIcon::Player;
    case Badge::STAR:
    case Badge::SUPERSTAR: return BadgeIcon::Star;
    case Badge::VIP: return BadgeIcon::Vip;
    case Badge::VIPElite: return BadgeIcon::VipElite;
    default: return BadgeIcon::None;
    }
}

// An unassigned part is skipped, so a scene may leave out icons or rings without breaking the
// calls that follow.
template <class T> void Show(const engine::Handle<T>& part, bool shown)
{
    if (part)
        part->GetObject().SetActive(shown);
}

void Write(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

// The first `count` characters of `text`.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    const std::u32string points = engine::text::Utf8::Decode(text);
    return points.size() <= count ? text : engine::text::Utf8::Encode(std::u32string_view(points).substr(0, count));
}

// Counts decoded code points, not bytes: "é" is two bytes in UTF-8 but counts as one here.
// FirstCharacters cuts by the same unit, so a limit checked with this count never splits a
// character.
std::size_t CharacterCount(const std::string& text)
{
    return engine::text::Utf8::Decode(text).size();
}

// Without a rect the sequence is an empty wait of the same SlideSeconds, so code that waits for
// the slide keeps its timing either way.
engine::Sequence Slide(engine::ui::RectTransform* rect, engine::Vector2 to)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (rect)
        sequence.Insert(0, engine::ui::UiTweens::AnchorPos(*rect, to, UninavDropdown::SlideSeconds)
                               .SetEase(engine::Ease::OutCubic));
    else
        sequence.AppendInterval(UninavDropdown::SlideSeconds);
    return sequence;
}

} // namespace

// Old listeners go first, so repeated setup replaces the handler instead of stacking several on
// one tap. An empty action leaves the button with no listener added from code.
void SetOnlyHandler(const engine::Handle<engine::ui::Button>& button, Qor::Action onClick)
{
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
}

// --- the common base ------------------------------------------------------------------------------------

engine::Sequence UninavDropdown::OpenDropdown()
{
    return Slide(rectTransform.Get(), {0, 0});
}

// The open position is y = 0 and the closed one is y = the panel's own height: a panel 400 high
// slides to (0, 400). A height that changes after the call does not move the target.
engine::Sequence UninavDropdown::CloseDropdown()
{
    // The height at the time of the call.
    const float height = rectTransform ? rectTransform->Height() : 0.0f;
    return Slide(rectTransform.Get(), {0, height});
}

void UninavDropdown::EnableAccessibility()
{
    if (accessibleUIGroupRoot)
        accessibleUIGroupRoot->SetEnabled(true);
}

void UninavDropdown::DisableAccessibility()
{
    if (accessibleUIGroupRoot)
        accessibleUIGroupRoot->SetEnabled(false);
}

// --- the featured prize -------------------------------------------------------------------------------

engine::Task<void> PrizeDropdown::InitializePrize(Responses::PrizeData data)
{
    SetPrizeDescription(data.description);
    // The server's date is parsed with the invariant culture, so the device language cannot affect
    // reading it; only the display uses the current one. In US English a date on the 22nd reads
    // like "Friday, March 22nd, 2024".
    const engine::Culture& culture = engine::Culture::Current();
    // A date that cannot be read leaves the last one shown.
    if (const std::optional<engine::DateTime> date = engine::Culture::Invariant().TryParseDateTime(data.drawing_date))
        Write(prizeTimeframeCopy, "AWARD DATE: " + culture.Format(*date, "dddd, MMMM d") + GetDaySuffix(date->Day()) +
                                      culture.ToUpper(culture.Format(*date, ", yyyy")));
    SetPrizeButton([] { Qor::RedeemLink(); });
    Write(prizeEnterAmount, culture.FormatInteger(data.tokens_per_entry, "N0") + " TOKENS");
    Write(prizeTitle, data.prize_name);
    engine::Task<void> image = InitializePrizeImage(data.image);
    co_await image;
}

engine::Task<void> PrizeDropdown::InitializePrizeImage(std::string imageString)
{
    // Dropped before the download, so that when no texture arrives the previous prize's picture is
    // not assigned again below.
    _prizeTexture.reset();
    const std::string prefix = engine::Culture::Invariant().Format(engine::DateTime::Now(), "MM-dd-yyyy");
    // The callback may run after the panel is gone; it checks this handle before it stores the
    // texture.
    engine::Handle<PrizeDropdown> self(this);
    engine::Task<void> download = Utils::Communication::DownloadTexture(
        std::move(imageString),
        [self](std::shared_ptr<engine::Texture> texture)
        {
            if (self)
                self->_prizeTexture = std::move(texture);
        },
        prefix);
    co_await download;
    if (prizeImage)
        prizeImage->SetTexture(engine::ui::ToUiTexture(_prizeTexture));
}

// A text of exactly MaxDescriptionLength characters stays whole. A longer one keeps that many and
// gains three dots, so the result can be three characters over the limit.
void PrizeDropdown::SetPrizeDescription(const std::string& description)
{
    if (CharacterCount(description) > MaxDescriptionLength)
        Write(prizeDescription, FirstCharacters(description, MaxDescriptionLength) + "...");
    else
        Write(prizeDescription, description);
}

// The suffixes are English only. 11, 12 and 13 fall to the default and get "th", unlike 21, 22 and
// 23.
std::string PrizeDropdown::GetDaySuffix(int day)
{
    switch (day)
    {
    case 1:
    case 21:
    case 31: return "st";
    case 2:
    case 22: return "nd";
    case 3:
    case 23: return "rd";
    default: return "th";
    }
}

// --- VIP ------------------------------------------------------------------------------------------------

void VipDropdown::InitFromResponse(int badge, int progress)
{
    // Everything is hidden first, because the panel is reused and an earlier badge or ring would
    // otherwise stay visible beside the new one.
    Show(vipBadgeRingBg, false);
    Show(vipBadgeRing, false);
    Show(playerIcon, false);
    Show(starIcon, false);
    Show(vipEliteIcon, false);
    Show(vipIcon, false);
    switch (IconOf(badge))
    {
    case BadgeIcon::Player: Show(playerIcon, true); break;
    case BadgeIcon::Star: Show(starIcon, true); break;
    case BadgeIcon::Vip: Show(vipIcon, true); break;
    case BadgeIcon::VipElite: Show(vipEliteIcon, true); break;
    case BadgeIcon::None: break;
    }
    // Zero or negative progress keeps the ring hidden; its old fill and percent text stay
    // unchanged underneath.
    if (progress > 0)
        ShowBadgeRing(progress);
}

void VipDropdown::ShowBadgeRing(int progress)
{
    Show(vipBadgeRingBg, true);
    Show(vipBadgeRing, true);
    // The fill takes a fraction while the label takes the whole number: 40 gives a fill of 0.4 and
    // "40%".
    if (vipBadgeRing)
        vipBadgeRing->SetFillAmount(static_cast<float>(progress) / 100.0f);
    Write(vipBadgeRingPercent, std::to_string(progress) + "%");
}

void VipDropdown::SetMessage(const Responses::GetFeatureResponse::VipStatusData& response)
{
    // Both the message and its detail are optional, and the header is read only once both are
    // present.
    if (!response.msg || !response.msg->detail)
    {
        Write(vipMessage, "Keep playing to level up!");
        return;
    }
    const std::string& header = response.msg->detail->header;
    const Qor::UserPtr user = QorUserService::User;
    if (user && CharacterCount(user->FirstName) >= MaxHeaderLength)
        Write(vipMessage, FirstCharacters(header, MaxHeaderLength));
    else
        Write(vipMessage, header);
}

void VipDropdown::SetIconLabels(const std::string& text)
{
    Write(playerIconLabel, text);
    Write(starIconLabel, text);
}

// Unlike the panel, this keeps STAR and SUPERSTAR apart: they share the star icon but store
// different levels on the user.
void VipDropdownButton::InitFromResponse(int badgeType)
{
    Show(btnPlayerIcon, false);
    Show(btnStarIcon, false);
    Show(btnVipEliteIcon, false);
    Show(btnVipIcon, false);
    const Qor::UserPtr user = QorUserService::User;
    auto setLevel = [&user](Qor::UserVipLevels level)
    {
        // With no current user the icon still changes and only the level is not stored.
        if (user)
            user->VipLevel = level;
    };
    switch (static_cast<Badge>(badgeType))
    {
    case Badge::NonPlayer:
    case Badge::Player:
        Show(btnPlayerIcon, true);
        setLevel(Qor::UserVipLevels::none);
        break;
    case Badge::STAR:
        Show(btnStarIcon, true);
        setLevel(Qor::UserVipLevels::star);
        break;
    case Badge::SUPERSTAR:
        Show(btnStarIcon, true);
        setLevel(Qor::UserVipLevels::superStar);
        break;
    case Badge::VIP:
        Show(btnVipIcon, true);
        setLevel(Qor::UserVipLevels::vip);
        break;
    case Badge::VIPElite:
        Show(btnVipEliteIcon, true);
        setLevel(Qor::UserVipLevels::elite);
        break;
    // An unknown badge leaves all four icons hidden and the user's previous VipLevel as it was.
    default: break;
    }
}

} // namespace qor::UninavDropdowns
