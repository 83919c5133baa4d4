#include "framework/consent/ConsentManagement.h"

#include "engine/core/StaticState.h"

namespace qor
{

VOR_REGISTER_STATICS("qor::ConsentManagement", engine::StaticState::Layer::Framework,
                     &ConsentManagement::ResetStatics)

void ConsentManagement::Awake()
{
    if (!Instance)
        Instance = this;
}

void ConsentManagement::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void ConsentManagement::CheckConsent() {}

void ConsentManagement::OpenWebView() {}

} // namespace qor
