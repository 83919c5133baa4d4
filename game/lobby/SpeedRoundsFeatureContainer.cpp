/*
 * Keeps a horizontally scrolling row of tiles in step with a list of rounds. Init builds the row
 * while no tiles are held; otherwise it matches tile i to round i, setting up, adding or removing
 * tiles as needed. Both paths put the tiles' own animations at time 0 of one sequence and then
 * rebuild the layout, after which the content may be centred from 0.1 s on. A slide switches the
 * scroll rect off while the content moves. Tiles are held through handles, so a destroyed tile
 * reads as null and has to be filtered out before use.
 */
#include "game/lobby/SpeedRoundsFeatureContainer.h"

#include "game/lobby/SpeedRoundFeatureIcon.h"
#include "game/speedrounds/RoundDataLimits.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace LobbyComponents
{

namespace
{
// The rounds the strip shows: the day's list, cut at the most a day can hold.
std::size_t ShownCount(const SpeedRoundsFeatureContainer::Rounds& rounds)
{
    const std::size_t limit = SpeedRounds::RoundDataLimits::MaxRoundsPerDay;
    if (rounds.size() > limit)
        engine::Log::Warning("The day lists " + std::to_string(rounds.size()) + " speed rounds; the lobby shows " +
                             std::to_string(limit));
    // An empty list gives 0: no tile is built, and an update removes those that exist.
    return std::min(rounds.size(), limit);
}

// Decides whether a tile can stay as it is. A difference in a field that is not compared here
// would leave the tile with old data. A round whose played flag flips, for example, compares
// unequal and has its tile set up again.
bool SameRound(const Objects::UserSpeedRoundData& a, const Objects::UserSpeedRoundData& b)
{
    return a.code == b.code && a.mode == b.mode && a.start_time == b.start_time && a.end_time == b.end_time &&
           a.postman_start_time == b.postman_start_time && a.postman_end_time == b.postman_end_time &&
           a.url == b.url && a.played == b.played && a.bonus_earned == b.bonus_earned;
}
} // namespace

void SpeedRoundsFeatureContainer::Start()
{
    if (auto* content = contentRect.Get())
        _contentLayoutGroup = content->GetObject().GetComponent<engine::ui::HorizontalLayoutGroup>();
}

std::vector<SpeedRoundFeatureIcon*> SpeedRoundsFeatureContainer::Icons() const
{
    std::vector<SpeedRoundFeatureIcon*> icons;
    for (const auto& icon : _icons)
        if (auto* i = icon.Get())
            icons.push_back(i);
    return icons;
}

std::int32_t SpeedRoundsFeatureContainer::GetCurrentSpeedRoundIndex() const
{
    const SpeedRoundFeatureIcon* current = _currentRoundIcon.Get();
    return current ? current->GetSpeedRoundIconIndex() : 0;
}

void SpeedRoundsFeatureContainer::Init(const Rounds& speedRounds)
{
    // The test is on held tiles, not on earlier calls: after an empty list nothing is held, so the
    // next list is built from scratch.
    if (_icons.empty())
        NewInit(speedRounds);
    else
        UpdateContainer(speedRounds);
}

// Creates a tile under the content and puts its set-up animation at time 0 of the caller's
// sequence. Null means no content, no template or a failed instantiation; the sequence is then
// unchanged and the caller stores nothing.
SpeedRoundFeatureIcon* SpeedRoundsFeatureContainer::AddIcon(engine::Sequence& sequence,
                                                            const Objects::UserSpeedRoundData& round,
                                                            std::int32_t index)
{
    auto* content = contentRect.Get();
    if (!content || !speedRoundFeatureIconTemplate)
        return nullptr;
    SpeedRoundFeatureIcon* icon =
        speedRoundFeatureIconTemplate.Instantiate(&content->GetObject(), content->Position(), engine::Quaternion::Identity());
    if (!icon)
        return nullptr;
    sequence.Insert(0, icon->SetupIcon(round, index));
    return icon;
}

void SpeedRoundsFeatureContainer::NewInit(const Rounds& speedRounds)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    _currentRoundIcon = nullptr;
    const std::size_t count = ShownCount(speedRounds);
    // Tile numbers start at 1: list positions 0, 1 and 2 get 1, 2 and 3.
    for (std::size_t i = 0; i < count; ++i)
        if (SpeedRoundFeatureIcon* icon = AddIcon(sequence, speedRounds[i], static_cast<std::int32_t>(i + 1)))
            _icons.emplace_back(icon);
    RefreshHorizontalLayout();
    sequence.Insert(0.1f, CenterScrollRectContent(0, 0));
}

void SpeedRoundsFeatureContainer::UpdateContainer(const Rounds& speedRounds)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    const engine::DateTime now = engine::DateTime::Now();
    // Copied now because the member is overwritten below, while the centring test at the end needs
    // the value from before this update.
    const engine::DateTime previousNextStart = _nextRoundStartDate;
    _currentRoundIcon = nullptr;
    // Has to come first: the loop below dereferences reused tiles without a null check, and dead
    // handles would also distort the size comparisons.
    std::erase_if(_icons, [](const engine::Handle<SpeedRoundFeatureIcon>& icon) { return !icon; });

    const std::size_t count = ShownCount(speedRounds);
    // Surplus tiles go from the back, so the remaining ones keep their list positions. With five
    // tiles and three rounds, the fifth goes first, then the fourth.
    while (_icons.size() > count)
    {
        if (auto* icon = _icons.back().Get())
            sequence.Insert(0, icon->DeleteIcon());
        _icons.pop_back();
    }
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto index = static_cast<std::int32_t>(i + 1);
        if (i < _icons.size())
        {
            SpeedRoundFeatureIcon* icon = _icons[i].Get();
            if (!SameRound(icon->GetSpeedRoundData(), speedRounds[i]))
                sequence.Insert(0, icon->SetupIcon(speedRounds[i], index));
        }
        else if (SpeedRoundFeatureIcon* icon = AddIcon(sequence, speedRounds[i], index))
        {
            _icons.emplace_back(icon);
        }
    }
    _nextRoundIcon = _icons.empty() ? engine::Handle<SpeedRoundFeatureIcon>() : _icons.front();
    // One second after the last tile's end: 18:00:00 gives 18:00:01. With no tiles the earlier
    // date stays.
    if (auto* last = _icons.empty() ? nullptr : _icons.back().Get())
        _nextRoundStartDate = last->GetEndDate().AddSeconds(1);
    RefreshHorizontalLayout();
    // Once the earlier date has passed, an update leaves the scroll position alone.
    if (now < previousNextStart)
        sequence.Insert(0.1f, CenterScrollRectContent(0, 0));
}

engine::Sequence SpeedRoundsFeatureContainer::CenterScrollRectContent(float delay, float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    // The width is read when the callback fires, not when the sequence is built, so layout changes
    // made during the delay count. A width of 1200 gives a target x of -600.
    sequence.InsertCallback(delay, [this, duration] {
        if (auto* content = contentRect.Get())
            SlideScrollRectContentToPosition(-0.5f * content->Width(), duration);
    });
    // The slide runs as a separate tween; this interval makes the returned sequence last as long
    // as it does.
    sequence.AppendInterval(duration);
    return sequence;
}

void SpeedRoundsFeatureContainer::SlideScrollRectContentToPosition(float targetPosX, float duration)
{
    auto* content = contentRect.Get();
    if (!content)
        return;
    if (auto* scroll = iconsScrollRect.Get())
        scroll->SetEnabled(false);
    const engine::Vector3 local = content->LocalPosition();
    const engine::Vector3 target{targetPosX, local.y, local.z};
    // The completion callback captures this handle rather than a raw pointer, so a scroll rect
    // destroyed during the slide is skipped.
    engine::Handle<engine::ui::ScrollRect> scroll = iconsScrollRect;
    if (duration <= 0)
    {
        content->SetLocalPosition(target);
        if (auto* s = scroll.Get())
            s->SetEnabled(true);
        return;
    }
    engine::Tweens::LocalMove(*content, target, duration).OnComplete([scroll] {
        if (auto* s = scroll.Get())
            s->SetEnabled(true);
    });
}

void SpeedRoundsFeatureContainer::RefreshHorizontalLayout()
{
    if (auto* content = contentRect.Get())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

} // namespace LobbyComponents
