#pragma once

// The least form of the exchange's prize detail view: the events and references the exchange wires
// when it opens a giveaway, and an Init that only keeps the prize and reports itself loaded.

#include "framework/records/GetPrizesResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::access
{
class AccessibleElement;
}
namespace engine::ui
{
class Button;
}

namespace qor::Objects
{

class PrizeDetail final : public engine::Component
{
public:
    // The purchase: giveaway number, entry count, rules id.
    std::function<void(std::int64_t, std::int32_t, const std::string&)> PostEntry;
    // Raised once the view is filled.
    std::function<void()> ONLoadEvent;
    engine::Handle<engine::ui::Button> backBtn;
    engine::Handle<engine::access::AccessibleElement> startElement;

    engine::Task<void> Init(Responses::PrizeData prizeData);

    // The giveaway number of the prize shown.
    std::optional<std::int64_t> Shown() const { return _shown; }

private:
    std::optional<std::int64_t> _shown;
};

} // namespace qor::Objects
