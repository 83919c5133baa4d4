/*
 * Dresses the gift box in one of four product looks, each a box sprite, a platform sprite and a
 * glow colour. Reskin first picks the three values and then applies them to the images that are
 * set, so a look is applied as a whole or not at all.
 */
#include "framework/dailyprize/GiftBox.h"

#include "framework/core/DeviceChecker.h"
#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <string>

namespace qor
{

// Devices rated obsolete go without the noise glow.
void GiftBox::Start()
{
    if (Utils::DeviceChecker::IsObsolete())
        if (engine::ui::Image* glow = noiseGlowImage.Get())
            glow->GetObject().SetActive(false);
}

void GiftBox::Reskin(AppName appName)
{
    const std::shared_ptr<engine::ui::Sprite>* box = nullptr;
    const std::shared_ptr<engine::ui::Sprite>* platform = nullptr;
    const engine::Color* glow = nullptr;
    switch (appName)
    {
    case AppName::Fenzo:
        box = &fenzoGiftBox, platform = &fenzoPlatform, glow = &fenzoGlowColor;
        break;
    case AppName::Vorbalina:
        box = &vorbalinaGiftBox, platform = &vorbalinaPlatform, glow = &vorbalinaGlowColor;
        break;
    case AppName::Brask:
        box = &braskGiftBox, platform = &braskPlatform, glow = &braskGlowColor;
        break;
    case AppName::Tindelvane:
        box = &tindelvaneGiftBox, platform = &tindelvanePlatform, glow = &tindelvaneGlowColor;
        break;
    }
    // The three pointers are set together, so testing one is enough. A number outside the enum,
    // such as 7, matches no case and returns before an image is touched.
    if (!box)
    {
        Qor::Log("GiftBox.Reskin: no gift box look " + std::to_string(static_cast<int>(appName)),
                 Qor::DebugLevel::Error);
        return;
    }
    if (engine::ui::Image* image = giftBoxImage.Get())
        image->SetSprite(*box);
    if (engine::ui::Image* image = platformImage.Get())
        image->SetSprite(*platform);
    if (engine::ui::Image* image = glowPlatformImage.Get())
        image->SetColor(*glow);
}

} // namespace qor
