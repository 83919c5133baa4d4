/*
 * Writes one string to a list of labels gathered once in Awake. Labels added later are not in it,
 * and an UpdateLabel call before Awake reaches none.
 */
#include "game/widgets/TextGroup.h"

#include "game/widgets/WarpText.h"

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/text/Label.h"

namespace GameObjects
{

std::vector<engine::Handle<engine::text::Label>> TextGroup::CollectLabels(const engine::Object& object)
{
    return WarpText::CollectLabels(object);
}

void TextGroup::Awake()
{
    _textComponents = CollectLabels(GetObject());
}

void TextGroup::UpdateLabel(const std::string& labelCopy)
{
    for (const auto& label : _textComponents)
        if (label)
            label->SetText(labelCopy);
    // Runs after the loop so the warp works on the new text.
    if (WarpText* warp = GetComponent<WarpText>())
        StartTask(warp->UpdateText());
}

} // namespace GameObjects
