#pragma once

#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Toggle;
}

namespace qor::Objects::Controllers::Registration
{

// One e-mail opt-in of a registration form, made from the remote configuration's entry.
class SubscriptionToggle final : public engine::Component
{
public:
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::text::Label> copy;
    std::string code;

    void Init(const Responses::GetAppServicesConfigResponse::SubscriptionData& data);
    bool IsOn() const;
};

// Marks where a form creates its opt-in toggles.
class SubscriptionToggleGroup final : public engine::Component
{
};

} // namespace qor::Objects::Controllers::Registration
