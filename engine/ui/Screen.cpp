/*
 * Keeps one process-wide record of the screen's size, density and safe area, which the static
 * accessors read and write. A size change also updates the root canvases, after the new values are
 * stored so that they can be read there.
 */
#include "engine/ui/Screen.h"

#include "engine/core/StaticState.h"
#include "engine/ui/UiService.h"

namespace engine::ui
{

namespace
{

struct ScreenState
{
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    bool customSafeArea = false;
    engine::Rect safeArea;
};

ScreenState& State()
{
    static ScreenState state;
    return state;
}

} // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }

void Screen::SetSize(int width, int height)
{
    auto& s = State();
    // At least one pixel each way, so AspectRatio never divides by zero.
    s.width = width < 1 ? 1 : width;
    s.height = height < 1 ? 1 : height;
    UiService::UpdateRootCanvases();
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

engine::Rect Screen::SafeArea()
{
    const auto& s = State();
    if (s.customSafeArea)
        return s.safeArea;
    // Computed on each call, so it follows SetSize until SetSafeArea fixes an area.
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(engine::Rect area)
{
    State().customSafeArea = true;
    State().safeArea = area;
}

float Screen::AspectRatio() { return static_cast<float>(State().width) / static_cast<float>(State().height); }

// Assigning a fresh state also drops the custom safe area.
void Screen::RestoreDefaults() { State() = ScreenState{}; }
VOR_REGISTER_STATICS("engine::ui::Screen", StaticState::Layer::Engine, &Screen::RestoreDefaults)

} // namespace engine::ui
