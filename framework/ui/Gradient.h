#pragma once

#include "framework/ui/SkinColor.h"

#include <vector>

namespace qor::Skins
{

// A colour gradient of a skin: colour keys at times 0..1, in the order the asset lists them. The
// reskinning helpers read the first two keys.
struct Gradient
{
    struct ColorKey
    {
        SkinColor color;
        float time = 0.0f;

        template <class V>
        void Fields(V& v)
        {
            v("color", color);
            v("time", time);
        }
    };

    std::vector<ColorKey> colorKeys;

    template <class V>
    void Fields(V& v)
    {
        v("colorKeys", colorKeys);
    }
};

} // namespace qor::Skins
