/*
 * Gives the framework, the records and the game one shared vocabulary of states and levels. Each
 * enumeration is followed by a macro line that repeats its members, which is what lets
 * engine::EnumName and similar helpers turn a value into its text. The declaration order gives the
 * numeric values, and for some of these types the order itself carries meaning.
 */
#pragma once

#include "engine/core/Enum.h"

namespace qor
{

// The enumerations the framework shares with the records and the game. The hub derives from this, so
// they are also spelled Qor::UserRegLevels and so on. Their member names are used as texts: keep them
// exactly.
struct QorEnums
{
    enum class Environment
    {
        Dev,
        Qa,
        Stg,
        Prod
    };
    // The macro takes its names from this hand-written list, so a member that is added, removed or
    // renamed has to change in both places.
    VOR_ENUM_NAMES_IN_CLASS(Environment, Dev, Qa, Stg, Prod)

    enum class DebugLevel
    {
        None,
        Debug,
        Warning,
        Error
    };
    VOR_ENUM_NAMES_IN_CLASS(DebugLevel, None, Debug, Warning, Error)

    enum class SupportedTrackers
    {
        AppsFlyer,
        MixPanel,
        MoEngage,
        Firebase
    };
    VOR_ENUM_NAMES_IN_CLASS(SupportedTrackers, AppsFlyer, MixPanel, MoEngage, Firebase)

    enum class UserRegLevels
    {
        // The order is compared, not just the names: the level-up wheel refuses a user whose level
        // is below MINI_REG, which shuts out Guest (0) and FULL_REG_SILVER (1) and admits values 2
        // to 4.
        Guest,
        FULL_REG_SILVER,
        MINI_REG,
        MINI_REG_PLUS,
        FULL_REG_GOLD
    };
    VOR_ENUM_NAMES_IN_CLASS(UserRegLevels, Guest, FULL_REG_SILVER, MINI_REG, MINI_REG_PLUS, FULL_REG_GOLD)

    enum class UserRewardsLevels
    {
        // Lowest level first; RewardsLevelsListResponse declares its members in this same order.
        bronze,
        silver,
        gold,
        platinum,
        emerald,
        amethyst,
        sapphire,
        ruby,
        diamond,
        yellow_diamond,
        black_diamond,
        red_diamond
    };
    VOR_ENUM_NAMES_IN_CLASS(UserRewardsLevels, bronze, silver, gold, platinum, emerald, amethyst, sapphire,
                            ruby, diamond, yellow_diamond, black_diamond, red_diamond)

    enum class UserVipLevels
    {
        none,
        star,
        superStar,
        vip,
        elite
    };
    VOR_ENUM_NAMES_IN_CLASS(UserVipLevels, none, star, superStar, vip, elite)

    enum class DailyPrizeFooterState
    {
        Full,
        Partial,
        Transition,
        None
    };
    VOR_ENUM_NAMES_IN_CLASS(DailyPrizeFooterState, Full, Partial, Transition, None)

    enum class PrizeType
    {
        Daily,
        Weekly,
        Monthly
    };
    VOR_ENUM_NAMES_IN_CLASS(PrizeType, Daily, Weekly, Monthly)

    enum class AudioChannels
    {
        Music,
        SoundFx
    };
    VOR_ENUM_NAMES_IN_CLASS(AudioChannels, Music, SoundFx)

    enum class HamburgerMenuItemUserState
    {
        All,
        LoggedInOnly,
        LoggedOutOnly,
        TestUserOnly
    };
    VOR_ENUM_NAMES_IN_CLASS(HamburgerMenuItemUserState, All, LoggedInOnly, LoggedOutOnly, TestUserOnly)
};

} // namespace qor
