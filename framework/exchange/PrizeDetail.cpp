#include "framework/exchange/PrizeDetail.h"

namespace qor::Objects
{

// Least form: the prize is kept and the view reports itself loaded on the next frame.
engine::Task<void> PrizeDetail::Init(Responses::PrizeData prizeData)
{
    const engine::Handle<PrizeDetail> self(this);
    _shown = prizeData.giveaway_number;
    co_await engine::NextFrame{};
    if (self && self->ONLoadEvent)
        self->ONLoadEvent();
}

} // namespace qor::Objects
