#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"

namespace engine::text
{
class Label;
}

namespace qor::Objects::Controllers::Registration
{

// The sent screens of the reset and set-password mails: the address the mail went to; continue
// closes the flow.
class ResetSentController final : public FormController
{
public:
    engine::Handle<engine::text::Label> emailLabel;

    void Init(const Defaults& defaults) override;
};

} // namespace qor::Objects::Controllers::Registration
