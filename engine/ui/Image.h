#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine::ui
{

// A graphic that draws a sprite (or a plain tinted rectangle without one), whole, nine-sliced,
// tiled or partly filled.
class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };
    // Fill origins: for Horizontal 0 = left, 1 = right; for Vertical 0 = bottom, 1 = top; radial
    // fills start at 0 = bottom, 1 = right, 2 = top, 3 = left (Radial90: the corners).
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // Shown instead of the sprite while set (a pressed or highlighted look).
    const std::shared_ptr<Sprite>& OverrideSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);

    Type GetType() const { return _type; }
    void SetType(Type type);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    // Pointer hits on parts whose alpha is below this are ignored (0: the whole rectangle hits).
    float AlphaHitTestMinimumThreshold() const { return _alphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float value) { _alphaHitThreshold = value; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    // Layout: an image prefers its sprite's size (Simple and Filled) and has no opinion otherwise.
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

    bool Raycast(Vector2 screenPoint) const override;

private:
    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    FillOrigin _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    float _alphaHitThreshold = 0.0f;
};

} // namespace engine::ui
