#pragma once

namespace engine
{
class Object;
}
namespace qor::Objects::Controllers::DailyPrize
{
class PrizeRevealPopupController;
}

namespace qor
{

// The prize reveal popup's plain layout: a full-screen blocker and a centred panel holding the
// drawing, winner and gift-box screens, each with its labels, picture and buttons, and the gift box's
// own prize card.
class PrizeRevealScreen final
{
public:
    PrizeRevealScreen() = delete;

    // Builds the popup under `parent` (the daily prize screen) and returns its controller.
    static Objects::Controllers::DailyPrize::PrizeRevealPopupController* Build(engine::Object& parent);
};

} // namespace qor
