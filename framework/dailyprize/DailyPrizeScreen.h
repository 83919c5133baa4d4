#pragma once

namespace engine
{
class Object;
}

namespace qor
{

class DailyPrize;

// A plain layout of the daily prize screen for hosts that bring no scene of their own: the footer
// with its entries total, the swivel panel with the entries panel, the prize card and the
// how-it-works panel, the max-entries popup, the doubler offer, the daily rewards streak with its
// day tiles and the welcome entries popup, each wired to the daily prize and its view; beside them
// the transition door between two prize cards ("Transition Door", hidden, held by nothing).
class DailyPrizeScreen final
{
public:
    DailyPrizeScreen() = delete;

    // Builds the screen into `root` (a user-interface object); returns the daily prize.
    static DailyPrize* Build(engine::Object& root);
};

} // namespace qor
