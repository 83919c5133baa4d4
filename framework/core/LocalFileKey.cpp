/*
 * Hands out the key that enciphers the local files. The settings are asked on each call without an
 * override, so no copy is kept here.
 */
#include "framework/core/LocalFileKey.h"

#include "framework/core/QorSettings.h"

#include "engine/core/StaticState.h"

namespace qor::Utils
{

std::string LocalFileKey::Get()
{
    if (_override)
        return *_override;
    return QorSettings::Instance().localFileKey;
}

void LocalFileKey::SetOverride(std::optional<std::string> key)
{
    _override = std::move(key);
}

VOR_REGISTER_STATICS("qor::Utils::LocalFileKey", engine::StaticState::Layer::Framework,
                     &LocalFileKey::ResetStatics)

} // namespace qor::Utils
