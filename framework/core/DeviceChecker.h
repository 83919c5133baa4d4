#pragma once

// Tells whether the device is one of the old tablet and phone models of the other mobile platform that
// the gift box no longer supports. Android model names never appear in the list.

#include <array>
#include <string_view>

namespace qor::Utils
{

class DeviceChecker final
{
public:
    DeviceChecker() = delete;

    // Model identifiers as that platform reports them. One entry appears twice; matching is unaffected.
    static const std::array<std::string_view, 55> ObsoleteDevices;

    // Whether the running device's model (engine::sdk::Services::DeviceInfo) is in the list.
    static bool IsObsolete();
    // The same test for a given model name (exact match).
    static bool IsObsoleteModel(std::string_view model);
};

} // namespace qor::Utils
