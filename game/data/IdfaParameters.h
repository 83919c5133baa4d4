#pragma once

#include "game/data/AppParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PersistentData
{

// Schedule of the tracking-permission pre-prompt for the run (not stored): defaults until the game
// configuration replaces them. Main thread only.
class IdfaParameters final
{
public:
    IdfaParameters() = delete;

    static inline std::int32_t daysBeforeRepeat = 5;
    static inline std::int32_t firstVisitPlays = 3;
    static inline std::vector<std::string> popupVariants{"1a", "2a", "3a"};
    static inline std::int32_t repeats = 2;
    static inline std::int32_t secondVisitPlays = 1;

    // Takes the schedule of the game configuration.
    static void CopyFrom(const Responses::IdfaParameters& parameters)
    {
        daysBeforeRepeat = parameters.days_before_repeat;
        firstVisitPlays = parameters.first_visit_plays;
        popupVariants = parameters.popup_variants;
        repeats = parameters.repeats;
        secondVisitPlays = parameters.second_visit_plays;
    }

    static void ResetStatics() { CopyFrom(Responses::IdfaParameters{}); }
};

} // namespace PersistentData
