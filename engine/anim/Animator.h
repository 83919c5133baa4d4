#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine::anim
{

// Plays an AnimatorController on its object, stepped by the frame loop in Update (scaled time, or
// unscaled when asked). One state is current; each frame the animator first takes at most one
// transition whose trigger and conditions hold, then advances the state's time by the frame time
// times its speed, raises `stateFinished` when the time runs out (once per loop of a looping state),
// takes an exit-time transition then, and applies the state's property curves. Frame time left over
// when a state finishes goes on into the next one.
//
// Nothing is drawn: the states drive the events and the curves (position, scale, alpha). A state,
// trigger or parameter name that the controller does not know is a logged warning and changes nothing.
class Animator : public Component
{
public:
    enum class UpdateMode
    {
        Scaled,
        Unscaled
    };

    // Takes a controller (checked with Validate; a faulty one is refused with a logged error) and
    // enters its default state. Parameters start at their defaults; no trigger is set.
    bool SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    // Enters a state at once, at a normalised time within its length (entered event included).
    bool Play(std::string_view state, float normalizedTime = 0);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const { return _triggers.contains(std::string(trigger)); }
    void SetBool(std::string_view parameter, bool value);
    void SetInteger(std::string_view parameter, int value);
    void SetFloat(std::string_view parameter, float value);
    bool GetBool(std::string_view parameter) const { return GetNumber(parameter) != 0; }
    int GetInteger(std::string_view parameter) const { return static_cast<int>(GetNumber(parameter)); }
    float GetFloat(std::string_view parameter) const { return GetNumber(parameter); }

    // The current state's name (empty without a controller).
    const std::string& GetCurrentState() const;
    bool IsInState(std::string_view state) const { return GetCurrentState() == state; }
    // Time in the state over its length; for a looping state the whole part counts the loops done.
    float NormalizedTime() const;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    UpdateMode GetUpdateMode() const { return _updateMode; }
    void SetUpdateMode(UpdateMode mode) { _updateMode = mode; }

    // Advances by `dt` seconds as one frame (Update calls it with the frame's time).
    void Step(float dt);

    Event<const std::string&> stateEntered;
    Event<const std::string&> stateFinished;

protected:
    void Update() override;

private:
    void Enter(const AnimatorState& state, float time);
    bool TakeTransition(bool finished);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    float GetNumber(std::string_view parameter) const;
    bool KnowsTrigger(std::string_view trigger) const;
    void SetNumber(std::string_view parameter, float value, const char* type);
    void ApplyCurves();

    std::shared_ptr<const AnimatorController> _controller;
    const AnimatorState* _state = nullptr;
    float _time = 0;        // seconds into the state, loops included
    int _finishedLoops = 0; // finished events raised in this state
    float _speed = 1;
    UpdateMode _updateMode = UpdateMode::Scaled;
    std::map<std::string, float, std::less<>> _numbers;
    std::set<std::string, std::less<>> _triggers;
};

} // namespace engine::anim
