/*
 * Defines the daily prize's palette as texts, in three groups held by one record. Each group's
 * names stand once in a list macro that takes another macro X and applies it to every name. The
 * structs expand a list twice, first into string members and then into the visitor calls of
 * Fields, so the members and their keys can't drift apart. A visitor passed to the outer Fields
 * receives the three groups as whole records, and has to call Fields on a group to reach its
 * texts.
 */
#pragma once

#include <string>

// The colour names of the daily prize's palette, by group. Both the serialisable palette (colour
// texts) and the runtime palette (colours) declare one field per name.
#define VOR_DAILY_PRIZE_MAIN_UI_COLORS(X)                                                                  \
    X(mainUICopyTopGradient_v2)                                                                            \
    X(mainUICopyBottomGradient_v2)                                                                         \
    X(panelInnerBorder_v2)                                                                                 \
    X(panelOuterBorder_v2)                                                                                 \
    X(panelDivider_v2)                                                                                     \
    X(containerDate_v2)                                                                                    \
    X(containerPrize_v2)                                                                                   \
    X(containerWinner_v2)                                                                                  \
    X(containerEntries_v2)                                                                                 \
    X(productTitle_v2)                                                                                     \
    X(entriesDisclaimer_v2)                                                                                \
    X(headerBackground_v2)                                                                                 \
    X(backgroundGradientTop_v2)                                                                            \
    X(backgroundGradientBottom_v2)                                                                         \
    X(midPanelGradientTop_v2)                                                                              \
    X(midPanelGradientBottom_v2)                                                                           \
    X(howItWorksCopy_v2)                                                                                   \
    X(productValueBg_v2)                                                                                   \
    X(productValueOutline_v2)                                                                              \
    X(productValueUnderlay_v2)                                                                             \
    X(productValueTop_v2)                                                                                  \
    X(productValueBottom_v2)                                                                               \
    X(moreWinnersBgGradientTop_v2)                                                                         \
    X(moreWinnersBgGradientBottom_v2)                                                                      \
    X(howItWorksBgGradientTop_v2)                                                                          \
    X(howItWorksBgGradientBottom_v2)

// The footer's colours; `giftBoxVariant_v2` sits between particleSystem_v2 and glowRing1Color_v2 in
// the record but is a look name, not a colour, so it is listed on its own.
#define VOR_DAILY_PRIZE_FOOTER_COLORS_A(X)                                                                 \
    X(footerBgGradientLeft_v2)                                                                             \
    X(footerBgGradientRight_v2)                                                                            \
    X(footerCenterShadow_v2)                                                                               \
    X(footerCopy_v2)                                                                                       \
    X(footerTimerTopColor_v2)                                                                              \
    X(footerTimerBottomColor_v2)                                                                           \
    X(ticketTotalTopColor_v2)                                                                              \
    X(ticketTotalBottomColor_v2)                                                                           \
    X(lockIcon_v2)                                                                                         \
    X(giftBoxShadow_v2)                                                                                    \
    X(giftBoxGlow_v2)                                                                                      \
    X(particleSystem_v2)
// The second part of the footer's names. The list is cut in two so that a struct can place
// giftBoxVariant_v2 between the parts; a user of the footer's colours has to expand both, or it
// loses the four glow rings.
#define VOR_DAILY_PRIZE_FOOTER_COLORS_B(X)                                                                 \
    X(glowRing1Color_v2)                                                                                   \
    X(glowRing2Color_v2)                                                                                   \
    X(glowRing3Color_v2)                                                                                   \
    X(glowRing4Color_v2)

// A name added here becomes a member and a visited key at once. It also reaches any other place
// that expands this list, so such a change is wider than this record.
#define VOR_DAILY_PRIZE_FIXED_REWARD_COLORS(X)                                                             \
    X(mainPanelCopy_v2)                                                                                    \
    X(closeBtnTopGradient_v2)                                                                              \
    X(closeBtnBottomGradient_v2)                                                                           \
    X(fixedRewardTopGradient_v2)                                                                           \
    X(fixedRewardBottomGradient_v2)

namespace qor::Objects
{

// Turns one name into a member: lockIcon_v2 becomes "std::string lockIcon_v2;". A text that is
// never filled stays empty, and nothing here checks that a text is a valid colour.
#define VOR_PALETTE_TEXT_FIELD(name) std::string name;
// Turns one name into a visitor call: lockIcon_v2 becomes v("lockIcon_v2", lockIcon_v2);. The #
// operator makes the key from the member's own name, so renaming an entry in a list also renames
// its key for every visitor. Expects a visitor called v in scope, as the Fields methods below
// have. Both helper macros are undefined after the last group, while the list macros stay for
// other users.
#define VOR_PALETTE_TEXT_VISIT(name) v(#name, name);

// The main panel's colours as HTML colour texts.
struct MainUIColors
{
    // Expands to 26 strings, declared in list order, which is also the order in which Fields
    // visits them.
    VOR_DAILY_PRIZE_MAIN_UI_COLORS(VOR_PALETTE_TEXT_FIELD)

    template <class V> void Fields(V& v) { VOR_DAILY_PRIZE_MAIN_UI_COLORS(VOR_PALETTE_TEXT_VISIT) }
};

// The footer's colours as HTML colour texts, and the gift-box look by name.
struct FooterColors
{
    // Declares the first twelve texts; the gift-box look follows as the thirteenth of the footer's
    // 17 members.
    VOR_DAILY_PRIZE_FOOTER_COLORS_A(VOR_PALETTE_TEXT_FIELD)
    std::string giftBoxVariant_v2;
    // The last four members, the glow rings.
    VOR_DAILY_PRIZE_FOOTER_COLORS_B(VOR_PALETTE_TEXT_FIELD)

    template <class V> void Fields(V& v)
    {
        // Repeats the order of the declarations: part A, the look, part B. The look is written out
        // by hand here and above, so a change to its name or place has to be made in both spots.
        VOR_DAILY_PRIZE_FOOTER_COLORS_A(VOR_PALETTE_TEXT_VISIT)
        v("giftBoxVariant_v2", giftBoxVariant_v2);
        // Without this second expansion the glow rings would still exist as members, but no
        // visitor would see them.
        VOR_DAILY_PRIZE_FOOTER_COLORS_B(VOR_PALETTE_TEXT_VISIT)
    }
};

// The fixed-reward offer's colours as HTML colour texts.
struct FixedRewardColors
{
    // Five strings, with no extra member between them, so one list is enough.
    VOR_DAILY_PRIZE_FIXED_REWARD_COLORS(VOR_PALETTE_TEXT_FIELD)

    template <class V> void Fields(V& v) { VOR_DAILY_PRIZE_FIXED_REWARD_COLORS(VOR_PALETTE_TEXT_VISIT) }
};

#undef VOR_PALETTE_TEXT_FIELD
#undef VOR_PALETTE_TEXT_VISIT

// The daily prize's colours as a plain record of texts (what a palette file holds).
struct SerializableColorPalette
{
    // The groups are held by value, so a default-constructed palette is complete, with every text
    // empty, and copying it copies all the texts.
    MainUIColors mainUiColors;
    FooterColors footerColors;
    FixedRewardColors fixedRewardColors;

    // Hands over each group under its key. The visitor gets a modifiable reference, so the same
    // method serves one that fills the record and one that only reads it. It must accept the group
    // types here as well as the strings inside them.
    template <class V> void Fields(V& v)
    {
        // These keys are written by hand, unlike those within the groups, so renaming a member
        // doesn't change its key.
        v("mainUiColors", mainUiColors);
        v("footerColors", footerColors);
        v("fixedRewardColors", fixedRewardColors);
    }
};

} // namespace qor::Objects
