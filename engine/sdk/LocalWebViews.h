#pragma once

#include "engine/sdk/IWebView.h"
#include "engine/sdk/LocalWebView.h"
#include "engine/sdk/StandIn.h"

#include <memory>
#include <vector>

namespace engine::sdk
{

// Local stand-in of the web-view factory. It records each Create; each view keeps its own call log.
// New views inherit the factory's auto-completion switch (page loaded on the frame after Open).
class LocalWebViews final : public IWebViews, public StandIn
{
public:
    static LocalWebViews& Instance();

    LocalWebViews();

    std::shared_ptr<IWebView> Create() override;

    // The latest view that is still alive, or null.
    std::shared_ptr<LocalWebView> Last() const;
    // Every view created since the last restore that is still alive, oldest first.
    std::vector<std::shared_ptr<LocalWebView>> Alive() const;
    int CreatedCount() const { return _created; }

    void RestoreDefaults();

private:
    std::vector<std::weak_ptr<LocalWebView>> _views;
    int _created = 0;
};

} // namespace engine::sdk
