#include "framework/dailyprize/DailyPrizeView.h"

#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/GiftBox.h"
#include "framework/ui/PrizeFooterData.h"

#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace qor
{

void DailyPrizeView::Start()
{
    Reskin();
}

void DailyPrizeView::Reskin()
{
    const auto skin = Skins::PrizeFooterData::Resolve(QorSettings::Instance().prizeFooterSkin);
    if (!skin)
        return;
    if (GiftBox* box = giftBox.Get())
        box->Reskin(skin->giftBoxSkin);
}

engine::Sequence DailyPrizeView::EntriesAwardedAnimation(float totalEntries, bool /*activateDoubler*/)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<engine::text::Label> label = DailyPrize::Instance ? DailyPrize::Instance->footerTicketTotal : nullptr;
    float from = totalEntries;
    if (label)
        if (auto shown = engine::Culture::Current().TryParseNumber(label->Text()))
            from = static_cast<float>(*shown);
    sequence.Append(engine::Tweens::Float(from, totalEntries, EntriesAwardedDuration, [label](float value) {
        if (label)
            label->SetText(engine::Culture::Current().FormatNumber(std::round(value), "N0"));
    }));
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence DailyPrizeView::MaxEntriesFooterAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.AppendInterval(MaxEntriesFooterDuration);
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence DailyPrizeView::OpenMainUi(bool /*partial*/)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (engine::ui::CanvasGroup* group = mainPanelCanvasGroup.Get())
    {
        group->SetBlocksRaycasts(true);
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 1, MainUiOpenDuration));
    }
    else
        sequence.AppendInterval(MainUiOpenDuration);
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence DailyPrizeView::CloseMainUi()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (engine::ui::CanvasGroup* group = mainPanelCanvasGroup.Get())
    {
        group->SetBlocksRaycasts(false);
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 0, MainUiOpenDuration));
    }
    sequence.InsertCallback(MainUiClosedEventTime, [] { Qor::DailyPrizeSwivelClosed.Invoke(); });
    sequence.SetTarget(this);
    return sequence;
}

} // namespace qor
