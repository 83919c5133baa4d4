#pragma once

#include "framework/records/Promo.h"

#include "engine/core/Enum.h"

#include <cstdint>
#include <string>

namespace qor::Objects
{

// A reward of a promo: tokens, a contest entry, hints, shuffles or an item of the sibling game.
struct Transaction : Promo
{
    // The numbers are stored and compared as they are: never renumber.
    enum class TransactionType
    {
        Tokens = 0,
        Contest = 1,
        Hints = 2,
        Shuffles = 3,
        Dynamite = 4,
        Pickaxe = 5,
        MysteryCrate = 6,
        GrapplingHook = 7,
        RainbowPotion = 8
    };
    VOR_ENUM_NAMES_IN_CLASS(TransactionType, Tokens, Contest, Hints, Shuffles, Dynamite, Pickaxe,
                            MysteryCrate, GrapplingHook, RainbowPotion)

    TransactionType Type = TransactionType::Tokens;
    std::int32_t Amount = 0;
    std::string HeaderCopy;
    std::string BodyCopy;
    std::string ButtonCopy;
};

} // namespace qor::Objects
