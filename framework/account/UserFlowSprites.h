#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui
{
class Image;
struct Sprite;
} // namespace engine::ui

namespace qor::Objects::Controllers::Registration
{

// The sprites the account flow's screens may take by the names in the framework settings
// (`userFlowBackground`, `userFlowCorners`, `userFlowLogo`). The app registers the sprites it ships;
// a name that is empty or not registered leaves an image as its template made it.
class UserFlowSprites final
{
public:
    UserFlowSprites() = delete;

    // A later sprite of the same name replaces the earlier one.
    static void Register(std::shared_ptr<engine::ui::Sprite> sprite);
    static std::shared_ptr<engine::ui::Sprite> Find(std::string_view name);
    // Puts the named sprite into the image; false (image unchanged) when there is none.
    static bool Apply(engine::ui::Image& image, std::string_view name);

    static void ResetStatics();

private:
    static inline std::vector<std::shared_ptr<engine::ui::Sprite>> _sprites;
};

} // namespace qor::Objects::Controllers::Registration
