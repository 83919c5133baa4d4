/*
 * Evaluates property curves, and reads, checks and looks up the data of an animator controller.
 * FromJson fills a temporary record, passes it through Validate and hands it over only when both
 * steps succeed, so a failed read leaves the caller's controller as it was. Validate gathers the
 * state names first and then tests the default state and the transitions against that set,
 * stopping at the first fault. The lookups are linear searches that return pointers or references
 * into the controller's own vectors, so changing those vectors can leave the results dangling.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/json/Record.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine::anim
{
namespace
{

bool KnownProperty(std::string_view property)
{
    for (const char* known :
         {"PositionX", "PositionY", "PositionZ", "ScaleX", "ScaleY", "ScaleZ", "Scale", "Alpha"})
        if (property == known)
            return true;
    return false;
}

bool KnownMode(std::string_view mode)
{
    for (const char* known : {"if", "ifNot", "greater", "less", "equals", "notEqual"})
        if (mode == known)
            return true;
    return false;
}

// Infinity and NaN fail along with negatives; zero passes, so a state may have no length.
bool FiniteNotNegative(float value)
{
    return std::isfinite(value) && value >= 0;
}

} // namespace

// Needs the keys in ascending time order, which Validate checks. Keys (0, 1) and (0.5, 1.2) at
// time 0.25 give 1 + 0.2 * 0.25 / 0.5 = 1.1. A curve without keys gives 0.
float PropertyCurve::Evaluate(float time) const
{
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // The first key later than `time` closes the segment, so a.time <= time < b.time here.
        // When two keys after the first share a time, the strict comparison passes both, and the
        // later one's value holds from that moment as a jump.
        if (time < b.time)
        {
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

json::ParseResult AnimatorController::Validate() const
{
    using json::ParseResult;
    if (states.empty())
        return ParseResult::Failure("animator '" + name + "': no states");
    // Parameters share the limit for states. Testing sizes first bounds the loops over states and
    // transitions below.
    if (states.size() > kMaxStates || transitions.size() > kMaxTransitions || parameters.size() > kMaxStates)
        return ParseResult::Failure("animator '" + name + "': too many states, parameters or transitions");
    std::set<std::string, std::less<>> names;
    for (const AnimatorState& state : states)
    {
        // `insert` reports false for a name already present, so one call finds duplicates and
        // fills the set used by the later checks.
        if (state.name.empty() || !names.insert(state.name).second)
            return ParseResult::Failure("animator '" + name + "': state name empty or used twice: '" +
                                        state.name + "'");
        if (!FiniteNotNegative(state.length) || !FiniteNotNegative(state.speed))
            return ParseResult::Failure("animator '" + name + "': state '" + state.name +
                                        "' has a length or speed that is negative or not a number");
        for (const PropertyCurve& curve : state.curves)
        {
            if (!KnownProperty(curve.property))
                return ParseResult::Failure("animator '" + name + "': unknown curve property '" +
                                            curve.property + "'");
            if (curve.keys.size() > kMaxKeys)
                return ParseResult::Failure("animator '" + name + "': too many keys for '" + curve.property +
                                            "'");
            // Equal neighbouring times are allowed. The finite test is needed besides the order
            // test, because a comparison with NaN is false and would let it through.
            for (std::size_t i = 0; i < curve.keys.size(); ++i)
                if (!std::isfinite(curve.keys[i].time) || !std::isfinite(curve.keys[i].value) ||
                    (i > 0 && curve.keys[i].time < curve.keys[i - 1].time))
                    return ParseResult::Failure("animator '" + name + "': keys of '" + curve.property +
                                                "' are not finite or not in time order");
        }
    }
    // An empty name is valid and stands for the first state, as DefaultState resolves it.
    if (!defaultState.empty() && !names.contains(defaultState))
        return ParseResult::Failure("animator '" + name + "': no default state '" + defaultState + "'");
    for (const AnimatorParameter& parameter : parameters)
        if (parameter.type != "trigger" && parameter.type != "bool" && parameter.type != "int" &&
            parameter.type != "float")
            return ParseResult::Failure("animator '" + name + "': parameter '" + parameter.name +
                                        "' of unknown type '" + parameter.type + "'");
    for (const AnimatorTransition& transition : transitions)
    {
        // Only the source may be a wildcard; the target must name a state.
        if ((!transition.FromAnyState() && !names.contains(transition.from)) ||
            !names.contains(transition.to))
            return ParseResult::Failure("animator '" + name + "': transition '" + transition.from + "' -> '" +
                                        transition.to + "' names an unknown state");
        for (const AnimatorCondition& condition : transition.conditions)
            if (!KnownMode(condition.mode) || !FindParameter(condition.parameter))
                return ParseResult::Failure("animator '" + name + "': condition on '" + condition.parameter +
                                            "' has an unknown parameter or mode");
    }
    return ParseResult::Success();
}

json::ParseResult AnimatorController::FromJson(std::string_view text, AnimatorController& out)
{
    AnimatorController read;
    json::ParseResult parsed = json::FromJson(text, read);
    if (!parsed)
        return parsed;
    parsed = read.Validate();
    if (parsed)
        out = std::move(read);
    return parsed;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const
{
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const AnimatorState& s) { return s.name == stateName; });
    return found == states.end() ? nullptr : &*found;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const
{
    // Validate does not demand unique parameter names; with duplicates the first one is found.
    const auto found = std::find_if(parameters.begin(), parameters.end(),
                                    [&](const AnimatorParameter& p) { return p.name == parameterName; });
    return found == parameters.end() ? nullptr : &*found;
}

// Needs at least one state, since `front` on an empty vector is undefined; Validate ensures this.
// An unknown default name also falls back to the first state.
const AnimatorState& AnimatorController::DefaultState() const
{
    const AnimatorState* state = defaultState.empty() ? nullptr : FindState(defaultState);
    return state ? *state : states.front();
}

} // namespace engine::anim
