/*
 * Simulates a daily prize backend whose answers partly depend on earlier requests. Read routes
 * serve the stored status, manifest and visit state, while the three PUT routes share one running
 * bonus total, so an award from one shows up in the totals computed by the others. Setters and
 * handlers meet at one mutex. The Host header also matters: it selects the environment whose
 * assets host is written into the status, and it decides whether the manifest and pictures are
 * served at all. The static builders supply JSON values for the setters and the defaults.
 */
#include "tests/support/framework/FakeDailyPrizeEndpoints.h"

#include "tests/support/framework/FakeAppServices.h"

#include "framework/records/DailyPrizePayloads.h"
#include "framework/records/GuestPayload.h"
#include "framework/records/SubmitDailyPrizeResponse.h"

#include "engine/image/Texture.h"
#include "engine/json/Record.h"

#include <algorithm>
#include <optional>

namespace qor::testsupport
{
namespace
{

using engine::json::Value;
using Role = Utils::AppServicesHosts::Role;

constexpr Qor::Environment kEnvironments[] = {Qor::Environment::Dev, Qor::Environment::Qa, Qor::Environment::Stg,
                                              Qor::Environment::Prod};

// Lets nested JSON be written as one expression, since a member's value can itself be the result
// of another Object call.
Value Object(std::initializer_list<std::pair<const char*, Value>> members)
{
    Value object = Value::EmptyObject();
    for (const auto& [key, value] : members)
        object.Set(key, value);
    return object;
}

// A Host header may carry a port and any letter case, while the comparison in EnvironmentOf is
// exact, so both are normalised here.
std::string HostOnly(std::string host)
{
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos)
        host.erase(colon);
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

// The environment whose host of that role the request went to.
std::optional<Qor::Environment> EnvironmentOf(const Utils::AppServicesHosts& hosts, Role role,
                                              const RecordedRequest& request)
{
    // Environments are tried in the order of kEnvironments and the first match wins. No match
    // gives nullopt, which the handlers treat in different ways: the status route still answers,
    // the assets routes return 404.
    const std::string host = HostOnly(request.Header("Host"));
    for (Qor::Environment env : kEnvironments)
        if (hosts.HostName(role, env) == host)
            return env;
    return std::nullopt;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with)
{
    // The search resumes behind the inserted text, so a replacement that contains `what` is not
    // expanded again. `what` must not be empty, because an empty text is found at every position
    // and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

Value FakeDailyPrizeEndpoints::DefaultStatus()
{
    return Object({{"bonus_eligible", false},
                   {"bonus_amount", 0},
                   {"total_entries", 0},
                   {"max_game_play", false},
                   {"max_entries", false},
                   {"max_bonus", false},
                   {"time_to_contest_end", std::int64_t{5 * 3600 * 1000}},
                   {"manifest", ""}});
}

Value FakeDailyPrizeEndpoints::StatusWithManifest()
{
    Value status = DefaultStatus();
    // The placeholder stays in the stored value. The status handler fills it in for each request,
    // so one stored status serves all environments.
    status.Set("manifest", std::string("https://{assets}") + kManifestPath);
    status.Set("rewards", DefaultRewards());
    return status;
}

Value FakeDailyPrizeEndpoints::Contest(const std::string& date, const std::string& drawingTime, const std::string& name,
                                       const std::string& value)
{
    // "Big Prize" becomes "/prizes/images/Big-Prize.png". That path lies under kPicturePrefix, so
    // the picture route answers it without a route per prize. Only spaces are replaced, so other
    // characters in a name reach the path unchanged.
    std::string slug = name;
    std::replace(slug.begin(), slug.end(), ' ', '-');
    const std::string image = std::string(kPicturePrefix) + slug + ".png";
    Value prize = Object({{"prize_name", name},
                          {"prize_value", value},
                          {"prize_detail", name + " detail"},
                          {"prize_main_image", image},
                          {"prize_thumbnail", image}});
    // One argument fills both times, so a contest made here ends at the moment of its drawing.
    return Object({{"date", date}, {"end_time", drawingTime}, {"drawing_time", drawingTime}, {"prize", prize}});
}

Value FakeDailyPrizeEndpoints::Winner(const std::string& first, const std::string& last, const std::string& selected,
                                      bool pending)
{
    // The trailing space in the city is part of the data, so a client that joins city and state
    // has to cope with it.
    return Object({{"first_name", first},
                   {"last_name", last},
                   {"city", std::string("Austin ")},
                   {"state", std::string("TX")},
                   {"give_away", std::string("GWY-1001")},
                   {"date_selected", selected},
                   {"pending", pending}});
}

Value FakeDailyPrizeEndpoints::DefaultManifest()
{
    // The contests are not in date order: the one from 2099 stands second, between drawings from
    // 2024. A reader has to choose the current and previous contest by date and not by position.
    Value contests = Value::EmptyArray();
    Value previous = Contest("2024-04-30", "2024-04-30T21:00:00", "Old Prize", "100.00");
    previous.Set("winner", Winner("Jane", "D", "2024-04-30T22:00:00"));
    contests.Push(previous);
    contests.Push(Contest("2099-12-18", "2099-12-18T21:00:00", "Big Prize", "750.00"));
    // Earlier drawings of the more-winners list: one still pending, one whose delivery is pending.
    Value pending = Contest("2024-04-23", "2024-04-23T21:00:00", "Pending Prize", "50.00");
    // Here the announcement text takes the place of the first name and `pending` is true.
    pending.Set("winner", Winner("Winner Announced Soon", "", "", true));
    contests.Push(pending);
    Value delivery = Contest("2024-04-16", "2024-04-16T21:00:00", "Delivered Prize", "25.00");
    // This winner keeps `pending` false, so the delivery state can be recognised only by the text
    // in the first name.
    delivery.Set("winner", Winner("Vellicade Delivery In Progress", "", "2024-04-16T22:00:00"));
    contests.Push(delivery);
    return Object({{"updated", "2024-05-01"}, {"contest", contests}});
}

Value FakeDailyPrizeEndpoints::Reward(const std::string& name, int entries, bool eligible)
{
    return Object({{"name", name}, {"entries", entries}, {"eligible", eligible}});
}

Value FakeDailyPrizeEndpoints::DefaultRewards()
{
    Value rewards = Value::EmptyArray();
    rewards.Push(Reward(kRevealRewardName, 5, true));
    rewards.Push(Reward("promo_bonus", 10, true));
    return rewards;
}

FakeDailyPrizeEndpoints::FakeDailyPrizeEndpoints(FakeAppServices& fake)
    : _hosts(fake.Hosts()), _status(DefaultStatus()), _manifest(DefaultManifest())
{
    // `_hosts` is a const member set before the routes are registered, so handlers read it without
    // the mutex. They capture `this`, which means this object must stay alive while the fake can
    // still call them.
    fake.RoutePrefix("GET", kStatusPrefix,
                     [this](const RecordedRequest& request)
                     {
                         const auto env = EnvironmentOf(_hosts, Role::AppServices, request);
                         std::string text;
                         {
                             // The lock covers only the dump. The placeholder is then replaced in
                             // a local copy, which leaves the stored status reusable for a caller
                             // from another environment.
                             std::lock_guard lock(_mutex);
                             text = _status.Dump();
                         }
                         // Working on the dumped text reaches strings at any depth. A request to
                         // the Qa app-services host gets the Qa assets host; with an unknown host
                         // "{assets}" stays in the answer.
                         if (env)
                             ReplaceAll(text, "{assets}", _hosts.HostName(Role::Assets, *env));
                         return Reply::Json(200, text);
                     });
    fake.Route("GET", kManifestPath,
               [this](const RecordedRequest& request)
               {
                   if (!EnvironmentOf(_hosts, Role::Assets, request))
                       return Reply::Text(404, "not the assets host");
                   std::lock_guard lock(_mutex);
                   return Reply::Json(200, _manifest.Dump());
               });
    fake.RoutePrefix("GET", kPicturePrefix,
                     [this](const RecordedRequest& request)
                     {
                         // Pictures are also served under the mid-tier host, unlike the manifest,
                         // which needs the assets host.
                         if (!EnvironmentOf(_hosts, Role::Assets, request) &&
                             !EnvironmentOf(_hosts, Role::MidTier, request))
                             return Reply::Text(404, "not the assets host");
                         // Four bytes per pixel for 6 × 3 pixels makes 72 bytes, all 200. The same
                         // picture answers any name under the prefix.
                         std::vector<std::uint8_t> pixels(kPictureWidth * kPictureHeight * 4, 200);
                         return Reply::Bytes(200, engine::Texture(kPictureWidth, kPictureHeight, pixels).EncodePng(),
                                             "image/png");
                     });
    fake.RoutePrefix("PUT", kBonusPrefix,
                     [this](const RecordedRequest& request)
                     {
                         Payloads::DailyRewardsPayload payload;
                         if (!engine::json::FromJson(request.body, payload))
                             return Reply::Json(400, R"({"code":400,"title":"bad body"})");
                         Responses::SubmitPrizeBonusResponse answer;
                         {
                             std::lock_guard lock(_mutex);
                             // The total is kept between requests: after SetBonusTotal(20), a body
                             // with 5 entries answers 5 awarded and 25 in total, and a second one
                             // answers 30. The maximum flag is only reported; it does not stop the
                             // award.
                             _bonusTotal += payload.entries;
                             answer.total_entries = _bonusTotal;
                             answer.max_bonus = _bonusMaximum;
                             answer.max_entries = _bonusMaximum;
                         }
                         answer.entries_awarded = payload.entries;
                         return Reply::Json(200, engine::json::ToJson(answer));
                     });
    fake.RoutePrefix("PUT", kRewardPrefix,
                     [this](const RecordedRequest& request)
                     {
                         Payloads::RewardPayload payload;
                         if (!engine::json::FromJson(request.body, payload))
                             return Reply::Json(400, R"({"code":400,"title":"bad body"})");
                         std::lock_guard lock(_mutex);
                         // The name is recorded before the decision below, so RewardNames also
                         // lists declined rewards. A body that does not parse returns earlier and
                         // leaves no name.
                         _rewardNames.push_back(payload.reward_name);
                         if (!payload.accept)
                             return Reply::Json(200, engine::json::ToJson(Responses::SubmitDailyPrizeResponse{}));
                         // A fixed answer is sent as it stands and does not change the bonus
                         // total, so later computed totals do not include its entries.
                         if (!_rewardAnswer.IsNull())
                             return Reply::Json(200, _rewardAnswer.Dump());
                         // A named reward of the status awards its entries on top of the bonus total.
                         Responses::SubmitDailyPrizeResponse answer;
                         // The amounts come from the status stored at this moment, so SetStatus
                         // also changes what a reward is worth. With DefaultRewards, "promo_bonus"
                         // adds 10, taking a total of 5 to 15.
                         const Value rewards = _status.Get("rewards");
                         for (std::size_t i = 0; i < rewards.Size(); ++i)
                         {
                             const Value reward = rewards.At(i);
                             // The first reward of that name counts. Its `eligible` member is not
                             // consulted, so an ineligible reward still awards its entries.
                             if (reward.Get("name").AsString() == payload.reward_name)
                             {
                                 answer.entries_awarded = static_cast<std::int32_t>(reward.Get("entries").AsInt64());
                                 break;
                             }
                         }
                         _bonusTotal += answer.entries_awarded;
                         answer.total_entries = _bonusTotal;
                         return Reply::Json(200, engine::json::ToJson(answer));
                     });
    fake.RoutePrefix("PUT", kSubmitPrefix,
                     [this](const RecordedRequest& request)
                     {
                         Payloads::GuestPayload payload;
                         // A body that parses but carries a device type is refused as well, so a
                         // client that fills in that member gets 400.
                         if (!engine::json::FromJson(request.body, payload) || !payload.device_type.empty())
                             return Reply::Json(400, R"({"code":400,"title":"bad body"})");
                         std::lock_guard lock(_mutex);
                         // The stored status code applies only together with a stored body. With a
                         // null body the code is ignored and the computed answer goes out with
                         // 200.
                         if (!_submitAnswer.IsNull())
                             return Reply::Json(_submitStatus, _submitAnswer.Dump());
                         Responses::SubmitDailyPrizeResponse answer;
                         answer.entries_awarded = 10;
                         // Submissions feed the same total as bonuses and rewards: a first
                         // submission answers 10, and a bonus of 5 after it answers 15.
                         _bonusTotal += answer.entries_awarded;
                         answer.total_entries = _bonusTotal;
                         return Reply::Json(200, engine::json::ToJson(answer));
                     });
    fake.Route("GET", kDailyRewardPath,
               [this](const RecordedRequest&)
               {
                   std::lock_guard lock(_mutex);
                   // The visit state changes only through SetConsecutiveVisits; reward requests do
                   // not set `claimed`.
                   return Reply::Json(200, Object({{"visits", Object({{"consecutive", _consecutive}})},
                                                   {"claimed", _claimed}})
                                               .Dump());
               });
}

void FakeDailyPrizeEndpoints::SetBonusTotal(int total)
{
    std::lock_guard lock(_mutex);
    // Overwrites the running total, including what earlier requests added, so it can also reset
    // the count in the middle of a test.
    _bonusTotal = total;
}

void FakeDailyPrizeEndpoints::SetBonusMaximum(bool reached)
{
    std::lock_guard lock(_mutex);
    _bonusMaximum = reached;
}

std::vector<std::string> FakeDailyPrizeEndpoints::RewardNames() const
{
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so the caller can walk through it while the server
    // thread appends more names.
    return _rewardNames;
}

void FakeDailyPrizeEndpoints::SetRewardAnswer(Value answer)
{
    std::lock_guard lock(_mutex);
    // A null value brings back the answer computed from the status rewards.
    _rewardAnswer = std::move(answer);
}

void FakeDailyPrizeEndpoints::SetSubmitAnswer(int status, Value body)
{
    std::lock_guard lock(_mutex);
    // Code and body change under one lock, so a request cannot see a new code with an old body.
    _submitStatus = status;
    _submitAnswer = std::move(body);
}

void FakeDailyPrizeEndpoints::SetConsecutiveVisits(int consecutive, bool claimed)
{
    std::lock_guard lock(_mutex);
    _consecutive = consecutive;
    _claimed = claimed;
}

void FakeDailyPrizeEndpoints::SetStatus(Value status)
{
    std::lock_guard lock(_mutex);
    // This status also serves as the price list of the reward route, so leaving out `rewards`
    // affects more than the status answer.
    _status = std::move(status);
}

void FakeDailyPrizeEndpoints::SetManifest(Value manifest)
{
    std::lock_guard lock(_mutex);
    _manifest = std::move(manifest);
}

} // namespace qor::testsupport
