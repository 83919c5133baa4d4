#include "framework/core/LocalFileKey.h"

#include "framework/core/QorSettings.h"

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

} // namespace qor::Utils
