/*
 * Checks the contract between the app-services records and their JSON: key names, key order,
 * members kept off the wire, and how absent keys read. Payloads are written with ToJson and
 * compared as whole strings, so a renamed or reordered member fails at once. Answers go through
 * FromJson, whose boolean result is asserted before the members are looked at. The records are
 * built inside the tests and need no server.
 */
#include "framework/records/AppServicesUser.h"
#include "framework/records/ConsentStatusResponse.h"
#include "framework/records/EmailHubInstallPayload.h"
#include "framework/records/ErrorResponse.h"
#include "framework/records/GetAppServicesAccessTokenResponse.h"
#include "framework/records/GetAppServicesDeviceResponse.h"
#include "framework/records/GetFeaturePayload.h"
#include "framework/records/GetFeatureResponse.h"
#include "framework/records/GetVipAlertShownPayload.h"
#include "framework/records/GetVipAlertShownResponse.h"
#include "framework/records/GuestPayload.h"
#include "framework/records/RewardsLevelsListResponse.h"
#include "framework/records/UserStatusResponse.h"
#include "framework/records/ValidateAuthTicketPayload.h"

#include "engine/json/Record.h"

#include <gtest/gtest.h>

namespace
{

using namespace qor;
using Feature = Responses::GetFeatureResponse;

TEST(AuthRecords, PayloadsWriteTheirKeysInOrderAndUnfilledTextsAsEmpty)
{
    // The daily prize's submit body is this record left unfilled.
    EXPECT_EQ(engine::json::ToJson(Payloads::GuestPayload{}), R"({"device_type":""})");
    EXPECT_EQ(engine::json::ToJson(Payloads::GuestPayload{"mobile"}), R"({"device_type":"mobile"})");
    EXPECT_EQ(engine::json::ToJson(Payloads::ValidateAuthTicketPayload{"t"}), R"({"auth_ticket":"t"})");
    EXPECT_EQ(engine::json::ToJson(Payloads::GetFeaturePayload{"uninav,balance"}), R"({"features":"uninav,balance"})");
    EXPECT_EQ(engine::json::ToJson(Payloads::GetVipAlertShownPayload{"Mobile"}), R"({"device_type":"Mobile"})");
    // The six values are positional, so this also pins the member order of the record: with the
    // first two id members swapped, "c" would land under email_message_id. The two raw strings
    // join into one JSON text with nothing between them.
    EXPECT_EQ(engine::json::ToJson(Payloads::EmailHubInstallPayload{"app_install", "c", "m", "mod", "p", "v"}),
              R"({"event_name":"app_install","email_campaign_id":"c","email_message_id":"m",)"
              R"("email_module_id":"mod","email_package_id":"p","email_vendor_id":"v"})");
}

TEST(AuthRecords, TheUserBlockLeavesItsLocalExpiryOffTheWire)
{
    Objects::AppServicesUser user;
    const std::string json = engine::json::ToJson(user);
    EXPECT_EQ(json.find("tokenExpiresAt"), std::string::npos);
    // Pins the tail of the text: these three keys come last, and unfilled texts are written as ""
    // rather than left out. A wire member added after experience would fail here.
    EXPECT_TRUE(json.ends_with(R"("address_id":"","token":"","experience":""})")) << json;

    Responses::GetAppServicesAccessTokenResponse answer;
    ASSERT_TRUE(engine::json::FromJson(
        R"({"auth":{"type":"Bearer","token":"t","expires_at":"x"},"user":{"reg_level":"Mini","dns":true,"age":7,"extra":1}})",
        answer));
    // Both blocks are optional, so they are asserted before the lines below go through them.
    ASSERT_TRUE(answer.auth && answer.user);
    EXPECT_EQ(answer.auth->token, "t");
    EXPECT_EQ(answer.user->reg_level, "Mini");
    EXPECT_TRUE(answer.user->dns);
    EXPECT_EQ(answer.user->age, 7);
}

TEST(AuthRecords, DeviceStatusErrorAndConsentRecordsParse)
{
    Responses::GetAppServicesDeviceResponse device;
    ASSERT_TRUE(engine::json::FromJson(R"({"UserAgentId":9007199254740993,"DeviceType":"phone","DisplayWidthPixel":"1080"})",
                                       device));
    // The id is 2^53 + 1, the first whole number a double cannot hold. A parser that went through
    // a double would give 9007199254740992, so the id has to be read as a 64-bit integer.
    EXPECT_EQ(device.UserAgentId, 9007199254740993);
    EXPECT_EQ(device.DeviceType, "phone");
    // A key absent from the answer leaves the member at its default, and the parse still succeeds.
    EXPECT_EQ(device.ScreenType, "");

    Responses::UserStatusResponse status;
    ASSERT_TRUE(engine::json::FromJson(
        R"({"days_since_first_activity":3,"unified_ids":{"td":{"id":"td-1","expires_in":60},"lr":{"id":"lr-1"}}})", status));
    EXPECT_EQ(status.days_since_first_activity, 3);
    // The && chain tests the outer block first, so the inner ones are reached only when it exists.
    ASSERT_TRUE(status.unified_ids && status.unified_ids->td && status.unified_ids->lr);
    EXPECT_EQ(status.unified_ids->td->id, "td-1");
    EXPECT_EQ(status.unified_ids->td->expires_in, 60);
    EXPECT_FALSE(status.unified_ids->ep);

    Responses::ErrorResponse error;
    ASSERT_TRUE(engine::json::FromJson(R"({"code":1501,"title":"invalid","detail":"expired"})", error));
    EXPECT_EQ(error.code, 1501);
    EXPECT_EQ(error.detail, "expired");
    EXPECT_FALSE(engine::json::FromJson(R"({"code":"1501"})", error)); // a text is no number

    Responses::ConsentStatusResponse consent;
    ASSERT_TRUE(engine::json::FromJson(R"({"userConsent":{"ccpaUUID":"u","rejectedAll":true,"status":"x"}})", consent));
    ASSERT_TRUE(consent.userConsent);
    EXPECT_TRUE(consent.userConsent->rejectedAll);
    // Absent from the answer, so it stays false; it is not derived from rejectedAll.
    EXPECT_FALSE(consent.userConsent->consentedAll);

    Responses::GetVipAlertShownResponse alert;
    ASSERT_TRUE(engine::json::FromJson(R"({"alert":2})", alert));
    EXPECT_EQ(alert.alert, 2);
}

TEST(AuthRecords, BadgesTravelAsNumbers)
{
    Feature answer;
    // The token count of 5000000000 is above the 32-bit limit of 4294967295, so the member must be
    // 64 bits wide.
    ASSERT_TRUE(engine::json::FromJson(
        R"({"uninav":{"rewards_level":[{"tokens":5000000000,"level":4,"level_name":"emerald",)"
        R"("level_details":{"name":"Emerald","min_tokens":10,"hex_color":"#00ff00"}}],)"
        R"("vip_status":{"badge":3,"other":["x"],"msg":{"id":"m","badge":6,"detail":{"_name":"n"}}}},)"
        R"("balance":{"tokens":12,"tokens_alltime":40}})",
        answer));
    ASSERT_TRUE(answer.uninav && answer.uninav->vip_status && answer.uninav->rewards_level);
    // The wire carries the enum's number: 3 reads as STAR and, in the nested message, 6 as
    // VIPElite. Renumbering the enum would change what the server's answers mean.
    EXPECT_EQ(answer.uninav->vip_status->badge, Feature::VipBadgeType::STAR);
    EXPECT_EQ(engine::EnumName(answer.uninav->vip_status->badge), "STAR");
    ASSERT_TRUE(answer.uninav->vip_status->msg);
    EXPECT_EQ(answer.uninav->vip_status->msg->badge, Feature::VipBadgeType::VIPElite);
    EXPECT_EQ(answer.uninav->vip_status->msg->detail->_name, "n");
    EXPECT_FALSE(answer.uninav->vip_status->prev);
    const auto& level = answer.uninav->rewards_level->at(0);
    EXPECT_EQ(level.tokens, 5'000'000'000);
    EXPECT_EQ(level.level_details->hex_color, "#00ff00");
    EXPECT_FALSE(level.rewards_links);
    EXPECT_EQ(answer.balance->tokens_alltime, 40);
    EXPECT_FALSE(answer.uninav->welcome_tokens);

    // The same rule in the writing direction: SUPERSTAR goes out as 4, not as its name.
    Feature::VipStatusData written;
    written.badge = Feature::VipBadgeType::SUPERSTAR;
    EXPECT_NE(engine::json::ToJson(written).find(R"("badge":4)"), std::string::npos);
}

TEST(AuthRecords, TheRewardsLevelListHasOneMemberPerLevelWithTheClientFieldsOffTheWire)
{
    Responses::RewardsLevelsListResponse list;
    ASSERT_TRUE(engine::json::FromJson(
        R"({"bronze":{"name":"Bronze","max_tokens":99},"red_diamond":{"name":"Red Diamond","image192x192":"https://i/r.png"}})",
        list));
    ASSERT_TRUE(list.bronze && list.red_diamond);
    EXPECT_EQ(list.bronze->max_tokens, 99);
    EXPECT_EQ(list.red_diamond->image192x192, "https://i/r.png");
    EXPECT_FALSE(list.silver);
    // The texture belongs to the client: parsing the image address fills image192x192 but loads
    // nothing.
    EXPECT_FALSE(list.red_diamond->rewardIconImageTexture);

    Responses::RewardsLevelDetailsResponse::LevelDetails details;
    details.name = "Gold";
    const std::string json = engine::json::ToJson(details);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(json.rfind(R"({"name":"Gold","min_tokens":0)", 0), 0u);
    EXPECT_EQ(json.find("hexColor"), std::string::npos);
    EXPECT_EQ(json.find("rewardIcon"), std::string::npos);
    EXPECT_NE(json.find(R"("image192x192":"")"), std::string::npos);
    const std::string all = engine::json::ToJson(list);
    // Alphabetical order would put black first, so this shows that the members' own order is kept.
    // It also needs yellow_diamond to be written although the list never filled it: a missing key
    // gives npos, the largest value, and the comparison fails.
    EXPECT_LT(all.find("\"yellow_diamond\""), all.find("\"black_diamond\""));
}

} // namespace
