#pragma once

#include "engine/core/Math.h"

namespace engine::ui
{

// The device screen in pixels. Headless: the app or a test sets the size; Runtime::Reset restores
// the default portrait 1080 x 1920 at 420 dpi. Changing the size re-lays every root canvas.
struct Screen
{
    static int Width();
    static int Height();
    static float Dpi();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // The part of the screen not covered by notches and bars (defaults to the whole screen).
    static engine::Rect SafeArea();
    static void SetSafeArea(engine::Rect area);
    // Width divided by height, in single precision.
    static float AspectRatio();
    static void RestoreDefaults();
};

} // namespace engine::ui
