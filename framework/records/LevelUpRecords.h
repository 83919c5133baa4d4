#pragma once

// Start and end of a level-up wheel spin.

#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Payloads
{

// Body of POST "/v1/rewards/levelup/start" and of POST "/v1/rewards/levelup/end".
struct LevelUpPayload
{
    std::string item_id;
    std::string security_token;

    template <class V> void Fields(V& v)
    {
        v("item_id", item_id);
        v("security_token", security_token);
    }
};

} // namespace qor::Payloads

namespace qor::Responses
{

struct LevelUpWinData
{
    std::string type;
    std::string description;
    std::int32_t value = 0;
    std::string desktop_image_url;
    std::string mobile_image_url;
    std::string tablet_image_url;
    std::string app_image_url;

    template <class V> void Fields(V& v)
    {
        v("type", type);
        v("description", description);
        v("value", value);
        v("desktop_image_url", desktop_image_url);
        v("mobile_image_url", mobile_image_url);
        v("tablet_image_url", tablet_image_url);
        v("app_image_url", app_image_url);
    }
};

// Answer of the start call.
struct LevelUpWinnerResponse
{
    bool is_winner = false;
    // Not part of the wire form: never filled from the text and not read.
    engine::DateTime win_date;
    std::optional<std::vector<LevelUpWinData>> wins;
    std::string message;
    std::string security_token;

    template <class V> void Fields(V& v)
    {
        v("is_winner", is_winner);
        v("wins", wins);
        v("message", message);
        v("security_token", security_token);
    }
};

// Answer of the end call.
struct LevelUpGameEndResponse
{
    std::int32_t tokens = 0;
    std::int32_t tokens_alltime = 0;
    std::int32_t tokens_awarded = 0;
    std::string message;

    template <class V> void Fields(V& v)
    {
        v("tokens", tokens);
        v("tokens_alltime", tokens_alltime);
        v("tokens_awarded", tokens_awarded);
        v("message", message);
    }
};

} // namespace qor::Responses
