/*
 * Turns a palette of colour texts into a shared palette of engine colours. CreateInstance runs the
 * field-list macros that also declare the header's colour members, so a listed field is read by
 * its own name through ParseColor. Both parsers fall back to a default, so one unreadable text
 * leaves the rest of the palette intact.
 */
#include "framework/dailyprize/DailyPrizeColorPalette.h"

namespace qor::Objects
{

engine::Color DailyPrizeColorPalette::ParseColor(std::string_view text)
{
    return engine::Color::FromHtml(text).value_or(engine::Color::Clear());
}

GiftBox::AppName DailyPrizeColorPalette::ParseGiftBoxVariant(std::string_view text)
{
    // A number reads only when it is a member's.
    const auto look = engine::EnumParse<GiftBox::AppName>(text);
    if (!look || !engine::EnumTableOf<GiftBox::AppName>().Name(static_cast<long long>(*look)))
        return GiftBox::AppName::Fenzo;
    return *look;
}

std::shared_ptr<DailyPrizeColorPalette> DailyPrizeColorPalette::CreateInstance(const SerializableColorPalette& colorPalette)
{
    auto palette = std::make_shared<DailyPrizeColorPalette>();
    const MainUIColors& main = colorPalette.mainUiColors;
    const FooterColors& footer = colorPalette.footerColors;
    const FixedRewardColors& fixed = colorPalette.fixedRewardColors;
// The main, footer and fixed lists read from different source groups, so a field must be listed
// with the group that holds its text.
#define VOR_READ_MAIN(name) palette->name = ParseColor(main.name);
#define VOR_READ_FOOTER(name) palette->name = ParseColor(footer.name);
#define VOR_READ_FIXED(name) palette->name = ParseColor(fixed.name);
    VOR_DAILY_PRIZE_MAIN_UI_COLORS(VOR_READ_MAIN)
    VOR_DAILY_PRIZE_FOOTER_COLORS_A(VOR_READ_FOOTER)
    VOR_DAILY_PRIZE_FOOTER_COLORS_B(VOR_READ_FOOTER)
    VOR_DAILY_PRIZE_FIXED_REWARD_COLORS(VOR_READ_FIXED)
#undef VOR_READ_MAIN
#undef VOR_READ_FOOTER
#undef VOR_READ_FIXED
    palette->giftBoxVariant_v2 = ParseGiftBoxVariant(footer.giftBoxVariant_v2);
    return palette;
}

} // namespace qor::Objects
