#pragma once

namespace qor::Objects
{

// Base of the promo results the promo manager makes from the promo service's answer.
struct Promo
{
    // True when the framework handles the result itself; false when it goes to the game.
    bool Framework = false;

    virtual ~Promo() = default;
};

} // namespace qor::Objects
