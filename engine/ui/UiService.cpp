#include "engine/ui/UiService.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <vector>

namespace engine::ui
{

namespace
{
// The active root canvases in registry order. Which canvases are active, enabled and roots can only
// change with the object tree's structure (activation, parents, components added, removed or
// switched), so the list is found again only when Object::StructureVersion moved on.
struct RootCanvases
{
    std::vector<Handle<Canvas>> list;
    unsigned long long version = 0;
    bool valid = false;
};

RootCanvases& Roots()
{
    static RootCanvases roots;
    return roots;
}
} // namespace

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
        Roots() = {};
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
    auto& roots = Roots();
    if (!roots.valid || roots.version != engine::Object::StructureVersion())
    {
        roots.list.clear();
        Runtime::Current().ForEachObjectOfType<Canvas>([&](Canvas* canvas) {
            if (canvas->IsRootCanvas())
                roots.list.emplace_back(canvas);
        });
        roots.version = engine::Object::StructureVersion();
        roots.valid = true;
    }
    for (const auto& handle : roots.list)
        if (Canvas* canvas = handle.Get())
            canvas->UpdateRootRect();
}

} // namespace engine::ui
