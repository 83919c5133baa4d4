/*
 * Carries the server's mystery gift status as plain data. The Fields templates hand each member,
 * paired with its wire name, to a visitor, and nested blocks are walked through their own Fields.
 * The module and the light box keep separate lock flags and may each bring their own message
 * texts.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qor::Responses
{

// Answer of GET "/v1/rewards/status". The module and the light box always exist and start locked,
// so an answer that leaves either out keeps the gift locked.
struct MysteryGiftResponse
{
    struct Messages
    {
        std::string message1;
        std::string message2;
        std::string message3;

        template <class V> void Fields(V& v)
        {
            v("message1", message1);
            v("message2", message2);
            v("message3", message3);
        }
    };

    struct Policies
    {
        std::string rules;
        std::string facts;

        template <class V> void Fields(V& v)
        {
            v("rules", rules);
            v("facts", facts);
        }
    };

    struct Module
    {
        // Starts true because the lock must be lifted by an explicit value in the answer.
        bool isLocked = true;
        // Optional, so that a block left out can be told from one that arrived with empty texts.
        std::optional<Messages> messages;

        template <class V> void Fields(V& v)
        {
            v("isLocked", isLocked);
            v("messages", messages);
        }
    };

    struct LightBox
    {
        bool isLocked = true;
        std::string unis_message;
        std::int64_t token_balance = 0;
        std::optional<Messages> messages;
        std::optional<Policies> policies;

        template <class V> void Fields(V& v)
        {
            v("isLocked", isLocked);
            v("unis_message", unis_message);
            // Held in 64 bits, like QorUser::TokenBalance, so a balance moves between them without
            // narrowing.
            v("token_balance", token_balance);
            v("messages", messages);
            v("policies", policies);
        }
    };

    std::int32_t code = 0;
    std::string title;
    std::string detail;
    Module module;
    LightBox lightbox;

    template <class V> void Fields(V& v)
    {
        v("code", code);
        v("title", title);
        v("detail", detail);
        v("module", module);
        v("lightbox", lightbox);
    }
};

} // namespace qor::Responses
