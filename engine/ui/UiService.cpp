#include "engine/ui/UiService.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine::ui
{

void UiService::EnsureInstalled()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime::AddServiceHook(Runtime::Phase::BeforeUpdate, [](float, float) {
        Prepare();
        Input::DeliverQueued();
    });
    Runtime::AddServiceHook(Runtime::Phase::Animation, [](float, float) { Prepare(); });
    Runtime::AddResetHook([] {
        Input::Reset();
        EventSystem::Current().Reset();
        LayoutRebuilder::Clear();
        Screen::RestoreDefaults();
    });
}

void UiService::Prepare()
{
    RectTransform::SyncCreated();
    UpdateRootCanvases();
    LayoutRebuilder::RebuildDirty();
}

void UiService::MarkLayoutDirty(RectTransform* rect)
{
    if (rect && !LayoutRebuilder::Rebuilding())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void UiService::UpdateRootCanvases()
{
    // UpdateRootRect leaves nested canvases alone.
    Runtime::Current().ForEachObjectOfType<Canvas>([](Canvas* canvas) { canvas->UpdateRootRect(); });
}

} // namespace engine::ui
