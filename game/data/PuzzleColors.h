#pragma once

#include <string>

namespace Objects
{

// Splash gradient of a level or a speed round, as HTML colour strings.
struct PuzzleColors
{
    std::string splash_gradient_top;
    std::string splash_gradient_bottom;

    template <class V> void Fields(V& v)
    {
        v("splash_gradient_top", splash_gradient_top);
        v("splash_gradient_bottom", splash_gradient_bottom);
    }
};

} // namespace Objects
