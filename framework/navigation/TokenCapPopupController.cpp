/*
 * Shows and removes the token cap popup. Init opens it: it finds a layer above the other canvases,
 * fills in balance and message, then fades the group in and grows the card. Every way out ends in
 * HideScreen, which takes the layer away again; CloseScreen only puts a shrinking card in front of
 * it. The canvas handle doubles as the shown state, so it has to be set and cleared together with
 * the layer. Start hides the popup, so an Init that ran before Start would be undone.
 */
#include "framework/navigation/TokenCapPopupController.h"

#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/PopupParts.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <climits>

namespace qor::Objects::Controllers::UniNav
{
namespace
{

} // namespace

// The reader group is looked up on the popup's own object. If there is none, SetReaderGroup does
// nothing.
void TokenCapPopupController::Awake()
{
    _accessibleUIGroupRoot = GetComponent<engine::access::AccessibleGroupRoot>();
}

void TokenCapPopupController::Start()
{
    HideScreen();
    Rebind(xBtn, [this] { CloseScreen(); });
    Rebind(noBtn, [this] { CloseScreen(); });
    Rebind(signInBtn, [this] { SignInBtn(); });
    Rebind(registerBtn, [this] { Register(); });
}

void TokenCapPopupController::Init()
{
    // Above whatever is drawn at this moment: one more than the highest layer, at least 1.
    int highest = INT_MIN;
    // The popup's own canvas is left out, or a second Init while it is shown would raise the layer
    // by one each time.
    for (const engine::ui::Canvas* canvas : engine::Runtime::Current().FindObjectsOfType<engine::ui::Canvas>())
        if (canvas != _canvas.Get())
            highest = std::max(highest, canvas->SortingOrder());
    // INT_MIN marks that no other canvas was found. Others at 0 and 5 give 6; a single one at -10
    // gives max(1, -9) = 1; none gives 1.
    const int order = highest == INT_MIN ? 1 : std::max(1, highest + 1);
    // Canvas and raycaster are added only if missing, so Init on a popup that is already open
    // reuses them and just updates the order.
    if (!_canvas)
        _canvas = GetObject().AddComponent<engine::ui::Canvas>();
    // Without the override a nested canvas would keep its parent's sorting, and the order set next
    // would have no effect.
    _canvas->SetOverrideSorting(true);
    _canvas->SetSortingOrder(order);
    if (!_raycaster)
        _raycaster = GetObject().AddComponent<engine::ui::GraphicRaycaster>();

    const Qor::UserPtr user = QorUserService::User;
    if (engine::text::Label* balance = tokenBalance.Get())
        balance->SetText(engine::Culture::Current().FormatInteger(user ? user->TokenBalance : 0, "N0"));
    if (engine::text::Label* text = message.Get())
    {
        const auto& config = Uninav::ConfigResponse;
        // The default text stands in only when the configuration or its app_params is missing. A
        // loaded but empty text is shown as it is.
        text->SetText(config && config->app_params
                          ? config->app_params->tokenCapPopupCopy
                          : std::string(Responses::GetAppServicesConfigResponse::kDefaultTokenCapPopupCopy));
    }

    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
    {
        // Input is opened at once, before the fade has finished.
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        engine::Tweens::Kill(group);
        engine::ui::UiTweens::Fade(*group, 1, FadeSeconds).SetEase(engine::Ease::Linear);
    }
    if (engine::ui::RectTransform* card = popupRect.Get())
    {
        // Stops a shrink that CloseScreen may have left running, which would otherwise work
        // against the growth. The card then starts from zero size at each opening.
        engine::Tweens::Kill(card);
        card->SetLocalScale(engine::Vector3::Zero());
        engine::Tweens::Scale(*card, 1.0f, ScaleSeconds).SetEase(engine::Ease::OutCubic);
    }
    SetReaderGroup(true);
}

void TokenCapPopupController::CloseScreen()
{
    engine::ui::RectTransform* card = popupRect.Get();
    // With no card to animate, the popup is hidden at once, since there would be no tween whose
    // end could do it.
    if (!card)
    {
        HideScreen();
        return;
    }
    engine::Tweens::Kill(card);
    // The tween may outlive this component, so the callback holds a handle and tests it rather
    // than capturing this. Until the callback runs the layer stays in place and Shown() remains
    // true.
    engine::Handle<TokenCapPopupController> self(this);
    engine::Tweens::Scale(*card, 0.0f, ScaleSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete(
            [self]
            {
                if (self)
                    self->HideScreen();
            });
}

// Can be called when the popup is already hidden, as Start does: each part is checked first, and
// an empty handle is passed over.
void TokenCapPopupController::HideScreen()
{
    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
    {
        // A fade-in still running would raise the alpha again after it is set to 0 here.
        engine::Tweens::Kill(group);
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    SetReaderGroup(false);
    // The raycaster first: it works on the canvas.
    if (engine::ui::GraphicRaycaster* raycaster = _raycaster.Get())
        engine::Destroy(raycaster);
    if (engine::ui::Canvas* canvas = _canvas.Get())
        engine::Destroy(canvas);
    // Clearing both handles makes Shown() false right away and lets the next Init add new
    // components instead of reusing the destroyed ones.
    _raycaster = nullptr;
    _canvas = nullptr;
}

// Hides without the shrinking card, so the popup's layer is not left over the login screen while
// an animation plays; Register does the same.
void TokenCapPopupController::SignInBtn()
{
    Qor::LoadLogin();
    HideScreen();
}

void TokenCapPopupController::Register()
{
    Qor::LoadRegistration(Qor::UserRegLevels::MINI_REG_PLUS);
    HideScreen();
}

void TokenCapPopupController::SetReaderGroup(bool enabled)
{
    if (engine::access::AccessibleGroupRoot* root = _accessibleUIGroupRoot.Get())
        root->SetEnabled(enabled);
}

engine::Template<TokenCapPopupController> TokenCapPopupController::DefaultTemplate()
{
    using engine::Object;
    using PopupParts::Place;
    using PopupParts::PlaceButton;
    return engine::Template<TokenCapPopupController>::WithTransform<engine::ui::RectTransform>(
        "TokenCapPopup",
        [](Object& root)
        {
            PopupParts::FillParent(root);
            root.AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});
            // Hidden from the first frame on, before Start hides it for good.
            auto* group = root.AddComponent<engine::ui::CanvasGroup>();
            group->SetAlpha(0);
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
            // Added before the controller, so Awake can find it even if it runs as soon as the
            // controller is added.
            root.AddComponent<engine::access::AccessibleGroupRoot>()->SetEnabled(false);
            auto* popup = root.AddComponent<TokenCapPopupController>();
            popup->mainCanvasGroup = group;

            Object* card = Place("Card", root, {900, 1100}, {0, 0});
            card->AddComponent<engine::ui::Image>();
            // Only the card is scaled when opening and closing; the dimmed background belongs to
            // the root and just fades with the group.
            popup->popupRect = &card->TransformAs<engine::ui::RectTransform>();
            popup->tokenBalance = Place("TokenBalance", *card, {800, 140}, {0, 380})->AddComponent<engine::text::Label>();
            popup->message = Place("Message", *card, {800, 420}, {0, 60})->AddComponent<engine::text::Label>();
            popup->xBtn = PlaceButton("CloseButton", *card, {100, 100}, {390, 490}, "Close");
            popup->signInBtn = PlaceButton("SignInButton", *card, {380, 120}, {-200, -250}, "Sign in");
            popup->registerBtn = PlaceButton("RegisterButton", *card, {380, 120}, {200, -250}, "Register");
            popup->noBtn = PlaceButton("NoButton", *card, {500, 100}, {0, -420}, "No thanks");
        });
}

} // namespace qor::Objects::Controllers::UniNav
