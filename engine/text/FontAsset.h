#pragma once

#include "engine/text/IFontMetrics.h"
#include "engine/ui/Material.h"

#include <memory>
#include <string>

namespace engine::text
{

// A font as the game refers to it: a name, the metrics layout measures with, and the material its
// glyphs are drawn with. Shared between labels (hold it by shared_ptr); comparing pointers tells
// whether two labels use the same font.
//
// The material is shared too: an outline, face dilation or glow set on it shows on every label that
// uses the font and has no material instance of its own (Label::FontMaterial makes one).
class FontAsset
{
public:
    // The material values of a font face, by name, as its shader reads them.
    static constexpr const char* kOutlineColor = "_OutlineColor";
    static constexpr const char* kOutlineWidth = "_OutlineWidth";
    static constexpr const char* kFaceDilate = "_FaceDilate";
    static constexpr const char* kGlowColor = "_GlowColor";
    static constexpr const char* kGlowPower = "_GlowPower";

    FontAsset(std::string name, std::shared_ptr<const IFontMetrics> metrics);

    const std::string& Name() const { return _name; }
    const IFontMetrics& Metrics() const { return *_metrics; }
    // Never null: "<name> Material" with no outline, no dilation and no glow until set.
    const std::shared_ptr<ui::Material>& SharedMaterial() const { return _material; }

    // Process-wide font with DefaultFontMetrics, used by labels that have no font of their own.
    static const std::shared_ptr<const FontAsset>& Default();
    // A new font asset of the given name with the default metrics.
    static std::shared_ptr<const FontAsset> CreateDefault(std::string name);

    // Puts the plain face's values (no outline, dilation or glow) on a material.
    static void SetPlainFace(ui::Material& material);

private:
    std::string _name;
    std::shared_ptr<const IFontMetrics> _metrics;
    std::shared_ptr<ui::Material> _material;
};

} // namespace engine::text
