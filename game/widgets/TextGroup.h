#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <vector>

namespace engine
{
class Object;
}
namespace engine::text
{
class Label;
}

namespace GameObjects
{

// A group of labels that always carry the same copy; a text warp on the same object bends them
// again after every change.
class TextGroup final : public engine::Component
{
public:
    // Writes the copy into every label in list order, then starts the warp's UpdateText task (when
    // this object carries a WarpText) as a task of this group.
    void UpdateLabel(const std::string& labelCopy);

    const std::vector<engine::Handle<engine::text::Label>>& TextComponents() const { return _textComponents; }

    // The object's own label (if any), then every active label below it, depth first.
    static std::vector<engine::Handle<engine::text::Label>> CollectLabels(const engine::Object& object);

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<engine::text::Label>> _textComponents;
};

} // namespace GameObjects
