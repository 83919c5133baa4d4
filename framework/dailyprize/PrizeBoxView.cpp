/*
 * Turns a contest record and a picture into the state of one prize box: which parts are shown,
 * what they say and what a screen reader speaks. Awake applies the skin first, because the pending
 * look depends on whether the skin's own picture was found. SetStatus has to come before SetData,
 * which branches on the stored status, while SetPreviousWinnerData decides from the winner alone.
 * Both finish in CommonEnd. The slide animation is separate: SlideClose collapses the parts, and
 * SlideOpen brings them back, using the position recorded in Start.
 */
#include "framework/dailyprize/PrizeBoxView.h"

#include "framework/core/Controller.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/MoreWinnersData.h"
#include "framework/ui/PrizeBoxData.h"
#include "framework/ui/Skinning.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

#include <algorithm>
#include <optional>

namespace qor
{
namespace
{

template <class T>
void SetShown(const engine::Handle<T>& graphic, bool shown)
{
    if (T* g = graphic.Get())
        g->GetObject().SetActive(shown);
}

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

std::string TextOf(const engine::Handle<engine::text::Label>& label)
{
    const engine::text::Label* l = label.Get();
    return l ? l->Text() : std::string();
}

void SetAspect(const engine::Handle<engine::ui::AspectRatioFitter>& fitter, float ratio)
{
    if (engine::ui::AspectRatioFitter* f = fitter.Get())
        f->SetAspectRatio(ratio);
}

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The fallback is static, so the returned reference stays valid when there is no config response
// or it has no app parameters.
const Responses::GetAppServicesConfigResponse::AppServicesAppConfig& AppParams()
{
    static const Responses::GetAppServicesConfigResponse::AppServicesAppConfig defaults{};
    if (Uninav::ConfigResponse && Uninav::ConfigResponse->app_params)
        return *Uninav::ConfigResponse->app_params;
    return defaults;
}

// The long date (device culture) of a server time text; nothing when it is empty or unreadable.
std::optional<std::string> LongDate(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // The device culture is tried first, so a text that both cultures accept, with day and month
    // in doubt, is read the device's way.
    std::optional<engine::DateTime> parsed = engine::Culture::Current().TryParseDateTime(text);
    if (!parsed)
        parsed = engine::Culture::Invariant().TryParseDateTime(text);
    if (!parsed)
        return std::nullopt;
    engine::DateTime time = *parsed;
    // Only a time marked as universal is converted. The day can change with it: 02:00 universal
    // time is the evening before on a device five hours behind.
    if (time.GetKind() == engine::DateTime::Kind::Utc)
        time = time.ToLocalTime();
    return engine::Culture::Current().Format(time, "D");
}

// The drawing time wins over the winner's selection date. With neither, the empty text makes
// LongDate return nothing.
std::string DrawingDateText(const Responses::Contest& contest)
{
    if (!contest.drawing_time.empty())
        return contest.drawing_time;
    return contest.winner ? contest.winner->date_selected : std::string();
}

// The gradient's colour at `time`, between the keys around it (keys in time order).
engine::Color ColorAt(const Skins::Gradient& gradient, float time)
{
    // Sorts a copy, so the caller's gradient keeps its order. The stable sort leaves keys with
    // equal times as they were listed.
    std::vector<Skins::Gradient::ColorKey> keys = gradient.colorKeys;
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    if (keys.empty())
        return engine::Color::White();
    if (time <= keys.front().time)
        return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        if (time <= keys[i].time)
        {
            // The loop stops at the first key not before `time`, so the key at i - 1 is its left
            // neighbour. With keys at 0.2 and 0.6 and time 0.5, the span is 0.4 and t is 0.3 / 0.4
            // = 0.75.
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            return engine::Color::Lerp(keys[i - 1].color, keys[i].color, t);
        }
    }
    return keys.back().color;
}

// The search goes on behind the inserted text, so a replacement that contains the placeholder is
// not expanded again. `from` must not be empty, because an empty text is found at every position
// and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// The label gets a function instead of a text, so the speech is put together from the labels as
// they stand when it is called.
void PrizeBoxView::Awake()
{
    if (engine::access::AccessibleLabel* label = accessibleLabel.Get())
        label->SetTextProvider([this] { return AccessibleText(); });
    Reskin();
}

// Records where the layout puts the picture. SlideOpen needs this as its goal, and it has to be
// read before SlideClose or SlideOpen moves the picture to its anchor.
void PrizeBoxView::Start()
{
    if (engine::ui::RectTransform* picture = prizeImageTransform.Get())
        _prizeImageOriginalPos = picture->LocalPosition();
}

// Without a skin everything stays as it was. A box that is already filled does not change its
// pending look here; that takes effect at the next fill.
void PrizeBoxView::Reskin()
{
    const auto skin = Skins::PrizeBoxData::Resolve(QorSettings::Instance().prizeBoxSkin);
    if (!skin)
        return;
    if (engine::ui::Image* image = outerBorderImage.Get())
        image->SetColor(skin->outerBorderColor);
    if (engine::ui::Image* image = innerBorderImage.Get())
        image->SetColor(skin->innerBorderColor);
    if (engine::text::Label* label = prizeLabel.Get())
        label->SetColor(skin->prizeFontColor);
    if (engine::text::Label* label = nameLabel.Get())
        label->SetColor(skin->nameFontColor);
    if (engine::text::Label* label = locationLabel.Get())
        label->SetColor(skin->nameFontColor);
    if (engine::text::Label* label = dateLabel.Get())
        label->SetColor(skin->dateFontColor);
    if (engine::ui::Image* image = prizeImageBorder.Get())
        image->SetColor(skin->prizeImageBorderColor);
    // The flag is cleared first, so changing to a skin without a registered picture brings
    // PendingLook back to the gradient.
    _customPendingBackground = false;
    if (auto sprite = Objects::Controllers::DailyPrize::PrizeArt::FindSprite(skin->customPendingBackground))
    {
        if (engine::ui::Image* image = customPendingImage.Get())
            image->SetSprite(sprite);
        _customPendingBackground = true;
    }
}

// A winner counts as pending when the record is missing, has no first name, carries the configured
// pending copy as first name in whatever case, or is flagged. A false result therefore also means
// that contest.winner has a value, and callers dereference it on that ground.
bool PrizeBoxView::IsPendingWinner(const Responses::Contest& contest)
{
    if (!contest.winner)
        return true;
    const Responses::Winner& winner = *contest.winner;
    return winner.first_name.empty() ||
           engine::Culture::Invariant().EqualsIgnoringCase(winner.first_name, AppParams().winnerPendingCopy) ||
        winner.pending;
}

// First name "Ann" and last name "B" give "Ann B.". A first name equal to the configured copy is a
// message, not a person, so it stands alone without last name and full stop.
void PrizeBoxView::SetWinnerLine(const Responses::Winner& winner)
{
    if (engine::Culture::Invariant().EqualsIgnoringCase(winner.first_name, AppParams().vellicadePendingCopy))
        SetText(nameLabel, winner.first_name);
    else
        SetText(nameLabel, winner.first_name + " " + winner.last_name + ".");
    // The location needs both city and state. This method only shows the label and does not hide
    // it, so callers hide it before they fill the box.
    if (!winner.city.empty() && !winner.state.empty())
    {
        SetShown(locationLabel, true);
        SetText(locationLabel, Trim(winner.city) + ", " + winner.state);
    }
}

// Shows the line only when there is a number, and leaves hiding to the caller, as SetWinnerLine
// does with the location.
void PrizeBoxView::SetGwyLine(const Responses::Winner& winner)
{
    if (winner.give_away.empty())
        return;
    SetShown(gwyNumberLabel, true);
    SetText(gwyNumberLabel, "GWY: " + winner.give_away);
}

// Takes back what PendingLook shows, so a box can go from pending to announced.
// _accessibleLabelPrefix must be set before this call: "Yesterday" gives "Yesterday {0} won a
// {1}", and an empty one leaves a leading space that AccessibleText trims.
void PrizeBoxView::AnnouncedLook()
{
    SetShown(pendingGradient, false);
    SetShown(pendingUpperGradient, false);
    SetShown(pendingLowerGradient, false);
    SetShown(customPendingImage, false);
    SetShown(background, true);
    SetAspect(boxAspectRatioFitter, NormalAspectRatio);
    SetAccessiblePrefix(_accessibleLabelPrefix + " {0} won a {1}");
}

// The spoken text has no placeholders here, so the reader says just the pending name and leaves
// out the prize. The skin's own picture replaces the background and needs its own box shape;
// otherwise the gradient of the more-winners skin is used.
void PrizeBoxView::PendingLook()
{
    SetText(nameLabel, PendingName);
    SetAccessiblePrefix(PendingName);
    if (_customPendingBackground)
    {
        SetShown(customPendingImage, true);
        SetAspect(boxAspectRatioFitter, PendingAspectRatio);
        SetShown(background, false);
        return;
    }
    if (const auto skin = Skins::MoreWinnersData::Resolve(QorSettings::Instance().moreWinnersSkin))
        SetPendingWinnerBackgroundGradient(skin->pendingWinnerGradient);
    SetShown(customPendingImage, false);
}

void PrizeBoxView::CommonEnd(const Responses::Contest& contest, const std::shared_ptr<engine::Texture>& prizeTexture)
{
    // The height test avoids a division by zero, and without a picture the old ratio stays. The
    // casts keep the fraction: 300 by 200 gives 1.5, where integers would give 1.
    if (prizeTexture && prizeTexture->Height() > 0)
        SetAspect(prizeAspectRatioFitter,
                  static_cast<float>(prizeTexture->Width()) / static_cast<float>(prizeTexture->Height()));
    SetText(prizeLabel, contest.prize ? contest.prize->prize_name : std::string());
    if (engine::ui::RawImage* image = prizeImage.Get())
        image->SetTexture(engine::ui::ToUiTexture(prizeTexture));
}

// Does nothing unless both the name and the date label exist. The optional labels are hidden first
// because the line setters only turn them on, so a reused box would keep the last winner's lines.
void PrizeBoxView::SetPreviousWinnerData(const Responses::Contest& contest,
                                         const std::shared_ptr<engine::Texture>& prizeTexture)
{
    if (!nameLabel || !dateLabel)
        return;
    SetShown(gwyNumberLabel, false);
    SetShown(pendingLabel, false);
    SetShown(locationLabel, false);
    _accessibleLabelPrefix.clear();
    if (IsPendingWinner(contest))
    {
        SetText(dateLabel, LongDate(DrawingDateText(contest)).value_or(std::string()));
        PendingLook();
    }
    else
    {
        SetGwyLine(*contest.winner);
        // An announced box is dated by the winner's selection, while the pending branch prefers
        // the drawing time. An unreadable date empties the label here instead of hiding it.
        SetText(dateLabel, LongDate(contest.winner->date_selected).value_or(std::string()));
        SetWinnerLine(*contest.winner);
        AnnouncedLook();
    }
    CommonEnd(contest, prizeTexture);
}

void PrizeBoxView::SetData(const Responses::Contest& contest, int userEntries,
                           const std::shared_ptr<engine::Texture>& prizeTexture)
{
    SetShown(gwyNumberLabel, false);
    SetShown(locationLabel, false);
    const std::optional<std::string> date = LongDate(DrawingDateText(contest));
    switch (_prizeStatus)
    {
    case PrizeBox::Previous:
    {
        SetShown(entriesLabel, false);
        SetShown(nameLabel, true);
        SetShown(pendingLabel, false);
        // The featured prize only chooses the words spoken before the winner's name. Without a
        // config the monthly default ends in the last branch, "Most Recent Winner".
        const std::string featured = Uninav::ConfigResponse ? Uninav::ConfigResponse->featured_prize : "monthlyprize";
        if (featured == "dailyprize")
            _accessibleLabelPrefix = "Yesterday";
        else if (featured == "weeklyprize")
            _accessibleLabelPrefix = "Last Week";
        else
            _accessibleLabelPrefix = "Most Recent Winner";
        SetShown(dateLabel, date.has_value());
        if (date)
            SetText(dateLabel, *date);
        if (IsPendingWinner(contest))
            PendingLook();
        else
        {
            SetGwyLine(*contest.winner);
            AnnouncedLook();
            SetWinnerLine(*contest.winner);
        }
        break;
    }
    case PrizeBox::Progress:
    {
        SetShown(entriesLabel, true);
        SetShown(nameLabel, false);
        SetShown(pendingLabel, false);
        SetText(dateLabel, "DRAWING IN PROGRESS...");
        // The entry count belongs to the drawing named in the stored cache, so it is shown only if
        // the contest's drawing time is exactly that text. Otherwise the label reads "0 ENTRIES",
        // also when both times are empty.
        const std::string& cached = Utils::QorDataManager::GetStoredData().dailyPrizeCache.contestDrawDate;
        const int entries = !contest.drawing_time.empty() && contest.drawing_time == cached ? userEntries : 0;
        SetText(entriesLabel, std::to_string(entries) + " ENTRIES");
        break;
    }
    case PrizeBox::Current:
    {
        SetShown(entriesLabel, false);
        SetShown(nameLabel, true);
        SetShown(dateLabel, date.has_value());
        if (date)
            SetText(dateLabel, *date);
        // Narrower than IsPendingWinner: only a missing winner or an empty first name leads to the
        // pending label. The pending flag and the configured copy are not looked at.
        if (!contest.winner || contest.winner->first_name.empty())
        {
            SetShown(nameLabel, false);
            SetShown(pendingLabel, true);
            SetText(pendingLabel, PendingName);
        }
        else
            SetWinnerLine(*contest.winner);
        break;
    }
    }
    CommonEnd(contest, prizeTexture);
}

void PrizeBoxView::SetPendingWinnerBackgroundGradient(const Skins::Gradient& gradient)
{
    if (gradient.colorKeys.size() < 3)
    {
        SetShown(pendingGradient, true);
        Utils::Skinning::ReskinImageGradient(pendingGradient.Get(), gradient);
        SetShown(pendingUpperGradient, false);
        SetShown(pendingLowerGradient, false);
        return;
    }
    // The end colours come from the list as it stands while ColorAt sorts its own copy, so the
    // keys should arrive in time order. Red at 0, white at 0.5 and blue at 1 make an upper half
    // from red to white and a lower half from white to blue, which meet without a seam.
    const engine::Color mid = ColorAt(gradient, 0.5f);
    SetShown(pendingUpperGradient, true);
    Utils::Skinning::ReskinImageGradient(pendingUpperGradient.Get(), gradient.colorKeys.front().color, mid);
    SetShown(pendingLowerGradient, true);
    Utils::Skinning::ReskinImageGradient(pendingLowerGradient.Get(), mid, gradient.colorKeys.back().color);
    SetShown(pendingGradient, false);
}

void PrizeBoxView::SetAccessiblePrefix(std::string prefix)
{
    _accessiblePrefix = std::move(prefix);
}

// Reads the labels themselves, so the reader says what the box shows: "Last Week {0} won a {1}"
// with "Ann B." and "Camera" becomes "Last Week Ann B. won a Camera".
std::string PrizeBoxView::AccessibleText() const
{
    std::string text = ReplaceAll(_accessiblePrefix, "{0}", TextOf(nameLabel));
    return Trim(ReplaceAll(std::move(text), "{1}", TextOf(prizeLabel)));
}

// The picture grows at its anchor until 0.6 s, is shifted left by half its width at 0.87 s, and
// slides to its recorded x from 0.93 to 1.53 s. The info follows from 0.96 s and the number from
// 1.16 s, so the whole takes 1.66 s. Without a picture the sequence is returned empty.
engine::Sequence PrizeBoxView::SlideOpen()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    engine::ui::RectTransform* picture = prizeImageTransform.Get();
    if (!picture)
        return sequence;
    picture->SetAnchoredPosition({0, 0});
    // An empty curve would give no easing to follow, so the tween then keeps its default.
    const bool curved = animationCurve.Length() > 0;
    auto eased = [&](engine::Tween tween) {
        if (curved)
            tween.SetEase(animationCurve);
        return tween;
    };
    sequence.Insert(0, eased(engine::Tweens::Scale(*picture, 1.0f, 0.6f)));
    sequence.InsertCallback(0.87f, [this] {
        PlaySoundEffect(SoundEffects::PrizeSlide);
        if (engine::ui::RectTransform* p = prizeImageTransform.Get())
        {
            engine::Vector3 position = p->Position();
            position.x -= p->Width() / 2;
            p->SetPosition(position);
        }
    });
    sequence.Insert(0.93f, eased(engine::Tweens::LocalMoveX(*picture, _prizeImageOriginalPos.x, 0.6f)));
    if (engine::ui::RectTransform* info = prizeInfoTransform.Get())
        sequence.Insert(0.96f, eased(engine::Tweens::Scale(*info, 1.0f, 0.5f)));
    if (engine::ui::RectTransform* gwy = gwyNumberTransform.Get())
        sequence.Insert(1.16f, eased(engine::Tweens::Scale(*gwy, 1.0f, 0.5f)));
    return sequence;
}

// Sets the collapsed state at once, without animation. SlideOpen grows the same three parts to
// full scale, so without this call before it there is nothing to see growing.
void PrizeBoxView::SlideClose()
{
    if (engine::ui::RectTransform* picture = prizeImageTransform.Get())
    {
        picture->SetAnchoredPosition({0, 0});
        picture->SetLocalScale({0, 0, 0});
    }
    if (engine::ui::RectTransform* info = prizeInfoTransform.Get())
        info->SetLocalScale({0, 0, 0});
    if (engine::ui::RectTransform* gwy = gwyNumberTransform.Get())
        gwy->SetLocalScale({0, 0, 0});
}

// A clip is found by its asset name, which must equal the enumerator's name. Renaming either one
// silences the effect without an error.
void PrizeBoxView::PlaySoundEffect(SoundEffects clipName)
{
    const std::string name = engine::EnumName(clipName);
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

} // namespace qor
