#pragma once

#include "game/data/PuzzleColors.h"
#include "game/data/PuzzleData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Objects
{

// Level art, as image URLs.
struct PuzzleAssets
{
    std::string background;
    std::string splash;
    std::string lobbytile;

    template <class V> void Fields(V& v)
    {
        v("background", background);
        v("splash", splash);
        v("lobbytile", lobbytile);
    }
};

struct PuzzleMusic
{
    // URL of an MPEG clip.
    std::string background;

    template <class V> void Fields(V& v) { v("background", background); }
};

} // namespace Objects

namespace Responses
{

// The data of one level, fetched from the `level_url` of the user status.
struct LevelDataResponse
{
    std::int32_t level = 0;
    std::vector<Objects::PuzzleData> content;
    Objects::PuzzleAssets assets;
    Objects::PuzzleColors colors;
    Objects::PuzzleMusic music_assets;

    template <class V> void Fields(V& v)
    {
        v("level", level);
        v("content", content);
        v("assets", assets);
        v("colors", colors);
        v("music_assets", music_assets);
    }
};

} // namespace Responses
