#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine::ui
{
class Image;
struct Sprite;
} // namespace engine::ui

namespace qor
{

// The daily prize footer's gift box: the box, its platform and the platform's glow, in one of four
// product looks. The looks' sprites and glow colours come with the footer's template.
class GiftBox final : public engine::Component
{
public:
    // Which product look the gift box shows (written as its number in skin assets).
    enum class AppName
    {
        Fenzo = 0,
        Vorbalina = 1,
        Brask = 2,
        Tindelvane = 3
    };
    VOR_ENUM_NAMES_IN_CLASS(AppName, Fenzo, Vorbalina, Brask, Tindelvane)

    engine::Handle<engine::ui::Image> noiseGlowImage;
    engine::Handle<engine::ui::Image> giftBoxImage;
    engine::Handle<engine::ui::Image> platformImage;
    engine::Handle<engine::ui::Image> glowPlatformImage;

    std::shared_ptr<engine::ui::Sprite> fenzoGiftBox;
    std::shared_ptr<engine::ui::Sprite> fenzoPlatform;
    engine::Color fenzoGlowColor = engine::Color::White();
    std::shared_ptr<engine::ui::Sprite> vorbalinaGiftBox;
    std::shared_ptr<engine::ui::Sprite> vorbalinaPlatform;
    engine::Color vorbalinaGlowColor = engine::Color::White();
    std::shared_ptr<engine::ui::Sprite> braskGiftBox;
    std::shared_ptr<engine::ui::Sprite> braskPlatform;
    engine::Color braskGlowColor = engine::Color::White();
    std::shared_ptr<engine::ui::Sprite> tindelvaneGiftBox;
    std::shared_ptr<engine::ui::Sprite> tindelvanePlatform;
    engine::Color tindelvaneGlowColor = engine::Color::White();

    // Shows the look of that member. A value that names no look is logged as an error and the box
    // keeps its previous look.
    void Reskin(AppName appName);

protected:
    void Start() override;
};

} // namespace qor
