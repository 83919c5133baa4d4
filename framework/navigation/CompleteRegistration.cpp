/*
 * Runs a modal prompt that fades in with offers suited to the user's registration level. Show
 * wires the buttons, picks the content and fades in; Hide fades out and then switches off input
 * and the reader group. Each offer hides the prompt, forwards to the navigation bar and may then
 * step back through it. Show and Hide animate the same canvas group, so each kills the running
 * fade before starting its own.
 */
#include "framework/navigation/CompleteRegistration.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/PopupParts.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <functional>

namespace qor::Objects
{
namespace
{

// Switches the part's whole object, so a button goes together with its children. An unset handle
// is skipped.
template <class T> void SetShown(const engine::Handle<T>& part, bool shown)
{
    if (T* target = part.Get())
        target->GetObject().SetActive(shown);
}

// Finds the reader element on the label's own object; null when the label or the element is
// missing.
engine::access::AccessibleElement* ReaderElementOf(const engine::Handle<engine::text::Label>& label)
{
    engine::text::Label* target = label.Get();
    return target ? target->GetObject().GetComponent<engine::access::AccessibleElement>() : nullptr;
}

} // namespace

// The template already starts transparent; going through Hide also switches off the reader group.
void CompleteRegistration::Start()
{
    Hide();
}

void CompleteRegistration::Hide()
{
    engine::ui::CanvasGroup* group = canvas.Get();
    engine::Handle<CompleteRegistration> self(this);
    // The prompt may be destroyed during the fade, so the callback holds a handle and checks it
    // before touching members.
    auto finish = [self]
    {
        if (!self)
            return;
        if (engine::ui::CanvasGroup* faded = self->canvas.Get())
        {
            faded->SetInteractable(false);
            faded->SetBlocksRaycasts(false);
        }
        if (engine::access::AccessibleGroupRoot* root = self->_accessibleUIGroupRoot.Get())
            root->SetEnabled(false);
    };
    // With nothing to fade, the closing steps run at once.
    if (!group)
    {
        finish();
        return;
    }
    // A Show still fading in gives way; its end must not undo this one.
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 0, FadeSeconds).SetEase(engine::Ease::OutCubic).OnComplete(std::move(finish));
}

void CompleteRegistration::Show()
{
    Rebind(signInBtn, [this] { SignIn(); });
    Rebind(registrationBtn, [this] { Register(); });
    Rebind(completeRegBtn, [this] { CompleteReg(); });
    Rebind(closeBtn, [this] { Hide(); });

    const Qor::UserPtr user = QorUserService::User;
    // No user counts as a guest and gets the sign-in and register pair. Every other level gets the
    // completion offer, even a fully registered user, so callers must decide whether to show the
    // prompt.
    const bool guest = !user || user->RegLevel == Qor::UserRegLevels::Guest;
    SetShown(registerLabel, guest);
    SetShown(completeRegisterLabel, !guest);
    SetShown(signInBtn, guest);
    SetShown(registrationBtn, guest);
    SetShown(completeRegBtn, !guest);
    // Must match the headline made visible above, or the reader would focus an inactive label.
    startElement = ReaderElementOf(guest ? registerLabel : completeRegisterLabel);

    if (engine::ui::CanvasGroup* group = canvas.Get())
    {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        // Stops a Hide still in progress; its completion would otherwise switch input and the
        // reader group off under the open prompt.
        engine::Tweens::Kill(group);
        engine::ui::UiTweens::Fade(*group, 1, FadeSeconds).SetEase(engine::Ease::OutCubic);
    }
    if (engine::access::AccessibleGroupRoot* root = _accessibleUIGroupRoot.Get())
    {
        root->SetEnabled(true);
        root->startElement = startElement;
    }
    // Selected after the group is enabled and the headline is active.
    if (engine::access::AccessibleElement* element = startElement.Get())
        element->Select();
}

// Hide only starts the fade, so the navigation call runs while the prompt is still fading. The
// other two offers follow the same order.
void CompleteRegistration::SignIn()
{
    Hide();
    Uninav::SignInBtnClick();
    BackWithoutAccountFlow();
}

void CompleteRegistration::Register()
{
    Hide();
    Uninav::FullRegisterBtnClick();
    BackWithoutAccountFlow();
}

void CompleteRegistration::CompleteReg()
{
    Hide();
    Uninav::CompleteRegisterBtnClick();
    BackWithoutAccountFlow();
}

void CompleteRegistration::BackWithoutAccountFlow()
{
    // Does nothing once the account flow is initialized or when there is no navigation bar.
    if (!UserFlow::UserFlowInitialized && Uninav::Instance)
        Uninav::Instance->HamburgerBackBtnClick();
}

engine::Template<CompleteRegistration> CompleteRegistration::DefaultTemplate()
{
    using engine::Object;
    using PopupParts::Place;
    using PopupParts::PlaceButton;
    return engine::Template<CompleteRegistration>::WithTransform<engine::ui::RectTransform>(
        "CompleteRegistration",
        [](Object& root)
        {
            PopupParts::FillParent(root);
            root.AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});
            auto* popup = root.AddComponent<CompleteRegistration>();
            popup->canvas = root.AddComponent<engine::ui::CanvasGroup>();
            // Hidden from creation, so the prompt neither flashes up nor takes taps before it is
            // shown.
            popup->canvas->SetAlpha(0);
            popup->canvas->SetInteractable(false);
            popup->canvas->SetBlocksRaycasts(false);
            popup->_accessibleUIGroupRoot = root.AddComponent<engine::access::AccessibleGroupRoot>();

            Object* card = Place("Card", root, {900, 900}, {0, 0});
            card->AddComponent<engine::ui::Image>();
            // Both headlines occupy the same spot; Show keeps one active.
            auto headline = [card](const char* name, const char* text)
            {
                Object* object = Place(name, *card, {800, 300}, {0, 200});
                auto* label = object->AddComponent<engine::text::Label>();
                label->SetText(text);
                // The spoken text is read from the label on request, so it follows later changes,
                // and is empty once the label is gone.
                engine::Handle<engine::text::Label> read(label);
                object->AddComponent<engine::access::AccessibleLabel>()->SetTextProvider(
                    [read] { return read ? read->Text() : std::string(); });
                return label;
            };
            popup->registerLabel = headline("RegisterLabel", "Register or sign in to enter this prize.");
            popup->completeRegisterLabel =
                headline("CompleteRegisterLabel", "Complete your registration to enter this prize.");
            // The guest pair covers -390 to -10 and 10 to 390. The completion button shares that
            // row, since the two sets are never shown together.
            popup->signInBtn = PlaceButton("SignInButton", *card, {380, 120}, {-200, -150}, "Sign in");
            popup->registrationBtn = PlaceButton("RegisterButton", *card, {380, 120}, {200, -150}, "Register");
            popup->completeRegBtn =
                PlaceButton("CompleteRegButton", *card, {500, 120}, {0, -150}, "Complete registration");
            popup->closeBtn = PlaceButton("CloseButton", *card, {100, 100}, {390, 390}, "Close");
        });
}

} // namespace qor::Objects
