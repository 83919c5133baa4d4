/*
 * Passes finger events to the letter only if the screen reader was off when last sampled, in Awake
 * or Start; switching it later has no effect here.
 */
#include "game/level/UserLetterTouchArea.h"

#include "game/level/UserLetter.h"

#include "engine/access/ScreenReader.h"

namespace GameObjects
{

void UserLetterTouchArea::Awake()
{
    _disablePointerFunctions = engine::access::ScreenReader::Instance().IsEnabled();
}

void UserLetterTouchArea::Start()
{
    _disablePointerFunctions = engine::access::ScreenReader::Instance().IsEnabled();
}

void UserLetterTouchArea::OnPointerDown(engine::ui::PointerEventData&)
{
    // Keeps a tap in screen-reader mode from selecting here as well as through UserAction.
    if (!_disablePointerFunctions && parentLetter)
        parentLetter->OnPointerDown();
}

void UserLetterTouchArea::OnPointerEnter(engine::ui::PointerEventData&)
{
    if (!_disablePointerFunctions && parentLetter)
        parentLetter->OnPointerEnter();
}

void UserLetterTouchArea::OnPointerUp(engine::ui::PointerEventData&)
{
    if (!_disablePointerFunctions && parentLetter)
        parentLetter->OnPointerUp();
}

} // namespace GameObjects
