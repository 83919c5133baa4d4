#pragma once

#include "engine/tween/Sequence.h"

namespace engine
{
class Component;
class Transform;
} // namespace engine
namespace engine::ui
{
class CanvasGroup;
}

namespace GameObjects
{

// How the small prompts open and close: the screen's canvas group fades in (or out) over 0.1 s and
// catches touches only while shown, then the frame scales to 1 (or 0) over 0.2 s, both linear. A
// missing group or frame is skipped. The sequence is targeted at `owner`; the owner's earlier
// tweens (a transition still running) are killed first, without their callbacks.
engine::Sequence PromptTransition(engine::Component& owner, engine::ui::CanvasGroup* group, engine::Transform* frame,
                                  bool show);

} // namespace GameObjects
