/*
 * Hands out numbered local web views but keeps only weak references to them, so a view lives just
 * as long as a caller holds it and the lookups skip the released ones.
 */
#include "engine/sdk/LocalWebViews.h"

namespace engine::sdk
{

LocalWebViews& LocalWebViews::Instance()
{
    static LocalWebViews instance;
    return instance;
}

LocalWebViews::LocalWebViews() : StandIn("WebViews") {}

void LocalWebViews::RestoreDefaults()
{
    RestoreStandIn();
    _views.clear();
    _created = 0;
}

std::shared_ptr<IWebView> LocalWebViews::Create()
{
    ++_created;
    Record("Create", {"WebView#" + std::to_string(_created)});
    auto view = std::make_shared<LocalWebView>(_created);
    // The switch is copied once, at creation: changing it on the factory later leaves views
    // already handed out as they are.
    view->SetAutoComplete(AutoComplete());
    _views.push_back(view);
    return view;
}

std::shared_ptr<LocalWebView> LocalWebViews::Last() const
{
    for (auto it = _views.rbegin(); it != _views.rend(); ++it)
    {
        if (auto view = it->lock())
            return view;
    }
    return nullptr;
}

std::vector<std::shared_ptr<LocalWebView>> LocalWebViews::Alive() const
{
    std::vector<std::shared_ptr<LocalWebView>> alive;
    for (const auto& weak : _views)
    {
        if (auto view = weak.lock())
            alive.push_back(std::move(view));
    }
    return alive;
}

} // namespace engine::sdk
