/*
 * Holds the parsed answer as a tree of plain records, from the root down through uninav or balance
 * to single texts and numbers. Each record's Fields hands a visitor the key text and a reference
 * to the member, so one list describes the record for whatever the visitor does. Fields passes a
 * nested record or list as a whole and does not descend into it; that is the visitor's work.
 * Nothing is checked or computed here, so a reader tests each optional on its way, for example
 * uninav, then vip_status, then msg, then detail.
 */
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// Answer of POST "/v2/feature" with "uninav,balance": what the navigation bar shows (balances,
// rewards levels, welcome tokens, VIP status). Nested records and lists the text does not carry
// stay absent.
struct GetFeatureResponse
{
    // Travels as its number; the member names are used as texts ("UVIPLevel").
    enum class VipBadgeType
    {
        // The numbers are written out because they are the wire form: inserting a member in the
        // middle and renumbering would make a received 5 mean something other than VIP.
        None = 0,
        NonPlayer = 1,
        Player = 2,
        STAR = 3,
        SUPERSTAR = 4,
        VIP = 5,
        VIPElite = 6
    };
    // Repeats the members by hand in the order of the enum, so a new member has to be added in
    // both places.
    VOR_ENUM_NAMES_IN_CLASS(VipBadgeType, None, NonPlayer, Player, STAR, SUPERSTAR, VIP, VIPElite)

    struct LevelDetailsData
    {
        std::string name;
        // The bounds are 32-bit while RewardsLevelData::tokens is 64-bit. Comparing the two widens
        // the bound without loss, but copying a total into a bound would not keep values above
        // 2147483647.
        std::int32_t min_tokens = 0;
        std::int32_t max_tokens = 0;
        std::int32_t welcome_player_tokens = 0;
        std::int32_t welcome_vip_tokens = 0;
        std::int32_t welcome_vip_elite_tokens = 0;
        std::int32_t wheel_prize_min_count = 0;
        std::int32_t wheel_prize_max_amt = 0;
        std::int32_t token_leaderboard_prize_amt = 0;
        std::string hex_color;
        std::string light_color;
        std::string dark_color;
        std::string bg_color;
        std::string bg_text_color;
        std::string no_spin_msg_headline;
        std::string no_spin_msg_body;
        std::string with_spin_msg_headline;
        std::string with_spin_msg_body;
        std::string gem_slider_msg;
        std::string image192x192;

        // Not const, because a visitor that reads from a text writes into the members through
        // these references. A const record therefore cannot call it.
        template <class V> void Fields(V& v)
        {
            // The key is spelled beside its member: renaming the member leaves the wire form
            // alone, changing the text does not. A member without a line here is never visited and
            // keeps its initial value.
            v("name", name);
            v("min_tokens", min_tokens);
            v("max_tokens", max_tokens);
            v("welcome_player_tokens", welcome_player_tokens);
            v("welcome_vip_tokens", welcome_vip_tokens);
            v("welcome_vip_elite_tokens", welcome_vip_elite_tokens);
            v("wheel_prize_min_count", wheel_prize_min_count);
            v("wheel_prize_max_amt", wheel_prize_max_amt);
            v("token_leaderboard_prize_amt", token_leaderboard_prize_amt);
            v("hex_color", hex_color);
            v("light_color", light_color);
            v("dark_color", dark_color);
            v("bg_color", bg_color);
            v("bg_text_color", bg_text_color);
            v("no_spin_msg_headline", no_spin_msg_headline);
            v("no_spin_msg_body", no_spin_msg_body);
            v("with_spin_msg_headline", with_spin_msg_headline);
            v("with_spin_msg_body", with_spin_msg_body);
            v("gem_slider_msg", gem_slider_msg);
            v("image192x192", image192x192);
        }
    };

    struct RewardsLinksData
    {
        std::string rewards_url;
        std::string rewards_redeem_url;
        std::string rewards_level_up_url;
        std::string rewards_daily_prize_url;
        std::string rewards_api_url;

        template <class V> void Fields(V& v)
        {
            v("rewards_url", rewards_url);
            v("rewards_redeem_url", rewards_redeem_url);
            v("rewards_level_up_url", rewards_level_up_url);
            v("rewards_daily_prize_url", rewards_daily_prize_url);
            v("rewards_api_url", rewards_api_url);
        }
    };

    struct RewardsLevelData
    {
        std::int64_t tokens = 0;
        std::int64_t tokens_alltime = 0;
        std::int32_t level = 0;
        std::string level_name;
        bool has_rewards_spin = false;
        // std::optional stores the record inside itself, so LevelDetailsData and RewardsLinksData
        // must be fully defined above this struct. An entry can exist without either of them.
        std::optional<LevelDetailsData> level_details;
        std::optional<RewardsLinksData> rewards_links;

        template <class V> void Fields(V& v)
        {
            v("tokens", tokens);
            v("tokens_alltime", tokens_alltime);
            v("level", level);
            v("level_name", level_name);
            v("has_rewards_spin", has_rewards_spin);
            v("level_details", level_details);
            v("rewards_links", rewards_links);
        }
    };

    struct RewardsPrizeData
    {
        std::string title;
        std::string description;
        std::int64_t tokens = 0;
        std::string image;
        std::string rules_id;
        std::int64_t cash_value = 0;
        // The two dates are texts and timestamp is a number; nothing here converts them, so
        // comparing them needs parsing first.
        std::string drawing_date;
        std::string promotion_end;
        std::int64_t timestamp = 0;
        std::string prize_drawing_text;

        template <class V> void Fields(V& v)
        {
            v("title", title);
            v("description", description);
            v("tokens", tokens);
            v("image", image);
            v("rules_id", rules_id);
            v("cash_value", cash_value);
            v("drawing_date", drawing_date);
            v("promotion_end", promotion_end);
            v("timestamp", timestamp);
            v("prize_drawing_text", prize_drawing_text);
        }
    };

    // Its tokens and tokens_alltime are separate copies from those in RewardsLevelData and
    // BalanceData; nothing here keeps the three in step.
    struct WelcomeTokensData
    {
        std::int64_t tokens = 0;
        std::int64_t tokens_alltime = 0;
        std::int64_t tokens_awarded = 0;
        std::string welcome_token_description;

        template <class V> void Fields(V& v)
        {
            v("tokens", tokens);
            v("tokens_alltime", tokens_alltime);
            v("tokens_awarded", tokens_awarded);
            v("welcome_token_description", welcome_token_description);
        }
    };

    struct VipMsgDetail
    {
        // The leading underscore is part of the key. C++ allows it for a class member when a
        // lower-case letter follows.
        std::string _name;
        std::string _source;
        std::string header;
        std::string body;
        std::string type;
        std::string style;

        template <class V> void Fields(V& v)
        {
            v("_name", _name);
            v("_source", _source);
            v("header", header);
            v("body", body);
            v("type", type);
            v("style", style);
        }
    };

    struct VipMsgData
    {
        std::string id;
        // Starts as None, so a badge of None does not tell whether the server sent 0 or the
        // initial value was left.
        VipBadgeType badge = VipBadgeType::None;
        std::int32_t progress = 0;
        std::optional<VipMsgDetail> detail;

        template <class V> void Fields(V& v)
        {
            v("id", id);
            v("badge", badge);
            v("progress", progress);
            v("detail", detail);
        }
    };

    struct VipLinkData
    {
        std::string vip_config_url;

        template <class V> void Fields(V& v) { v("vip_config_url", vip_config_url); }
    };

    struct VipStatusData
    {
        std::int32_t act = 0;
        std::int32_t level = 0;
        VipBadgeType badge = VipBadgeType::None;
        // Has three states to tell apart: no list, a list without entries, and a filled list.
        std::optional<std::vector<std::string>> other;
        std::int32_t alert = 0;
        // msg and prev share one shape but are independent: either can be present alone, and each
        // has its own optional detail.
        std::optional<VipMsgData> msg;
        std::optional<VipMsgData> prev;
        std::optional<VipLinkData> vip_links;

        template <class V> void Fields(V& v)
        {
            v("act", act);
            v("level", level);
            v("badge", badge);
            v("other", other);
            v("alert", alert);
            v("msg", msg);
            v("prev", prev);
            v("vip_links", vip_links);
        }
    };

    struct UninavData
    {
        // Test that the list is present and also that it is not empty before taking its first
        // entry.
        std::optional<std::vector<RewardsLevelData>> rewards_level;
        std::optional<RewardsPrizeData> rewards_prize;
        std::optional<WelcomeTokensData> welcome_tokens;
        std::optional<VipStatusData> vip_status;

        template <class V> void Fields(V& v)
        {
            v("rewards_level", rewards_level);
            v("rewards_prize", rewards_prize);
            v("welcome_tokens", welcome_tokens);
            v("vip_status", vip_status);
        }
    };

    struct BalanceData
    {
        // These totals are 32-bit, unlike the 64-bit members of the same names in RewardsLevelData
        // and WelcomeTokensData; assigning from those can lose the upper half.
        std::int32_t tokens = 0;
        std::int32_t tokens_alltime = 0;

        template <class V> void Fields(V& v)
        {
            v("tokens", tokens);
            v("tokens_alltime", tokens_alltime);
        }
    };

    // The two keys match the two feature names of the request. Each is optional by itself, so
    // finding one says nothing about the other.
    std::optional<UninavData> uninav;
    std::optional<BalanceData> balance;

    template <class V> void Fields(V& v)
    {
        v("uninav", uninav);
        v("balance", balance);
    }
};

} // namespace qor::Responses
