/*
 * Describes one promo award as plain data: its type, its amounts and its texts.
 */
#pragma once

#include "engine/core/Enum.h"

#include <cstdint>
#include <string>

namespace PersistentData
{

// A pending promo award for the promo prompts.
struct PromoTransaction
{
    enum class TransactionType
    {
        Tokens = 0,
        Contest = 1,
        Hints = 2,
        Shuffles = 3
    };
    VOR_ENUM_NAMES_IN_CLASS(TransactionType, Tokens, Contest, Hints, Shuffles)

    TransactionType Type = TransactionType::Tokens;
    // Shares its name with an enumerator, which stays distinct because the enum is scoped:
    // TransactionType::Tokens.
    std::int32_t Tokens = 0;
    std::int32_t Hints = 0;
    std::int32_t HintsAwarded = 0;
    std::int32_t Shuffles = 0;
    std::int32_t ShufflesAwarded = 0;
    std::string HeaderCopy;
    std::string BodyCopy;
    std::string ButtonCopy;
};

} // namespace PersistentData
