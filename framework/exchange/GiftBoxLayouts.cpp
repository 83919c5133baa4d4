// The plain layouts of the mystery gift's tab and lightbox.

#include "framework/exchange/GiftBoxFanfare.h"
#include "framework/exchange/GiftBoxModule.h"
#include "framework/navigation/PopupParts.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace qor::Objects
{
namespace
{

namespace Parts = qor::PopupParts;
using engine::Object;

// Places an object with an Image and sets no sprite on it; the caller gets the object itself, not
// the Image.
engine::Handle<Object> Picture(std::string name, Object& parent, engine::Vector2 size, engine::Vector2 at)
{
    Object* object = Parts::Place(std::move(name), parent, size, at);
    object->AddComponent<engine::ui::Image>();
    return object;
}

// The tab's three places along the right edge: off screen, on screen, pulled out. Each state holds
// its place; "UnHide" and "Open" choose among them.
std::shared_ptr<const engine::anim::AnimatorController> TabController()
{
    using namespace engine::anim;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Gift Box Tab";
    controller->defaultState = "Hidden";
    // One key at time 0 keeps X constant for the whole state, so the movement between places comes
    // from changing state and not from a curve within one.
    const auto state = [](const char* name, float x)
    {
        AnimatorState made;
        made.name = name;
        made.length = 0.25f;
        made.curves.push_back({"PositionX", {{0, x}}});
        return made;
    };
    // A smaller X lies further left, into the screen: Open is 350 units left of Shown, and Hidden
    // is 230 units right of it.
    controller->states = {state("Hidden", 700), state("Shown", 470), state("Open", 120)};
    // The names come from the module's own PropertyName, so a renamed property stays in step here.
    // Both parameters start at 0, false, which keeps the tab in Hidden until UnHide is set.
    const std::string open(GiftBoxModule::PropertyName(GiftBoxModule::AnimatorProperties::Open));
    const std::string unHide(GiftBoxModule::PropertyName(GiftBoxModule::AnimatorProperties::UnHide));
    controller->parameters = {{open, "bool", 0}, {unHide, "bool", 0}};
    const auto when = [](const char* from, const char* to, std::vector<AnimatorCondition> conditions)
    {
        AnimatorTransition made;
        made.from = from;
        made.to = to;
        made.conditions = std::move(conditions);
        return made;
    };
    // Open has no effect while the tab is Hidden: with both parameters set, the tab goes to Shown
    // first and then to Open. Clearing Open brings it back to Shown, and clearing UnHide sends it
    // to Hidden from either place, so a pulled out tab need not be closed first.
    controller->transitions = {
        when("Hidden", "Shown", {{unHide, "if", 0}}),   when("Shown", "Hidden", {{unHide, "ifNot", 0}}),
        when("Shown", "Open", {{open, "if", 0}}),       when("Open", "Shown", {{open, "ifNot", 0}}),
        when("Open", "Hidden", {{unHide, "ifNot", 0}}),
    };
    return controller;
}

} // namespace

engine::Template<GiftBoxModule> GiftBoxModule::DefaultTemplate()
{
    return engine::Template<GiftBoxModule>::WithTransform<engine::ui::RectTransform>(
        "Gift Box Module",
        [](Object& root)
        {
            root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({460, 520});
            auto* tab = root.AddComponent<GiftBoxModule>();
            // The animator sits on the root, so its PositionX curve carries the whole tab, with
            // the buttons, pictures and info box as children.
            auto* animator = root.AddComponent<engine::anim::Animator>();
            animator->SetController(TabController());
            tab->animator = animator;
            auto* group = root.AddComponent<engine::access::AccessibleGroupRoot>();
            tab->accessibleUIGroupRoot = group;
            // The negative X puts the button on the tab's left side, the first part to come in
            // from the right edge.
            tab->pulloutBtn =
                Parts::PlaceButton("Pullout Button", root, {120, 300}, {-170, 0}, "Mystery gift");

            // The two boxes and the reflection share one size and place, so changing from one to
            // another causes no jump. The mask has the same place but is 40 units larger each way.
            tab->lockedBox = Picture("Locked Box", root, {200, 200}, {40, 120});
            tab->reflection = Picture("Reflection", root, {200, 200}, {40, 120});
            tab->unlockedBox = Picture("Unlocked Box", root, {200, 200}, {40, 120});
            tab->swirlMask = Picture("Swirl Mask", root, {240, 240}, {40, 120});
            tab->headerCopy = Parts::SpokenLabel("Header Copy", root, {320, 80}, {40, -20});
            tab->bodyCopy = Parts::SpokenLabel("Body Copy", root, {320, 120}, {40, -120});
            // Read from the header label's object, so the header must be made before this line. It
            // relies on SpokenLabel putting an AccessibleElement there.
            tab->accessibleStartElement =
                tab->headerCopy->GetObject().GetComponent<engine::access::AccessibleElement>();
            tab->infoBtn =
                Parts::PlaceButton("Info Button", root, {70, 70}, {180, 220}, "Mystery gift information");

            // The text and the OK button are children of this box, so switching the box on or off
            // takes them along. Its own group root keeps its spoken elements apart from the tab's.
            Object* info = Parts::Place("Info Box", root, {440, 500}, {20, 0});
            info->AddComponent<engine::ui::Image>();
            tab->infoBlockGroupRoot = info->AddComponent<engine::access::AccessibleGroupRoot>();
            tab->infoBody = Parts::SpokenLabel("Info Body", *info, {400, 380}, {0, 40});
            tab->infoOkBtn = Parts::PlaceButton("Info Ok Button", *info, {200, 80}, {0, -200}, "OK");
            tab->infoBox = info;
        });
}

engine::Template<GiftBoxFanfare> GiftBoxFanfare::DefaultTemplate()
{
    return engine::Template<GiftBoxFanfare>::WithTransform<engine::ui::RectTransform>(
        "Gift Box Fanfare",
        [](Object& root)
        {
            Parts::FillParent(root);
            // The component goes on the root and the lightbox on a child, so hiding the lightbox
            // does not switch off the component that has to show it again.
            auto* fanfare = root.AddComponent<GiftBoxFanfare>();
            Object* lightbox = Object::Create<engine::ui::RectTransform>("Lightbox", &root);
            Parts::FillParent(*lightbox);
            lightbox->AddComponent<engine::ui::Image>(); // dims the exchange behind it
            auto* group = lightbox->AddComponent<engine::ui::CanvasGroup>();
            // The same resting state that CloseFanfare leaves: the first reveal fades from 0 to 1,
            // and touches are blocked only once that fade completes.
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
            fanfare->canvasGroup = group;
            lightbox->AddComponent<engine::access::AccessibleGroupRoot>();

            Object* copy = Parts::Place("Copy", *lightbox, {900, 900}, {0, 0});
            // The whole 900 by 900 area is the button and the labels are its children, so a tap
            // beside the text dismisses as well.
            fanfare->copyButton = Parts::MakeButton(*copy, "Close");
            // Taking positions as centres, the headline spans 240 to 400, the body -160 to 240 and
            // the footer -340 to -180, so the texts do not overlap as laid out. These heights are
            // the ones RestoreCopyLayout notes on the first reveal.
            fanfare->copyHeadline = Parts::SpokenLabel("Copy Headline", *copy, {860, 160}, {0, 320});
            fanfare->copyBody = Parts::SpokenLabel("Copy Body", *copy, {860, 400}, {0, 40});
            fanfare->copyFooter = Parts::SpokenLabel("Copy Footer", *copy, {860, 160}, {0, -260});
            fanfare->accessibleLabelHeadline =
                fanfare->copyHeadline->GetObject().GetComponent<engine::access::AccessibleElement>();
            // Despite the field's name this is the footer's element, which matches
            // PopGiftBoxFanfare, where an empty third message switches it off.
            fanfare->accessibleLabelBody =
                fanfare->copyFooter->GetObject().GetComponent<engine::access::AccessibleElement>();
            // A child of the lightbox and not of the copy area, so that opening the rules is kept
            // apart from the tap that dismisses.
            fanfare->rulesButton =
                Parts::PlaceButton("Rules Button", *lightbox, {300, 90}, {0, -560}, "Rules");
            // Only the child is switched off; ShowLightbox switches it on before the first fade
            // starts.
            lightbox->SetActive(false);
        });
}

} // namespace qor::Objects
