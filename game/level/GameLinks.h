#pragma once

#include <functional>

namespace Controller
{

// Two operations of the framework that it does not offer yet (the user status's days since the
// first activity, opening the default registration form), which the app fills when it has them.
// Everything else is called directly on its owner's static instance. A link that is not set does
// nothing; the day count is then 0. Main thread only.
struct GameLinks
{
    GameLinks() = delete;

    // --- framework user status ---------------------------------------------------------------------
    struct User
    {
        // days_since_first_activity of the framework's last user status.
        static inline std::function<int()> DaysSinceFirstActivity;
    };

    // --- account flow ---------------------------------------------------------------------------------
    struct App
    {
        // Opens the account flow's default registration form.
        static inline std::function<void()> OpenDefaultRegistrationForm;
    };

    // Every link cleared (tests).
    static void ResetStatics();
};

} // namespace Controller
