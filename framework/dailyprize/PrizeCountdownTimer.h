#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <string>

namespace engine::text
{
class Label;
}

namespace qor::Objects::Controllers::DailyPrize
{

// The countdown to the featured prize's drawing, ticking once a second as hours, minutes and seconds
// or, for more than a day of a non-daily prize, as days, hours and minutes. Each tick also starts a
// fresh stored daily cache when the prize's date differs from the cache's. The countdown runs on the
// framework host (it keeps going while its panel is hidden) and stops by itself when the hour of the
// remaining time changes or the drawing has passed: the daily prize's hourly status refresh starts it
// again.
class PrizeCountdownTimer final : public engine::Component
{
public:
    engine::Handle<engine::text::Label> timerLabel;
    engine::Handle<engine::text::Label> titleOneLabel;
    engine::Handle<engine::text::Label> titleTwoLabel;
    engine::Handle<engine::text::Label> titleThreeLabel;
    // The time in words, for the screen reader.
    engine::Handle<engine::text::Label> formattedTimer;
    // The running tick; empty before the first start.
    engine::TaskHandle timerCoroutine;
    // The hours component at the first tick after a start; -1 until taken.
    float timerRefresh = -1;

    // Starts counting down to `drawTime` (universal time) for `prize`, stopping a running countdown.
    void StartTimer(const Responses::Contest& prize, engine::DateTime drawTime);
    void StopTimer();
    bool IsRunning() const { return timerCoroutine.IsRunning(); }

    // What one tick shows for a remaining time: the label, the words and the three captions.
    struct Display
    {
        std::string timer;
        std::string words;
        std::string titles[3];
    };
    static Display Format(engine::TimeSpan remaining, bool hoursForm);
    // The hours form is used for the daily prize and for less than a whole day left.
    static bool UsesHoursForm(const std::string& featuredPrize, engine::TimeSpan remaining);

private:
    static engine::Task<void> Tick(engine::Handle<PrizeCountdownTimer> self, Responses::Contest prize,
                                   engine::DateTime drawTime);
    void StartTick(const Responses::Contest& prize, engine::DateTime drawTime);
};

} // namespace qor::Objects::Controllers::DailyPrize
