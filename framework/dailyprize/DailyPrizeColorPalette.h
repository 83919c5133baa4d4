#pragma once

#include "framework/dailyprize/GiftBox.h"
#include "framework/dailyprize/SerializableColorPalette.h"

#include "engine/core/Math.h"

#include <memory>
#include <string_view>

namespace qor::Objects
{

// The daily prize screens' colours (main panel, footer, fixed-reward offer), made at run time from a
// serialisable palette.
class DailyPrizeColorPalette
{
public:
#define VOR_PALETTE_COLOR_FIELD(name) engine::Color name = engine::Color::Clear();
    VOR_DAILY_PRIZE_MAIN_UI_COLORS(VOR_PALETTE_COLOR_FIELD)
    VOR_DAILY_PRIZE_FOOTER_COLORS_A(VOR_PALETTE_COLOR_FIELD)
    VOR_DAILY_PRIZE_FOOTER_COLORS_B(VOR_PALETTE_COLOR_FIELD)
    VOR_DAILY_PRIZE_FIXED_REWARD_COLORS(VOR_PALETTE_COLOR_FIELD)
#undef VOR_PALETTE_COLOR_FIELD
    GiftBox::AppName giftBoxVariant_v2 = GiftBox::AppName::Fenzo;

    // A new palette from the texts: every colour text read as an HTML colour ("#rgb", "#rgba",
    // "#rrggbb", "#rrggbbaa" or a colour name), transparent black when it does not read; the gift-box
    // look by member name (case-sensitive) or number, Fenzo when it does not read.
    static std::shared_ptr<DailyPrizeColorPalette> CreateInstance(const SerializableColorPalette& colorPalette);

    // One colour text as the palette reads it.
    static engine::Color ParseColor(std::string_view text);
    static GiftBox::AppName ParseGiftBoxVariant(std::string_view text);
};

} // namespace qor::Objects
