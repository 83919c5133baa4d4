#pragma once

#include "engine/core/Template.h"

namespace qor::Objects
{
class PrizeListing;
}

namespace qor
{

// The plain templates of the exchange's prize cells, every reference of the cell set:
// - standard: thumbnail (a tap closes the locked banner), title, ending time, enter button with its
//   price, the locked banner (closed: no height) and the VIP reservation ribbon (hidden);
// - featured: a larger cell with the drawing countdown in place of the ending time;
// - promotion: title and value over the picture, no ending time.
class PrizeListingLayouts final
{
public:
    PrizeListingLayouts() = delete;

    static engine::Template<Objects::PrizeListing> Standard();
    static engine::Template<Objects::PrizeListing> Featured();
    static engine::Template<Objects::PrizeListing> Promotion();
};

} // namespace qor
