#pragma once

#include "game/data/StoredPersistentData.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine
{
class Object;
}

namespace Ftux
{

// Base of the first-time tutorials: how a tutorial starts, finishes and remembers (in the game's
// stored record) that it has been seen. Starters test IsFinished before showing one.
class BaseFtux : public engine::Component
{
public:
    bool ReadyToShow = false;
    engine::Event<> StartedEvent;
    engine::Event<> FinishedEvent;

    // Switches the lobby's input back on, then raises StartedEvent.
    virtual void StartFtux();
    // Marks the tutorial finished, then raises FinishedEvent.
    virtual void FinishFtux();
    virtual void CheckConditions() = 0;
    virtual bool IsFinished() const = 0;
    virtual void MarkFinished() = 0;

protected:
    void Start() override { CheckConditions(); }

    // Raises an object above the tutorial's blocker: its own canvas with override sorting at
    // `order` and a ray caster (each added when missing). Returns whether a canvas was added.
    static bool LiftObject(engine::Object& object, int order);
    // Undoes LiftObject: sorting override off; the added canvas and ray caster destroyed.
    static void DropObject(engine::Object& object, bool addedCanvas);

    using Flag = bool PersistentData::StoredPersistentData::*;
    static bool ReadFlag(Flag flag);
    // Sets the flag and saves the whole record at once.
    static void SetFlag(Flag flag);
};

} // namespace Ftux
