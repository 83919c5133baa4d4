/*
 * Holds the steps tutorials share: announcing start and finish, raising an object over the blocker
 * and putting it back, and keeping the seen flags in the persistent record. LiftObject and
 * DropObject form a pair, joined by the bool that the caller keeps between them.
 */
#include "game/tutorials/BaseFtux.h"

#include "game/data/DataManager.h"
#include "game/lobby/LobbyController.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Ftux
{

void BaseFtux::StartFtux()
{
    if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
        lobby->SetInputSystemStatus(true);
    StartedEvent.Invoke();
}

void BaseFtux::FinishFtux()
{
    // Marked before the event, so a listener that asks IsFinished already sees a flag stored by
    // MarkFinished.
    MarkFinished();
    FinishedEvent.Invoke();
}

bool BaseFtux::LiftObject(engine::Object& object, int order)
{
    auto* canvas = object.GetComponent<engine::ui::Canvas>();
    // Remembered before the canvas is added; DropObject needs it to leave an object's own canvas
    // in place.
    const bool added = canvas == nullptr;
    if (added)
        canvas = object.AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    if (!object.GetComponent<engine::ui::GraphicRaycaster>())
        object.AddComponent<engine::ui::GraphicRaycaster>();
    return added;
}

void BaseFtux::DropObject(engine::Object& object, bool addedCanvas)
{
    auto* canvas = object.GetComponent<engine::ui::Canvas>();
    if (!canvas)
        return;
    canvas->SetOverrideSorting(false);
    if (!addedCanvas)
        return;
    if (auto* caster = object.GetComponent<engine::ui::GraphicRaycaster>())
        engine::Destroy(caster);
    engine::Destroy(canvas);
}

// The flag is a pointer to member, so one function serves any bool field of the record.
bool BaseFtux::ReadFlag(Flag flag)
{
    return Utils::DataManager::GetPersistentData().*flag;
}

void BaseFtux::SetFlag(Flag flag)
{
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.*flag = true;
    Utils::DataManager::SavePersistentData(stored);
}

} // namespace Ftux
