/*
 * Builds the object tree of the transaction popup in code and wires the parts into a
 * TransactionPopup component. The root holds that component, the screen-reader group and a
 * blocker, while the visible parts hang under a separate panel, the one object that scales. The
 * popup comes back filled with references but without texts; those arrive with its Initialize.
 */
#include "framework/rewards/TransactionPopupScreen.h"

#include "framework/navigation/PopupParts.h"
#include "framework/rewards/TransactionPopup.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace qor::Objects
{
namespace
{

using engine::Object;
namespace Parts = qor::PopupParts;
using Parts::SpokenLabel;

engine::ui::Image* Picture(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    return Parts::Place(std::move(name), parent, size, at)->AddComponent<engine::ui::Image>();
}

} // namespace

TransactionPopup* TransactionPopupScreen::Build(Object& parent)
{
    Object* root = Object::Create<engine::ui::RectTransform>("Transaction Popup", &parent);
    Parts::FillParent(*root);
    auto* group = root->AddComponent<engine::access::AccessibleGroupRoot>();
    group->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    group->traversalPriority = 100; // read before the screens under the modal

    // Takes every tap that misses the panel.
    Object* blocker = Object::Create<engine::ui::RectTransform>("Blocker", root);
    Parts::FillParent(*blocker);
    blocker->AddComponent<engine::ui::Image>();

    Object* panel = Parts::Place("Popup", *root, {900, 1200}, {0, 0});
    // The component sits on the root, so scaling the panel leaves the blocker at full size. Its
    // references must be in place before Start, Initialize or OpenPopup runs, because the popup
    // skins and binds what it finds just once.
    auto* popup = root->AddComponent<TransactionPopup>();
    popup->groupRoot = group;
    popup->popupTransform = &panel->TransformAs<engine::ui::RectTransform>();
    popup->backgroundImage = Picture("Background", *panel, {900, 1200}, {0, 0});
    popup->splashImage = Picture("Splash", *panel, {900, 400}, {0, 420});
    popup->headerLabel = SpokenLabel("Header", *panel, {800, 120}, {0, 380});
    popup->bodyLabel = SpokenLabel("Body", *panel, {800, 260}, {0, 170});

    Object* prize = Parts::Place("Prize Panel", *panel, {600, 300}, {0, -150});
    auto* prizeReader = prize->AddComponent<engine::access::AccessibleLabel>();
    popup->prizePanel = &prize->GetTransform();
    popup->prizePanelAccessibleLabel = prizeReader;
    popup->prizeBgImage = Picture("Prize Background", *prize, {600, 300}, {0, 0});
    popup->prizeImage = Picture("Prize Icon", *prize, {200, 200}, {-150, 0});
    // A plain label, not a spoken one: the prize panel's own accessible label already reads the
    // amount together with what it counts.
    popup->prizeAmountLabel =
        Parts::Place("Prize Amount", *prize, {300, 200}, {120, 0})->AddComponent<engine::text::Label>();

    // The spoken name is left empty because the text provider below supplies it.
    popup->dismissButton = Parts::PlaceButton("Dismiss Button", *panel, {600, 160}, {0, -470}, std::string());
    Object* dismissLabel =
        Object::Create<engine::ui::RectTransform>("Label", &popup->dismissButton->GetObject());
    Parts::FillParent(*dismissLabel);
    auto* buttonLabel = dismissLabel->AddComponent<engine::text::Label>();
    popup->dismissButtonLabel = buttonLabel;
    // The dismiss button reads its label (the promo's button text).
    if (auto* reader = popup->dismissButton->GetComponent<engine::access::AccessibleElement>())
        reader->SetTextProvider([text = engine::Handle<engine::text::Label>(buttonLabel)]
                                { return text ? text->Text() : std::string(); });
    // At 390, 540 with half a size of 60, the button reaches 450, 600, which is the corner of the
    // 900 by 1200 panel.
    popup->closeButton = Parts::PlaceButton("Close Button", *panel, {120, 120}, {390, 540}, "Close");

    // The popup selects this element after opening, and the group starts from the same one, so
    // both lead to the header.
    popup->startItem = popup->headerLabel->GetComponent<engine::access::AccessibleElement>();
    group->startElement = popup->startItem;
    return popup;
}

} // namespace qor::Objects
