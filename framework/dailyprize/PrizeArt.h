#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::text
{
class FontAsset;
class Label;
} // namespace engine::text

namespace engine::ui
{
class Image;
struct Sprite;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

// The sprites and fonts the daily prize's skins name. The app registers the art it ships; a name
// that is empty or not registered leaves a graphic as its template made it.
class PrizeArt final
{
public:
    PrizeArt() = delete;

    // A later sprite or font of the same name replaces the earlier one.
    static void RegisterSprite(std::shared_ptr<engine::ui::Sprite> sprite);
    static void RegisterFont(std::shared_ptr<const engine::text::FontAsset> font);
    static std::shared_ptr<engine::ui::Sprite> FindSprite(std::string_view name);
    static std::shared_ptr<const engine::text::FontAsset> FindFont(std::string_view name);

    // Put the named art into the graphic; false (graphic unchanged) when there is none or the graphic
    // is null.
    static bool ApplySprite(engine::ui::Image* image, std::string_view name);
    static bool ApplyFont(engine::text::Label* label, std::string_view name);

    static void ResetStatics();

private:
    static inline std::map<std::string, std::shared_ptr<engine::ui::Sprite>, std::less<>> _sprites;
    static inline std::map<std::string, std::shared_ptr<const engine::text::FontAsset>, std::less<>> _fonts;
};

} // namespace qor::Objects::Controllers::DailyPrize
