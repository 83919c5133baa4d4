/*
 * Small builders for user-interface objects: they position a rectangle and attach its graphic,
 * button or screen-reader element. Place is the common base; PlaceButton passes its result to
 * MakeButton, and SpokenLabel adds a label and a reader to it.
 */
#include "framework/navigation/PopupParts.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qor::PopupParts
{

// The object must already have a RectTransform. Zero offsets on full anchors make it follow later
// changes of the parent's size.
engine::ui::RectTransform& FillParent(engine::Object& object)
{
    auto& rect = object.TransformAs<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return rect;
}

engine::Object* Place(std::string name, engine::Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    engine::Object* object = engine::Object::Create<engine::ui::RectTransform>(std::move(name), &parent);
    auto& rect = object->TransformAs<engine::ui::RectTransform>();
    // The size delta equals the real size only while the anchors coincide, so a caller that
    // stretches the anchors afterwards has to set the size again.
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

engine::ui::Button* PlaceButton(std::string name, engine::Object& parent, engine::Vector2 size,
                                engine::Vector2 at, const std::string& spoken)
{
    return MakeButton(*Place(std::move(name), parent, size, at), spoken);
}

engine::ui::Button* MakeButton(engine::Object& object, const std::string& spoken)
{
    auto* image = object.AddComponent<engine::ui::Image>();
    auto* button = object.AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    auto* reader = object.AddComponent<engine::access::AccessibleButton>();
    reader->SetText(spoken);
    // Reader clicks go through the button's own Press, so both routes reach the same handlers. The
    // handle is tested because the button may be gone by then.
    engine::Handle<engine::ui::Button> pressed(button);
    reader->onClick += [pressed]
    {
        if (pressed)
            pressed->Press();
    };
    return button;
}

engine::text::Label* SpokenLabel(std::string name, engine::Object& parent, engine::Vector2 size,
                                 engine::Vector2 at)
{
    engine::Object* object = Place(std::move(name), parent, size, at);
    auto* label = object->AddComponent<engine::text::Label>();
    auto* reader = object->AddComponent<engine::access::AccessibleLabel>();
    // Fetches the text at reading time, so later label changes are spoken too.
    reader->SetTextProvider([text = engine::Handle<engine::text::Label>(label)]
                            { return text ? text->Text() : std::string(); });
    return label;
}

} // namespace qor::PopupParts
