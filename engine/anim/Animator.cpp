/*
 * Plays one state of a controller at a time, moves between states by triggers, conditions and
 * state ends, and writes the state's curves to the object's transform and canvas group. Each frame
 * Update hands a time delta to Step, which tries transitions first, then spends the time loop by
 * loop or state by state, and applies the curves last. SetController must succeed before anything
 * plays, and states are entered through Enter. Event handlers may change the state, so _state is
 * compared again after the enter and finish events.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::anim
{
namespace
{

const std::string kNoState;

} // namespace

bool Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    if (controller)
    {
        // Checked before anything is touched, so an invalid controller leaves the old one playing.
        // A null controller is accepted and leaves the animator without a state.
        const json::ParseResult valid = controller->Validate();
        if (!valid)
        {
            Log::Error("Animator on '" + Name() + "': " + valid.error);
            return false;
        }
    }
    _controller = std::move(controller);
    _state = nullptr;
    _numbers.clear();
    _triggers.clear();
    if (!_controller)
        return true;
    // Values are seeded before Enter, whose event handlers may already read them. Triggers get no
    // number; they exist only as pending names in _triggers.
    for (const AnimatorParameter& parameter : _controller->parameters)
        if (parameter.type != "trigger")
            _numbers[parameter.name] = parameter.defaultValue;
    Enter(_controller->DefaultState(), 0);
    return true;
}

bool Animator::Play(std::string_view stateName, float normalizedTime)
{
    const AnimatorState* state = _controller ? _controller->FindState(stateName) : nullptr;
    if (!state)
    {
        Log::Warning("Animator on '" + Name() + "': no state '" + std::string(stateName) + "'");
        return false;
    }
    // A state of length 2 played at 0.5 starts at time 1. Values outside 0 to 1 are clamped, and a
    // non-finite one starts at 0.
    const float t = std::isfinite(normalizedTime) ? std::clamp(normalizedTime, 0.0f, 1.0f) : 0.0f;
    Enter(*state, t * state->length);
    return true;
}

bool Animator::KnowsTrigger(std::string_view trigger) const
{
    if (!_controller)
        return false;
    // A declared parameter is judged by its type alone; only an undeclared name is looked up among
    // the transitions.
    if (const AnimatorParameter* parameter = _controller->FindParameter(trigger))
        return parameter->type == "trigger";
    return std::any_of(_controller->transitions.begin(), _controller->transitions.end(),
                       [&](const AnimatorTransition& t) { return t.trigger == trigger; });
}

void Animator::SetTrigger(std::string_view trigger)
{
    if (!KnowsTrigger(trigger))
    {
        Log::Warning("Animator on '" + Name() + "': no trigger '" + std::string(trigger) + "'");
        return;
    }
    // The trigger stays pending until a transition uses it, ResetTrigger removes it or a
    // controller is set; setting it twice before that fires it once.
    _triggers.insert(std::string(trigger));
}

void Animator::ResetTrigger(std::string_view trigger)
{
    if (!KnowsTrigger(trigger))
    {
        Log::Warning("Animator on '" + Name() + "': no trigger '" + std::string(trigger) + "'");
        return;
    }
    _triggers.erase(std::string(trigger));
}

void Animator::SetNumber(std::string_view parameter, float value, const char* type)
{
    const AnimatorParameter* known = _controller ? _controller->FindParameter(parameter) : nullptr;
    // The type must match the setter, because bools, ints and floats share one table of floats.
    if (!known || known->type != type)
    {
        Log::Warning("Animator on '" + Name() + "': no " + type + " parameter '" + std::string(parameter) +
                     "'");
        return;
    }
    _numbers[known->name] = value;
}

void Animator::SetBool(std::string_view parameter, bool value)
{
    SetNumber(parameter, value ? 1.0f : 0.0f, "bool");
}
void Animator::SetInteger(std::string_view parameter, int value)
{
    SetNumber(parameter, static_cast<float>(value), "int");
}
void Animator::SetFloat(std::string_view parameter, float value)
{
    SetNumber(parameter, value, "float");
}

float Animator::GetNumber(std::string_view parameter) const
{
    const auto found = _numbers.find(parameter);
    return found == _numbers.end() ? 0.0f : found->second;
}

const std::string& Animator::GetCurrentState() const
{
    return _state ? _state->name : kNoState;
}

float Animator::NormalizedTime() const
{
    if (!_state)
        return 0;
    if (_state->length <= 0)
        return 1;
    // Looping states count past 1: two and a half loops give 2.5.
    return _time / _state->length;
}

void Animator::SetSpeed(float speed)
{
    _speed = std::isfinite(speed) && speed >= 0 ? speed : _speed;
}

void Animator::Update()
{
    auto& runtime = Runtime::Current();
    Step(_updateMode == UpdateMode::Unscaled ? runtime.UnscaledDeltaTime() : runtime.DeltaTime());
}

void Animator::Enter(const AnimatorState& state, float time)
{
    _state = &state;
    _time = time;
    _finishedLoops = 0;
    const std::string name = state.name; // a handler may change the state
    stateEntered.Invoke(name);
    // If the handler entered another state, that nested call has already applied its own curves.
    if (_state == &state)
        ApplyCurves();
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    // All conditions must hold, and an empty list does. A parameter without a value reads as 0,
    // and a mode not named below means "not equal".
    for (const AnimatorCondition& condition : transition.conditions)
    {
        const float value = GetNumber(condition.parameter);
        const std::string& mode = condition.mode;
        const bool holds = mode == "if"        ? value != 0
                           : mode == "ifNot"   ? value == 0
                           : mode == "greater" ? value > condition.threshold
                           : mode == "less"    ? value < condition.threshold
                           : mode == "equals"  ? value == condition.threshold
                                               : value != condition.threshold;
        if (!holds)
            return false;
    }
    return true;
}

// Transitions from any state come first, then those of the current state, each in asset order.
// Without `finished`, exit-time transitions wait. A transition without trigger, conditions or exit
// time never fires (it would fire every frame).
bool Animator::TakeTransition(bool finished)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const AnimatorTransition& transition : _controller->transitions)
        {
            if (transition.FromAnyState() != (pass == 0))
                continue;
            if (pass == 1 && transition.from != _state->name)
                continue;
            if (transition.hasExitTime && !finished)
                continue;
            if (transition.trigger.empty() && transition.conditions.empty() && !transition.hasExitTime)
                continue;
            if (!transition.trigger.empty() && !_triggers.contains(transition.trigger))
                continue;
            if (!ConditionsHold(transition))
                continue;
            // A trigger-only transition from any state to the state it is in does not restart it.
            if (pass == 0 && transition.to == _state->name && !transition.hasExitTime)
            {
                _triggers.erase(transition.trigger);
                continue;
            }
            // Used up before Enter, so that a stateEntered handler can set the same trigger again
            // without losing it.
            if (!transition.trigger.empty())
                _triggers.erase(transition.trigger);
            Enter(*_controller->FindState(transition.to), 0);
            return true;
        }
    }
    return false;
}

void Animator::Step(float dt)
{
    if (!_state || !std::isfinite(dt) || dt < 0)
        return;
    // A state resting at its end may still leave by an exit-time transition whose conditions now hold.
    TakeTransition(!_state->loop && _finishedLoops > 0);
    // Computed after TakeTransition, so the frame's time runs at the speed of the state just
    // entered.
    float left = dt * _speed * _state->speed;
    // Each round finishes at most one loop or one state; a bound keeps a ring of zero-length states
    // from spinning.
    for (std::size_t round = 0; round <= _controller->states.size() + 1; ++round)
    {
        const AnimatorState* state = _state;
        // _time grows across loops: with length 1, _time 0.9 and left 0.3, the loop ends at 1 with
        // 0.2 over, and the next round, aiming at 2, stops at 1.2.
        const float end = state->length * static_cast<float>(_finishedLoops + 1);
        if (_time + left < end)
        {
            _time += left;
            break;
        }
        left -= std::max(0.0f, end - _time);
        _time = end;
        ++_finishedLoops;
        const std::string name = state->name;
        stateFinished.Invoke(name);
        if (_state != state)
            break; // a handler moved it on
        // Passing true lets exit-time transitions through. The leftover is converted below: 0.2
        // left at speed 2 is 0.1 of unscaled time, or 0.05 at speed 0.5.
        const bool moved = TakeTransition(true);
        if (!moved && !state->loop)
        {
            // It rests at its end until a transition takes it on; finished is not raised again.
            _time = state->length;
            _finishedLoops = 1;
            left = 0;
            break;
        }
        // A looping state of zero length would finish again in each round without using up any
        // time.
        if (!moved && state->length <= 0)
            break;
        // The leftover runs at the new state's speed.
        if (moved && state->speed > 0)
            left = left / state->speed * _state->speed;
    }
    // A resting state may have gained time above; pulling it back keeps its curves at their final
    // value.
    if (_state && !_state->loop && _time >= _state->length)
        _time = _state->length;
    ApplyCurves();
}

void Animator::ApplyCurves()
{
    if (!_state || _state->curves.empty())
        return;
    // A loop wraps: _time 2.5 with length 1 samples the curves at 0.5.
    const float time = _state->loop && _state->length > 0 ? std::fmod(_time, _state->length) : _time;
    Transform& transform = GetTransform();
    // Starting from the current values lets axes without a curve keep theirs. Each vector is
    // written back once, and only if a curve touched it.
    Vector3 position = transform.LocalPosition();
    Vector3 scale = transform.LocalScale();
    bool moved = false, scaled = false;
    for (const PropertyCurve& curve : _state->curves)
    {
        const float value = curve.Evaluate(time);
        const std::string& p = curve.property;
        if (p == "PositionX" || p == "PositionY" || p == "PositionZ")
        {
            (p == "PositionX" ? position.x : p == "PositionY" ? position.y : position.z) = value;
            moved = true;
        }
        else if (p == "Scale")
        {
            // Curves apply in list order: a ScaleX curve after this one overrides x, one before it
            // is overwritten.
            scale = {value, value, value};
            scaled = true;
        }
        else if (p == "ScaleX" || p == "ScaleY" || p == "ScaleZ")
        {
            (p == "ScaleX" ? scale.x : p == "ScaleY" ? scale.y : scale.z) = value;
            scaled = true;
        }
        else if (p == "Alpha")
        {
            if (auto* group = GetComponent<ui::CanvasGroup>())
                group->SetAlpha(value);
        }
    }
    if (moved)
        transform.SetLocalPosition(position);
    if (scaled)
        transform.SetLocalScale(scale);
}

} // namespace engine::anim
