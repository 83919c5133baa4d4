/*
 * Loads the user's account, mirrors the profile to analytics and checks sign-in tickets. LoadUser
 * queues a token call whose callback sets User, then the tracker start and the profile push, so
 * the push comes after the new user is in place. That push rebuilds UserData from nothing; level,
 * VIP and merged updates then edit the same list and resend it whole, so they build on what the
 * push left there. The level checks read User and answer false when it is null. Ticket validation
 * stands apart: one server call, whose result is stored in statics and reported through a
 * callback.
 */
#include "framework/core/QorUserService.h"

#include "framework/ads/AdManager.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/Tracker.h"
#include "framework/records/ErrorResponse.h"
#include "framework/records/LoginResponse.h"
#include "framework/records/QorUser.h"
#include "framework/records/ValidateAuthTicketPayload.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace qor
{

namespace
{

using engine::sdk::Properties;
using engine::sdk::SetValue;

void Debug(const std::string& message) { Qor::Log(message, Qor::DebugLevel::Debug); }

// These flags travel as capitalised text; "isFirstOpen?" in TrackVisit is sent as a real bool
// instead.
std::string BoolText(bool value) { return value ? "True" : "False"; }

// Now as the analytics properties carry it: the invariant culture's general pattern.
std::string NowText() { return engine::Culture::Invariant().Format(engine::DateTime::Now(), "G"); }

// "a , b ,c" -> {"a", "b", "c"}: every blank goes, then the text is split at each comma.
engine::sdk::TextList SegmentList(const std::string& segments)
{
    // Blanks inside a name go as well, so "a b, c" becomes "ab,c" before the split.
    std::string compact;
    for (char c : segments)
        if (c != ' ' && c != '\t')
            compact += c;
    engine::sdk::TextList out;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = compact.find(',', start);
        out.push_back(compact.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        // After a trailing comma, start equals the text's length, where substr is still valid and
        // yields an empty entry: "a,b," gives {"a", "b", ""}. Empty entries are kept, and an empty
        // text gives one empty entry, which is why the callers test Segments first.
        start = comma + 1;
    }
    return out;
}

// The first character of a UTF-8 text (a whole code point).
std::string FirstCharacter(const std::string& text)
{
    if (text.empty())
        return {};
    // The lead byte tells how many bytes the character takes. "Éva" starts with 0xC3, which is at
    // least 0xC0 but below 0xE0, so two bytes are kept and the letter isn't cut in half.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    // The min covers a text that ends in the middle of a character: what is there is returned.
    return text.substr(0, std::min(length, text.size()));
}

// The map hands its entries over in key order and without duplicates, so the list has one entry
// for each key.
Properties ToProperties(const std::map<std::string, std::string>& entries)
{
    Properties out;
    for (const auto& [key, value] : entries)
        out.push_back({key, value});
    return out;
}

} // namespace

void QorUserService::ResetStatics()
{
    // A static added to this class has to be cleared here too, or its value would outlive the
    // reset.
    User.reset();
    UserData.clear();
    AuthTicket.clear();
}
VOR_REGISTER_STATICS("qor::QorUserService", engine::StaticState::Layer::Framework,
                     &QorUserService::ResetStatics)

// --- loading ------------------------------------------------------------------------------------

void QorUserService::LoadUser(const std::string& gmt, const std::string& emh)
{
    // A null user leaves the current one in place, so a call that yields nobody doesn't sign the
    // user out locally.
    Utils::Communication::UserCallback makeCurrent = [](Qor::UserPtr user)
    {
        if (user)
            User = std::move(user);
    };
    // The order matters: TrackBaseUserInfo reads User, which the first task's callback sets, and
    // sends through the Tracker, which the second task starts.
    Controller::AddToQueue(Utils::Communication::GetAppServicesAccessToken(gmt, emh, std::move(makeCurrent), true));
    Controller::AddToQueue(Tracker::Init());
    Controller::AddToQueue(TrackBaseUserInfo());
}

// --- analytics pushes -----------------------------------------------------------------------------

engine::Task<void> QorUserService::TrackBaseUserInfo()
{
    if (!Qor::IsConnected)
        co_return;

    // Starts from an empty list so that nothing of an earlier user, such as a city the new one
    // lacks, is sent again. This also drops the level and VIP values until UpdateLevelInfo and
    // UpdateVipInfo set them once more.
    UserData = Properties{};
    Properties super;
    const std::string attributionId = engine::sdk::Services::Attribution().GetAttributionId();
    const Qor::UserPtr user = User;

    // A user without a Gmt counts as a guest here, the same test that TrackVisit uses for an
    // unrecognized visit.
    if (!user || user->Gmt.empty())
    {
        Debug("Tracker.TrackSuperProperties");
        const std::string guest = engine::EnumName(Qor::UserRegLevels::Guest);
        super = {{"URegLevel", guest}, {"UCurrentQORLevel", guest}, {"UVIPLevel", guest}, {"UAppsFlyerID", attributionId}};
        // The people properties of a guest hold the registration level alone; the other guest
        // values go out as super properties below.
        SetValue(UserData, "URegLevel", guest);
        Tracker::UpdateUser(UserData);
    }
    else
    {
        const std::string now = NowText();
        const std::string regLevel = engine::EnumName(user->RegLevel);
        SetValue(UserData, "UGMT", user->Gmt);
        SetValue(UserData, "UOAT", user->Oat);
        // Empty profile fields are left out rather than sent as empty text.
        if (!user->City.empty())
            SetValue(UserData, "UCity", user->City);
        if (!user->State.empty())
            SetValue(UserData, "UState", user->State);
        if (!user->Gender.empty())
            SetValue(UserData, "UGender",
                     std::string(engine::ToLowerAscii(user->Gender) == "m" ? "Male" : "Female"));
        // A default-constructed date means that no birthday is known. Otherwise the day number and
        // the month name are sent, without the year, and the age only when it is above zero.
        if (user->Dob != engine::DateTime())
        {
            if (user->Age > 0)
                SetValue(UserData, "UAge", std::int64_t{user->Age});
            SetValue(UserData, "UBirthday", std::int64_t{user->Dob.Day()});
            SetValue(UserData, "UBirthmonth", engine::Culture::Invariant().MonthName(user->Dob.Month()));
        }
        if (!user->FirstName.empty())
            SetValue(UserData, "UFirstName", user->FirstName);
        if (!user->LastName.empty())
            SetValue(UserData, "ULastInitial", FirstCharacter(user->LastName));
        // The display name needs both parts and shortens the last one: "Ann" and "Lee" give "Ann
        // L.".
        if (!user->FirstName.empty() && !user->LastName.empty())
            SetValue(UserData, "$name", user->FirstName + " " + FirstCharacter(user->LastName) + ".");
        SetValue(UserData, "URegLevel", regLevel);
        SetValue(UserData, "Last Visit", now);
        SetValue(UserData, "isDoNotSell?", BoolText(user->DoNotSell));
        if (!user->Subscriptions.empty())
            SetValue(UserData, "USubscriptions", user->Subscriptions);
        if (!user->Segments.empty())
            SetValue(UserData, "UCurrentSegFullList", SegmentList(user->Segments));
        SetValue(UserData, "UPlatform", std::string("Android"));

        Tracker::UpdateUser(UserData);

        // These dates and the visit counter stay out of UserData, because later updates resend
        // that list whole and would overwrite or repeat them.
        Properties once{{"First Visit", now}};
        // A gold user gets both registration dates, a mini-plus user only the second, and the
        // other levels just "First Visit".
        if (user->RegLevel == Qor::UserRegLevels::FULL_REG_GOLD)
        {
            once.push_back({"UFullReg_Date", now});
            once.push_back({"UMiniRegPlus_Date", now});
        }
        else if (user->RegLevel == Qor::UserRegLevels::MINI_REG_PLUS)
            once.push_back({"UMiniRegPlus_Date", now});
        Tracker::UpdateUserOnce(once);
        Tracker::Increment({{"Lifetime Visit", std::int64_t{1}}});

        // Unlike the people properties above, the super properties carry USubscriptions even when
        // it is empty.
        super = {{"UOAT", user->Oat},
                 {"UGMT", user->Gmt},
                 {"USubscriptions", user->Subscriptions},
                 {"URegLevel", regLevel},
                 {"isDoNotSell", BoolText(user->DoNotSell)},
                 {"UAppsFlyerID", attributionId}};
        if (!user->Segments.empty())
            super.push_back({"UCurrentSegFullList", SegmentList(user->Segments)});
    }

    Tracker::TrackSuperProperties(super, 0);
    Qor::TrackSuperProperties({{"Framework Version", std::string(Qor::QorFrameworkVersion)}});
    Debug("Qor.TrackUserData");

    // Reached by guests and known users alike. UpdateUser only queues its merge, so the versions
    // enter UserData in a later task, while the super properties are sent right here.
    const Properties versions = ToProperties(AdManager::GetInstance()->MoPubSdkVersionInfo());
    UpdateUser(versions);
    Tracker::TrackSuperProperties(versions, 0);
}

engine::Task<void> QorUserService::TrackVisit()
{
    // Leaving before the stored date is touched means that an open without a connection doesn't
    // use up the day's first open.
    if (!Qor::IsConnected)
        co_return;
    if (!User || User->Gmt.empty())
    {
        Qor::Track("Visit_Unrecognized", {});
        co_return;
    }

    auto& stored = Utils::QorDataManager::GetStoredData();
    // The day is compared as text in the current culture's short format, so a change of culture
    // can also make the texts differ and count as a first open.
    const std::string today = engine::Culture::Current().ToShortDateString(engine::DateTime::Today());
    const bool firstOpen = stored.lastOpenDate.empty() || stored.lastOpenDate != today;
    if (firstOpen)
    {
        // Saved only when the day changed, so further visits on the same day write nothing.
        stored.lastOpenDate = today;
        Utils::QorDataManager::SaveStoredData();
    }
    Qor::Track("Visit_Recognized", {{"isFirstOpen?", firstOpen}});
    Tracker::TrackSuperProperties({{"CBL", QorSettings::Instance().appCblCode}}, 0);
}

void QorUserService::UpdateLevelInfo(const Responses::GetFeatureResponse::RewardsLevelData& levelInfo)
{
    // Edits the shared list in place and resends all of it; the super properties get just the two
    // changed entries. Called before TrackBaseUserInfo, the values would be dropped from UserData
    // by its rebuild.
    SetValue(UserData, "UCurrentQORLevel", levelInfo.level_name);
    SetValue(UserData, "UCurrentTokensNum", levelInfo.tokens);
    Tracker::UpdateUser(UserData);
    Tracker::TrackSuperProperties(
        {{"UCurrentQORLevel", levelInfo.level_name}, {"UCurrentTokensNum", levelInfo.tokens}}, 0);
}

void QorUserService::UpdateVipInfo(const Responses::GetFeatureResponse::VipStatusData& vipInfo)
{
    const std::string badge = engine::EnumName(vipInfo.badge);
    SetValue(UserData, "UVIPLevel", badge);
    Tracker::UpdateUser(UserData);
    Tracker::TrackSuperProperties({{"UVIPLevel", badge}}, 0);
}

void QorUserService::UpdateUser(const Properties& newData)
{
    // Queued, so that merges keep their order with the other framework tasks.
    Controller::AddToQueue(MergeUserData(newData));
}

// The list is taken by value so that the coroutine owns its copy: the caller's list may be gone by
// the time the queued task runs. That also lets the loop move the values out.
engine::Task<void> QorUserService::MergeUserData(Properties newData)
{
    for (auto& [key, value] : newData)
        SetValue(UserData, key, std::move(value));
    Tracker::UpdateUser(UserData);
    co_return;
}

// --- levels -----------------------------------------------------------------------------------------

Qor::UserRegLevels QorUserService::GetQorUserLevel(std::string_view regLevel)
{
    return Objects::QorUser::RegLevelOf(regLevel);
}

bool QorUserService::CompareUserLevels(Qor::UserRewardsLevels unlockLevel)
{
    // Compares the numeric values of the enumerators, so they have to stay declared from the
    // lowest level to the highest; CompareUserVipStatus relies on the same.
    return User && static_cast<int>(User->RewardsLevel) >= static_cast<int>(unlockLevel);
}

bool QorUserService::CompareUserVipStatus(Qor::UserVipLevels vipUnlockLevel)
{
    return User && static_cast<int>(User->VipLevel) >= static_cast<int>(vipUnlockLevel);
}

bool QorUserService::IsTestUser()
{
    return User && User->RegLevel != Qor::UserRegLevels::Guest && User->TestUser;
}

std::string QorUserService::GetRewardsName()
{
    if (!User)
        return {};
    // Lower-casing first makes the result independent of how the enumerator is spelled; only the
    // first letter of each part is raised again.
    const std::string name = engine::ToLowerAscii(engine::EnumName(User->RewardsLevel));
    std::string out;
    std::size_t start = 0;
    for (;;)
    {
        // For "yellow_diamond" the first cut is 6, giving "Yellow"; start becomes 7, no further
        // "_" is found, and the rest, "Diamond", ends the loop.
        const std::size_t cut = name.find('_', start);
        std::string part = name.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!part.empty())
            part[0] = engine::UpperAscii(part[0]);
        if (!out.empty())
            out += ' ';
        out += part;
        if (cut == std::string::npos)
            break;
        start = cut + 1;
    }
    return out;
}

// --- ticket validation --------------------------------------------------------------------------------

engine::Task<void> QorUserService::ValidateAuthTicket(std::string authTicketToValidate,
                                                      std::function<void(bool)> isValid)
{
    Payloads::ValidateAuthTicketPayload payload;
    payload.auth_ticket = std::move(authTicketToValidate);

    // The two texts are shared with the callbacks, so a callback that outlives this coroutine
    // still writes to a live string.
    auto success = std::make_shared<std::string>();
    auto error = std::make_shared<std::string>();
    Utils::Communication::ResponseCallback keepSuccess = [success](const std::string& text) { *success = text; };
    Utils::Communication::ResponseCallback keepError = [error](const std::string& text) { *error = text; };
    engine::Task<void> call =
        Utils::Communication::MakeServerCall("POST", Utils::Communication::AppServicesUrl("/v1/auth/validateticket"),
                                             engine::json::ToJson(payload), true, true, std::move(keepSuccess),
                                             std::move(keepError));
    co_await call;

    // Only a success text that parses and carries both a token and a ticket validates.
    Responses::LoginResponse answer;
    if (!success->empty() && engine::json::FromJson(*success, answer) && answer.auth && answer.rf)
    {
        // Token and ticket are stored before the callback runs, so code started by isValid(true)
        // already finds both in place.
        Utils::Communication::SetAuthTokenData(*answer.auth);
        AuthTicket = answer.rf->ticket;
        if (isValid)
            isValid(true);
        co_return;
    }

    // Every other ending answers false: the server's "invalid ticket" (1501), any other error code,
    // a failed or timed-out request, an unreadable or incomplete answer. The caller waits for this
    // answer before it shows a form, so staying silent would leave it stuck. Neither text is logged:
    // a success text would carry a token.
    Responses::ErrorResponse failure;
    if (!error->empty() && engine::json::FromJson(*error, failure))
        Debug("ValidateAuthTicket: not validated (code " + std::to_string(failure.code) + ")");
    else
        Debug("ValidateAuthTicket: not validated (no usable answer)");
    if (isValid)
        isValid(false);
}

} // namespace qor
