#pragma once

#include "engine/text/IFontMetrics.h"

#include <memory>
#include <string>

namespace engine::text
{

// A font as the game refers to it: a name and the metrics layout measures with. Shared between
// labels (hold it by shared_ptr); comparing pointers tells whether two labels use the same font.
class FontAsset
{
public:
    FontAsset(std::string name, std::shared_ptr<const IFontMetrics> metrics);

    const std::string& Name() const { return _name; }
    const IFontMetrics& Metrics() const { return *_metrics; }

    // Process-wide font with DefaultFontMetrics, used by labels that have no font of their own.
    static const std::shared_ptr<const FontAsset>& Default();
    // A new font asset of the given name with the default metrics.
    static std::shared_ptr<const FontAsset> CreateDefault(std::string name);

private:
    std::string _name;
    std::shared_ptr<const IFontMetrics> _metrics;
};

} // namespace engine::text
