#include "game/widgets/TextGroup.h"

#include "game/widgets/WarpText.h"

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/text/Label.h"

namespace GameObjects
{

std::vector<engine::Handle<engine::text::Label>> TextGroup::CollectLabels(const engine::Object& object)
{
    std::vector<engine::Handle<engine::text::Label>> labels;
    engine::text::Label* own = object.GetComponent<engine::text::Label>();
    if (own)
        labels.emplace_back(own);
    // The subtree walk includes the object itself: its label is already first in the list.
    for (engine::text::Label* label : object.GetComponentsInChildren<engine::text::Label>())
        if (label != own && label->IsActiveAndEnabled())
            labels.emplace_back(label);
    return labels;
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
    if (WarpText* warp = GetComponent<WarpText>())
        StartTask(warp->UpdateText());
}

} // namespace GameObjects
