#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui
{
class CanvasGroup;
class HorizontalLayoutGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// An endless strip of two star rows scrolling to the left: each step moves both rows starMove to
// the left over starSpeed seconds, and a row that has left the view on the left first goes back
// to the right of the view. Once started it never stops by itself.
class StarBanner final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> starContainer1;
    engine::Handle<engine::ui::RectTransform> starContainer2;
    float starMove = 0.0f;
    float starSpeed = 0.0f;

    // Starts the loop unless it already runs.
    void StartBannerScroll();
    // One step; the next one follows when it completes.
    void RunTheBanner();
    bool IsRunning() const { return _running; }

protected:
    void Start() override;

private:
    void Wrap(engine::ui::RectTransform& container, engine::ui::HorizontalLayoutGroup* group);

    engine::Handle<engine::ui::HorizontalLayoutGroup> _container1Group;
    engine::Handle<engine::ui::HorizontalLayoutGroup> _container2Group;
    // Looked up for the layouts; nothing reads it.
    engine::Handle<engine::ui::CanvasGroup> _parentCanvasGroup;
    bool _running = false;
};

} // namespace GameObjects
