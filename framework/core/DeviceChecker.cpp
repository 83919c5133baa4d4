/*
 * Looks the running device's model up in a fixed list by linear search. The match is exact and
 * case-sensitive, so an unlisted or empty model counts as not obsolete.
 */
#include "framework/core/DeviceChecker.h"

#include "engine/sdk/Services.h"

#include <algorithm>
#include <string>

namespace qor::Utils
{

// The size is part of the type and is repeated in the header, so adding or removing a model means
// changing both numbers. A size larger than the number of entries would leave empty views at the
// end, and an empty model name would then match.
const std::array<std::string_view, 55> DeviceChecker::ObsoleteDevices = {
    // Phones
    "iPhone1,1", "iPhone1,2", "iPhone2,1", "iPhone3,1", "iPhone3,2", "iPhone3,3", "iPhone4,1", "iPhone5,1",
    "iPhone5,2", "iPhone5,3", "iPhone5,4", "iPhone6,1", "iPhone6,2", "iPhone7,1", "iPhone7,2", "iPhone8,1",
    "iPhone8,2", "iPhone8,4",
    // Music players
    "iPod1,1", "iPod2,1", "iPod3,1", "iPod4,1", "iPod5,1", "iPod7,1", "iPod9,1",
    // Tablets
    "iPad1,1", "iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4", "iPad2,5", "iPad2,6", "iPad2,7", "iPad3,1",
    "iPad3,2", "iPad3,3", "iPad3,4", "iPad3,5", "iPad3,6", "iPad4,1", "iPad4,2", "iPad4,3", "iPad4,4",
    "iPad4,5", "iPad4,6", "iPad4,7", "iPad4,8", "iPad4,9", "iPad5,1", "iPad5,2", "iPad5,3", "iPad5,4",
    "iPad6,11", "iPad6,12",
    // Listed a second time in the list this one mirrors.
    "iPad4,1"};

bool DeviceChecker::IsObsoleteModel(std::string_view model)
{
    return std::find(ObsoleteDevices.begin(), ObsoleteDevices.end(), model) != ObsoleteDevices.end();
}

bool DeviceChecker::IsObsolete()
{
    const std::string model = engine::sdk::Services::DeviceInfo().DeviceModel();
    return IsObsoleteModel(model);
}

} // namespace qor::Utils
