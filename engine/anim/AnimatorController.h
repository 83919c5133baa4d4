#pragma once

#include "engine/json/ParseResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::anim
{

// A point of a property curve: the value at a time (seconds from the state's start).
struct Keyframe
{
    float time = 0;
    float value = 0;

    template <class V> void Fields(V& v)
    {
        v("time", time);
        v("value", value);
    }
};

// A property of the animated object over a state's time, linear between keys and held before the
// first and after the last. Properties: "PositionX", "PositionY", "PositionZ" (local position),
// "ScaleX", "ScaleY", "ScaleZ", "Scale" (all three) and "Alpha" (the object's canvas group).
struct PropertyCurve
{
    std::string property;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;

    template <class V> void Fields(V& v)
    {
        v("property", property);
        v("keys", keys);
    }
};

struct AnimatorState
{
    std::string name;
    float length = 1; // seconds at speed 1; 0 finishes at once
    bool loop = false;
    float speed = 1; // multiplies the animator's speed
    std::vector<PropertyCurve> curves;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("speed", speed);
        v("curves", curves);
    }
};

// A parameter the transitions test: "trigger" (set until a transition uses it or it is reset),
// "bool", "int" or "float".
struct AnimatorParameter
{
    std::string name;
    std::string type = "trigger";
    float defaultValue = 0;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("type", type);
        v("defaultValue", defaultValue);
    }
};

// A test of a bool, int or float parameter: "if" and "ifNot" (a bool), "greater", "less",
// "equals", "notEqual" (a number against the threshold).
struct AnimatorCondition
{
    std::string parameter;
    std::string mode = "if";
    float threshold = 0;

    template <class V> void Fields(V& v)
    {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

// From a state ("" or "*": from any state) to another, taken when its trigger is set (if it names
// one), every condition holds and, with an exit time, when the state from which it leaves finishes.
struct AnimatorTransition
{
    std::string from;
    std::string to;
    std::string trigger;
    bool hasExitTime = false;
    std::vector<AnimatorCondition> conditions;

    bool FromAnyState() const { return from.empty() || from == "*"; }

    template <class V> void Fields(V& v)
    {
        v("from", from);
        v("to", to);
        v("trigger", trigger);
        v("hasExitTime", hasExitTime);
        v("conditions", conditions);
    }
};

// The asset an animator plays: states, parameters and transitions. Its JSON form is this record's:
//
//   {"name":"Chest","defaultState":"Idle",
//    "states":[{"name":"Idle","length":1,"loop":true},{"name":"Open","length":0.5,
//               "curves":[{"property":"Scale","keys":[{"time":0,"value":1},{"time":0.5,"value":1.2}]}]}],
//    "parameters":[{"name":"Play","type":"trigger"}],
//    "transitions":[{"from":"Idle","to":"Open","trigger":"Play"},{"from":"Open","to":"Idle","hasExitTime":true}]}
struct AnimatorController
{
    static constexpr std::size_t kMaxStates = 256;
    static constexpr std::size_t kMaxTransitions = 1024;
    static constexpr std::size_t kMaxKeys = 4096; // per curve

    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
        v("parameters", parameters);
        v("transitions", transitions);
    }

    // Reads and checks an asset: at least one state, unique state names, transitions between known
    // states, lengths and speeds finite and not negative, known parameter types, condition modes and
    // curve properties, and sizes within the limits above. On failure `out` is left unchanged.
    static json::ParseResult FromJson(std::string_view text, AnimatorController& out);
    // The same checks for a controller built in code.
    json::ParseResult Validate() const;

    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;
    const AnimatorState& DefaultState() const;
};

} // namespace engine::anim
