#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui
{
class Button;
}

namespace qor::UninavDropdowns
{

// Replaces every handler of the button's tap with `onClick` (nothing without a button).
void SetOnlyHandler(const engine::Handle<engine::ui::Button>& button, Qor::Action onClick);

// The common base of the navigation bar's dropdown panels.
class UninavDropdown : public engine::Component
{
};

class LevelDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::Button> learnMoreButton;
    void SetLearnMoreButton(Qor::Action onClick) { SetOnlyHandler(learnMoreButton, std::move(onClick)); }
};

class LevelUpDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::Button> playNowButton;
    void SetPlayNowButton(Qor::Action onClick) { SetOnlyHandler(playNowButton, std::move(onClick)); }
};

class WelcomeTokensDropdown final : public UninavDropdown
{
};

class TokensDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::Button> redeemButton;
    void SetRedeemButton(Qor::Action onClick) { SetOnlyHandler(redeemButton, std::move(onClick)); }
};

class PrizeDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::Button> prizeButton;
    engine::Handle<engine::ui::Button> prizeRedeemButton;
    void SetPrizeButton(Qor::Action onClick) { SetOnlyHandler(prizeButton, std::move(onClick)); }
    void SetRedeemButton(Qor::Action onClick) { SetOnlyHandler(prizeRedeemButton, std::move(onClick)); }
};

class VipDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::Button> vipHelpButton;
    engine::Handle<engine::ui::Button> vipCloseButton;
    void SetHelpButton(Qor::Action onClick) { SetOnlyHandler(vipHelpButton, std::move(onClick)); }
    void SetCloseButton(Qor::Action onClick) { SetOnlyHandler(vipCloseButton, std::move(onClick)); }
};

} // namespace qor::UninavDropdowns
