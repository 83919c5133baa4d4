/*
 * Writes the time left until a drawing into its labels about once a second. Each tick is a short
 * task of its own: it fills the labels, waits, and has StartTick launch the next one, which
 * replaces the handle that StopTimer stops. A chain lasts only as long as the hours part of the
 * remaining time stays the same, so someone has to call StartTimer again after that.
 */
#include "framework/dailyprize/PrizeCountdownTimer.h"

#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/dailyprize/DailyPrize.h"

#include "engine/core/Log.h"
#include "engine/text/Label.h"

#include <cstdio>

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

// Pads to two digits, 5 to "05", and leaves longer numbers whole.
std::string D2(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

// A new drawing starts a fresh per-drawing cache.
void EnsureDailyCache(const Responses::Contest& prize)
{
    // Saves only when the date changes, so the ticks do not write to storage every second.
    auto& stored = Utils::QorDataManager::GetStoredData();
    if (stored.dailyPrizeCache.cacheDate == prize.date)
        return;
    stored.dailyPrizeCache = Responses::DailyPrizeCache{};
    stored.dailyPrizeCache.cacheDate = prize.date;
    Utils::QorDataManager::SaveStoredData();
}

} // namespace

bool PrizeCountdownTimer::UsesHoursForm(const std::string& featuredPrize, engine::TimeSpan remaining)
{
    return featuredPrize == "dailyprize" || remaining.TotalDays() < 1.0;
}

// Uses the components, not totals: 1 day, 2 hours, 3 minutes and 4 seconds gives "01 : 02 : 03" in
// the days form.
PrizeCountdownTimer::Display PrizeCountdownTimer::Format(engine::TimeSpan remaining, bool hoursForm)
{
    Display display;
    const std::string days = D2(remaining.Days()), hours = D2(remaining.Hours()), minutes = D2(remaining.Minutes()),
                      seconds = D2(remaining.Seconds());
    if (hoursForm)
    {
        display.timer = hours + " : " + minutes + " : " + seconds;
        display.words = hours + " hours " + minutes + " minutes " + seconds + " seconds";
        display.titles[0] = "HR", display.titles[1] = "MIN", display.titles[2] = "SEC";
    }
    else
    {
        display.timer = days + " : " + hours + " : " + minutes;
        display.words = days + " days " + hours + " hours " + minutes + " minutes";
        display.titles[0] = "DAY", display.titles[1] = "HR", display.titles[2] = "MIN";
    }
    return display;
}

void PrizeCountdownTimer::StartTimer(const Responses::Contest& prize, engine::DateTime drawTime)
{
    // A negative value makes the next tick record the hour afresh.
    timerRefresh = -1;
    StopTimer();
    StartTick(prize, drawTime);
}

void PrizeCountdownTimer::StopTimer()
{
    timerCoroutine.Stop();
}

void PrizeCountdownTimer::StartTick(const Responses::Contest& prize, engine::DateTime drawTime)
{
    timerCoroutine = Controller::GetInstance()->StartTask(Tick(engine::Handle<PrizeCountdownTimer>(this), prize, drawTime));
}

// The prize is taken by value because the task outlives the caller's reference.
engine::Task<void> PrizeCountdownTimer::Tick(engine::Handle<PrizeCountdownTimer> self, Responses::Contest prize,
                                             engine::DateTime drawTime)
{
    if (!self)
        co_return;
    EnsureDailyCache(prize);
    const engine::TimeSpan remaining = drawTime - engine::DateTime::UtcNow();
    const bool hoursForm = UsesHoursForm(qor::DailyPrize::TrackingName(), remaining);
    const Display display = Format(remaining, hoursForm);
    SetText(self->titleOneLabel, display.titles[0]);
    SetText(self->titleTwoLabel, display.titles[1]);
    SetText(self->titleThreeLabel, display.titles[2]);
    if (self->timerRefresh < 0)
        self->timerRefresh = static_cast<float>(remaining.Hours());
    // A start at 5:00:00 records 5, so the tick at 4:59:59 already ends the chain.
    if (remaining.Ticks() < 0 || remaining.Hours() != static_cast<int>(self->timerRefresh))
    {
        engine::Log::Info("timer up!");
        co_return;
    }
    SetText(self->timerLabel, display.timer);
    SetText(self->formattedTimer, display.words);
    co_await engine::WaitSeconds(1);
    // The component may have been destroyed during the wait.
    if (self)
        self->StartTick(prize, drawTime);
}

} // namespace qor::Objects::Controllers::DailyPrize
