#pragma once

#include "engine/text/CurvedText.h"

namespace Utils
{

// The engine's base of text bent along a shape, under the game's name.
using engine::text::CurvedText;

} // namespace Utils
