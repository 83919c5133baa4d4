/*
 * Carries the first two colours of a skin gradient over to images and text labels. For images the
 * gradient overload checks the keys and passes the colours on to the colour overload, which looks
 * up the effect and sets it. Labels are set directly, with the keys in the opposite vertical
 * order.
 */
#include "framework/ui/Skinning.h"

#include "framework/core/Qor.h"
#include "framework/ui/Gradient.h"
#include "framework/ui/VerticalGradientEffect.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace qor::Utils
{

namespace
{

bool HasTwoKeys(const Skins::Gradient& gradient, const char* caller)
{
    // Keys past the second are accepted but not used.
    if (gradient.colorKeys.size() >= 2)
        return true;
    Qor::Log(std::string(caller) + ": the gradient needs two colour keys", Qor::DebugLevel::Warning);
    return false;
}

// Target alpha 0.8 with source (1, 0, 0, 0.2) gives (1, 0, 0, 0.8).
engine::Color WithRgbOf(engine::Color target, engine::Color source)
{
    return {source.r, source.g, source.b, target.a};
}

} // namespace

void Skinning::ReskinImageGradient(engine::ui::Image* img, const Skins::Gradient& gradient)
{
    // The keys are checked before the image, so a short gradient is reported even when img is
    // null.
    if (!HasTwoKeys(gradient, "ReskinImageGradient"))
        return;
    ReskinImageGradient(img, gradient.colorKeys[0].color, gradient.colorKeys[1].color);
}

void Skinning::ReskinImageGradient(engine::ui::Image* img, engine::Color topColor, engine::Color bottomColor)
{
    if (!img)
        return;
    auto* effect = img->GetComponent<VerticalGradientEffect>();
    if (!effect)
    {
        Qor::Log("ReskinImageGradient: " + img->GetObject().Name() + " has no gradient effect",
                 Qor::DebugLevel::Warning);
        return;
    }
    engine::Object& object = img->GetObject();
    // Remembered because the object must end in the state it had, not simply switched on.
    const bool wasActive = object.ActiveSelf();
    object.SetActive(false);
    effect->SetColors(WithRgbOf(effect->TopColor(), topColor), WithRgbOf(effect->BottomColor(), bottomColor));
    object.SetActive(wasActive);
}

void Skinning::ReskinTextGradient(engine::text::Label* label, const Skins::Gradient& gradient)
{
    // A null label returns before the key check and logs nothing.
    if (!label || !HasTwoKeys(gradient, "ReskinTextGradient"))
        return;
    const engine::Color bottom = gradient.colorKeys[0].color;
    const engine::Color top = gradient.colorKeys[1].color;
    // The top pair of corners comes first, then the bottom pair; equal colours within a pair keep
    // the gradient purely vertical.
    label->SetColorGradient(engine::text::ColorGradient(top, top, bottom, bottom));
    label->SetEnableVertexGradient(true);
}

} // namespace qor::Utils
