/*
 * Registers a builder function for each scene name, creates the objects that outlive scene changes
 * and loads the first scene. A builder makes the object tree in code, adds the components and then
 * stores pointers to the parts in the controller's fields; it sets start states and leaves
 * showing, hiding and most texts to those controllers. Screens needed later are stored as
 * templates, whose lambdas build the tree when an instance is made. StartApp is the entry point
 * and its order matters: names are registered and the lasting objects exist before the first load.
 * Canvas sorting orders are shared knowledge between the builders: framework 500, loader 1000,
 * error 2000.
 */
#include "game/shell/Scenes.h"

#include "game/level/CoachingSceneBuilder.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/level/SceneParts.h"
#include "game/lobby/LobbyController.h"
#include "game/lobby/LobbyHeroBuilder.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/lobby/SpeedRoundFeature.h"
#include "game/lobby/SpeedRoundFeatureBuilder.h"
#include "game/shell/AttributionSettings.h"
#include "game/shell/AudioController.h"
#include "game/shell/ErrorController.h"
#include "game/shell/LoaderController.h"
#include "game/shell/PopupPrompt.h"
#include "game/shell/QorFrameworkController.h"
#include "game/speedrounds/DailyChallengeSceneBuilder.h"
#include "game/tutorials/DailyPrizeTutorialAnimation.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/tutorials/HomeFtux.h"
#include "game/tutorials/HowItWorksController.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/tutorials/RewardsFtux.h"
#include "game/tutorials/SpeedRoundFtux.h"
#include "game/widgets/BorderedCircle.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/LayeredText.h"
#include "game/widgets/NoMoreLevelsPrompt.h"
#include "game/widgets/ParticleEffect.h"
#include "game/widgets/ZentoriaInfoPopup.h"

#include "framework/account/UserFlowScene.h"
#include "framework/ads/AdManager.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/Controller.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeScreen.h"
#include "framework/dailyprize/PrizeRevealPopupController.h"
#include "framework/dailyprize/PrizeRevealScreen.h"
#include "framework/exchange/PromoManager.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterScreen.h"
#include "framework/navigation/DebugTools.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/HamburgerMenuScreen.h"
#include "framework/navigation/Uninav.h"
#include "framework/navigation/UninavScreen.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/LevelUpGameScreen.h"
#include "framework/rewards/TransactionPopup.h"
#include "framework/rewards/TransactionPopupScreen.h"
#include "framework/rewards/TreasureChest.h"
#include "framework/rewards/TreasureChestScreen.h"
#include "framework/ui/AccessibleWebView.h"
#include "framework/ui/AccessibleWebViewScreen.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/io/Files.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <tuple>

namespace Controller
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;

// Base of the helpers below. The object is created with a RectTransform as its transform, which
// the later TransformAs<RectTransform> calls rely on. A null parent is allowed and is used for the
// scenes' canvas roots.
Object* UiObject(std::string name, Object* parent)
{
    return Object::Create<RectTransform>(std::move(name), parent);
}

// Full-screen rectangle under its parent.
Object* Stretched(std::string name, Object* parent)
{
    Object* object = UiObject(std::move(name), parent);
    auto& rect = object->TransformAs<RectTransform>();
    // Anchors on the parent's opposite corners with zero offsets keep the four edges on the
    // parent's edges, so the rectangle follows when the parent changes size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    return object;
}

// Returns the component, not the object, so callers reach the object through GetObject(). The
// label has no text, size or position yet; whoever receives it sets what it needs.
engine::text::Label* LabelObject(std::string name, Object* parent)
{
    return UiObject(std::move(name), parent)->AddComponent<engine::text::Label>();
}

// The image sits on the same object as the button and gives it a graphic. No rectangle is set
// here: callers that need a definite one follow with Place, the others keep the default.
engine::ui::Button* ButtonObject(std::string name, Object* parent)
{
    Object* object = UiObject(std::move(name), parent);
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<engine::ui::Button>();
}

// A centred rectangle of `size` at `position` from its parent's centre.
void Place(Object& object, engine::Vector2 position, engine::Vector2 size)
{
    // With both anchors on one point the size delta is the size itself; on stretched anchors the
    // same value would be added to the parent's size. Calling this on a Stretched object therefore
    // ends its stretching.
    auto& rect = object.TransformAs<RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// A canvas group that starts hidden and lets taps through.
engine::ui::CanvasGroup* HiddenGroup(Object* object)
{
    // The object stays active, so its components keep running while it can't be seen or tapped. To
    // show it, both values have to be raised: alpha alone would give a visible screen that ignores
    // taps. Each call adds a group, so call it once per object.
    auto* group = object->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    return group;
}

// Two labels drawn over each other.
GameObjects::LayeredText* LayeredTextObject(std::string name, Object* parent)
{
    // The two labels are children of the object that carries the component, so one move or scale
    // of that object takes both along. The background is created first and so precedes the
    // foreground among the children.
    Object* object = UiObject(std::move(name), parent);
    auto* text = object->AddComponent<GameObjects::LayeredText>();
    text->background = LabelObject("Background", object);
    text->foreground = LabelObject("Foreground", object);
    return text;
}


// A template of one framework screen: a full-canvas UI object carrying the screen's component.
template <class TScreen>
engine::Template<> ScreenTemplate(std::string name, bool withCanvasGroup = false)
{
    return engine::Template<>::WithTransform<RectTransform>(std::move(name), [withCanvasGroup](Object& root) {
        auto& rect = root.TransformAs<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        if (withCanvasGroup)
            root.AddComponent<engine::ui::CanvasGroup>();
        root.AddComponent<TScreen>();
    });
}

// The navigation bar: the framework's plain layout (the lobby looks up its "TopNavLinks",
// "Buttons/LoggedOutBtns" and "Buttons/LoggedInBtns" groups, the rewards tutorial its two rewards
// buttons).
engine::Template<> UninavTemplate()
{
    // Unlike the templates that stretch their root here, this one leaves the root's rectangle to
    // the framework's builder.
    return engine::Template<>::WithTransform<RectTransform>("Uninav", [](Object& root) { qor::UninavScreen::Build(root); });
}

// The daily prize: its footer, panel, popups, doubler offer, rewards streak, welcome entries and
// prize reveal popup.
engine::Template<> DailyPrizeTemplate()
{
    return engine::Template<>::WithTransform<RectTransform>("Daily Prize", [](Object& root) {
        auto& rect = root.TransformAs<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        root.AddComponent<engine::ui::CanvasGroup>();
        // The prize must be built before the next line, which hangs the separately built reveal
        // popup under the same root and stores it in the prize. Without that assignment the prize
        // would have no link to the popup.
        qor::DailyPrize* prize = qor::DailyPrizeScreen::Build(root);
        prize->prizeRevealPopupController = qor::PrizeRevealScreen::Build(root);
    });
}

// The token exchange: its list, token tray, footer menus and hidden detail views.
engine::Template<> RedemptionCenterTemplate()
{
    // The root is stretched before the screen is built into it, so the children are laid out under
    // a full-canvas parent.
    return engine::Template<>::WithTransform<RectTransform>("Redemption Center", [](Object& root) {
        auto& rect = root.TransformAs<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        qor::RedemptionCenterScreen::Build(root);
    });
}

// The promo manager with the transaction popup it shows transactions in.
engine::Template<> PromoManagerTemplate()
{
    return engine::Template<>::WithTransform<RectTransform>("Promo Manager", [](Object& root) {
        auto& rect = root.TransformAs<RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        auto* manager = root.AddComponent<qor::PromoManager>();
        // The popup is built under the manager's own root, so it is created and destroyed with the
        // manager, which reaches it through this field.
        manager->transactionPopup = qor::Objects::TransactionPopupScreen::Build(root);
    });
}

// Wraps the framework's own template in an untyped one, the type that the host's field takes. The
// screen is instantiated under the root, so it sits one level below the object that the host
// creates.
engine::Template<> AccessibleWebViewTemplate()
{
    return engine::Template<>::WithTransform<RectTransform>("Accessible Web View", [](Object& root) {
        qor::AccessibleWebViewScreen::Screen().Instantiate(&root);
    });
}

// Builds the prompt as live objects, not as a template, so the host can hold it from the start. It
// is hidden by its canvas group until the prompt shows itself; its texts are left empty here.
PopupPrompt* BuildUpsellPrompt(Object* parent)
{
    Object* root = Stretched("Reg Upsell Prompt", parent);
    auto* prompt = root->AddComponent<PopupPrompt>();
    prompt->screenCanvasGroup = HiddenGroup(root);
    prompt->groupRoot = root->AddComponent<engine::access::AccessibleGroupRoot>();
    // The confetti hangs under the root beside the frame, not inside it, so moving or scaling the
    // frame leaves the confetti alone.
    Object* confetti = UiObject("Confetti", root);
    prompt->confetti = confetti->AddComponent<GameObjects::ConfettiController>();
    Object* frame = UiObject("Frame", root);
    prompt->frame = &frame->TransformAs<RectTransform>();
    prompt->header = LayeredTextObject("Header", frame);
    // The spoken label goes on the object that holds the header's two stacked labels, not on
    // either of them, so the header has one spoken element.
    prompt->headerLabelAda = prompt->header->GetObject().AddComponent<engine::access::AccessibleLabel>();
    prompt->subHeader = LayeredTextObject("Sub Header", frame);
    prompt->message = LayeredTextObject("Message", frame);
    prompt->footer = LayeredTextObject("Footer", frame);
    engine::ui::Button* accept = ButtonObject("Accept Button", frame);
    // Positions count from the frame's centre with y upwards. With centred pivots this button
    // covers -130 to -270, and the decline button below, 100 high at -400, covers -350 to -450,
    // which leaves 80 units between them.
    Place(accept->GetObject(), {0, -200}, {500, 140});
    prompt->acceptBtn = accept;
    // The label is a child of the button and so moves with it. The button has to exist first.
    prompt->buttonLabel = LayeredTextObject("Label", &accept->GetObject());
    engine::ui::Button* decline = ButtonObject("Decline Button", frame);
    Place(decline->GetObject(), {0, -400}, {500, 100});
    prompt->declineBtn = decline;
    return prompt;
}

// Called for the framework canvas and again for the lobby canvas; each call makes an independent
// prompt with its own buttons and state. A change here affects both.
GameObjects::NoMoreLevelsPrompt* BuildNoMoreLevelsPrompt(Object* parent)
{
    Object* root = Stretched("No More Levels Prompt", parent);
    auto* prompt = root->AddComponent<GameObjects::NoMoreLevelsPrompt>();
    prompt->screenCanvasGroup = HiddenGroup(root);
    prompt->groupRoot = root->AddComponent<engine::access::AccessibleGroupRoot>();
    Object* frame = UiObject("Frame", root);
    prompt->frame = &frame->TransformAs<RectTransform>();
    prompt->headerLabel = LabelObject("Header", frame);
    prompt->headerLabelBg = LabelObject("Header Bg", frame);
    // Despite the field's name, the spoken label is attached to the header's label object: this
    // prompt has no separate message object.
    prompt->messageLabelAda = prompt->headerLabel->GetObject().AddComponent<engine::access::AccessibleLabel>();
    prompt->closeBtn = ButtonObject("Close Button", frame);
    engine::ui::Button* confirm = ButtonObject("Confirm Button", frame);
    prompt->confirmBtn = confirm;
    prompt->buttonLabel = LabelObject("Label", &confirm->GetObject());
    prompt->buttonLabelBg = LabelObject("Label Bg", &confirm->GetObject());
    return prompt;
}

// Takes a plain function pointer, so a builder can't carry captured state: what it needs comes
// from the scene argument or is created afresh on each load.
void Register(engine::Runtime& runtime, std::string_view name, void (*builder)(engine::Scene&))
{
    runtime.RegisterScene(std::string(name), builder);
}

} // namespace

// Only ties names to builders; no scene is built here. It must run before the first LoadScene, and
// a new scene needs a line here as well as its builder. The order of the lines has no meaning.
void Scenes::RegisterAll()
{
    auto& runtime = engine::Runtime::Current();
    Register(runtime, Start, &BuildStart);
    Register(runtime, Error, &BuildError);
    Register(runtime, Framework, &BuildFramework);
    Register(runtime, Lobby, &BuildLobby);
    Register(runtime, LoadLevel, &BuildLoadLevel);
    Register(runtime, DailyChallenge, &BuildDailyChallenge);
    Register(runtime, Coaching, &BuildCoaching);
}

// Entry point, meant to run once at launch. The clean-up comes first because it deletes temporary
// files: after the managers below exist, such a file could belong to a save in progress.
void Scenes::StartApp()
{
    // Saves cut short when the app was killed leave their temporary files in the data folder and
    // its cache folders; nothing of this run writes yet.
    if (const std::size_t removed = engine::Files::RemoveWriteLeftovers(engine::Files::PersistentDataPath()))
        engine::Log::Info("Removed " + std::to_string(removed) + " temporary files of unfinished saves");
    // The names must be known before the load at the end of this function asks for the start
    // scene.
    RegisterAll();
    // The four objects kept for the whole run, each once: the framework host (the analytics facade's
    // session starts just before it), the ad manager, the attribution manager and the game's audio.
    auto& runtime = engine::Runtime::Current();
    // Skipped when an object of this name already exists, so that the session start is not
    // repeated for a host that is already there.
    if (!runtime.FindObject("[QOR Framework]"))
        qor::Controller::BeforeFirstScene();
    // Kept now, not only when the host starts: the start scene's single load below would take it.
    runtime.DontDestroyOnLoad(qor::Controller::GetInstance()->GetObject().Root());
    // This call and the two after it are made for their effect: they bring the instance into
    // being, and the returned value is not needed here.
    qor::AdManager::GetInstance();
    qor::QorAppsFlyerManager::GetInstance();
    AudioController::GetInstance();
    runtime.LoadScene(Start, engine::Runtime::LoadMode::Single);
}

// Builds the splash that covers the app while it loads. In contrast to the other overlays its
// group starts opaque and takes taps, so there is no moment in which the screens beneath show or
// react before the loader runs.
void Scenes::BuildStart(engine::Scene& /*scene*/)
{
    Object* root = UiObject("Loader Canvas", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(1000); // over every other screen while it is up
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(1); // the app opens on the splash
    group->SetBlocksRaycasts(true);

    // Both the phone and the tablet variant of image and icon are built, and both are handed to
    // the loader. Nothing here picks one or hides the other.
    auto* mobileImage = Stretched("Splash Mobile", root)->AddComponent<engine::ui::Image>();
    auto* tabletImage = Stretched("Splash Tablet", root)->AddComponent<engine::ui::Image>();
    Object* iconMobile = UiObject("Load Icon Mobile", root);
    iconMobile->AddComponent<engine::ui::Image>();
    Object* iconTablet = UiObject("Load Icon Tablet", root);
    iconTablet->AddComponent<engine::ui::Image>();

    auto* loader = root->AddComponent<LoaderController>();
    // The fields are filled after AddComponent has returned, so the component can't use them while
    // it is being constructed; it has to wait until it starts. The same holds for the other
    // controllers wired in these builders.
    loader->canvasGroup = group;
    loader->mobileImage = mobileImage;
    loader->tabletImage = tabletImage;
    loader->loadIconRectMobile = &iconMobile->TransformAs<RectTransform>();
    loader->loadIconRectTablet = &iconTablet->TransformAs<RectTransform>();
}

// Builds two full-screen dialogs under one canvas: the main message and a detail panel that starts
// hidden. The controller gets both groups and the buttons that lead from one to the other. Header,
// message and main button text stay empty here because they depend on the error; only the two
// fixed captions are set.
void Scenes::BuildError(engine::Scene& /*scene*/)
{
    Object* root = UiObject("Error Canvas", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(2000); // over the loading screen
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();

    Object* mainGroup = Stretched("Main Group", root);
    auto* mainRoot = mainGroup->AddComponent<engine::access::AccessibleGroupRoot>();
    // Main group and detail panel each have their own group root, so that the controller can
    // direct a screen reader to one dialog at a time.
    mainRoot->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    auto* header = LabelObject("Header", mainGroup);
    auto* message = LabelObject("Message", mainGroup);
    auto* messageAda = message->GetObject().AddComponent<engine::access::AccessibleLabel>();
    // The provider reads the label each time it is asked, so the spoken text follows later changes
    // of the message. It captures a handle instead of a raw pointer: if the label has been
    // destroyed, the handle tests false and the answer is an empty string.
    messageAda->SetTextProvider([label = engine::Handle<engine::text::Label>(message)] {
        return label ? label->Text() : std::string();
    });
    auto* button = ButtonObject("Button", mainGroup);
    auto* buttonLabel = LabelObject("Label", &button->GetObject());
    auto* showError = ButtonObject("Show Error Button", mainGroup);
    LabelObject("Label", &showError->GetObject())->SetText("DETAILS");

    Object* panel = Stretched("Error Detail Panel", root);
    auto* panelGroup = panel->AddComponent<engine::ui::CanvasGroup>();
    // Same start state as HiddenGroup gives. The panel covers the whole screen, so if it took taps
    // while transparent, it would compete with the main group's buttons beneath it.
    panelGroup->SetAlpha(0);
    panelGroup->SetBlocksRaycasts(false);
    auto* detailRoot = panel->AddComponent<engine::access::AccessibleGroupRoot>();
    detailRoot->containerType = engine::access::AccessibleGroupRoot::ContainerType::Dialog;
    auto* errorMessage = LabelObject("Error Message", panel);
    auto* errorMessageAda = errorMessage->GetObject().AddComponent<engine::access::AccessibleLabel>();
    errorMessageAda->SetTextProvider([label = engine::Handle<engine::text::Label>(errorMessage)] {
        return label ? label->Text() : std::string();
    });
    auto* hideError = ButtonObject("Hide Error Button", panel);
    LabelObject("Label", &hideError->GetObject())->SetText("BACK");

    // Added once both dialogs exist, because its fields point into both.
    auto* controller = root->AddComponent<ErrorController>();
    controller->sceneCanvas = canvas;
    controller->canvasGroup = group;
    controller->button = button;
    controller->header = header;
    controller->message = message;
    controller->buttonLabel = buttonLabel;
    // Two groups are easily confused here: this one fades the detail panel alone, whereas
    // canvasGroup above belongs to the root and fades the whole screen with both dialogs.
    controller->errorCanvasGroup = panelGroup;
    controller->errorMessage = errorMessage;
    controller->showErrorButton = showError;
    controller->hideErrorButton = hideError;
    controller->mainGroupRoot = mainRoot;
    controller->errorDetailGroupRoot = detailRoot;
    controller->mainErrorMessageLabelAda = messageAda;
    controller->errorDetailMessageLabelAda = errorMessageAda;
}

// Builds the canvas that hosts the framework's screens. The two prompts become live objects at
// once; the screens are stored as templates, which the host turns into objects during its boot or
// later. A template left unset here would leave the host with nothing to create for that screen.
void Scenes::BuildFramework(engine::Scene& /*scene*/)
{
    Object* root = Stretched("Framework Canvas", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(500); // over the game scenes, under the loading and error screens

    PopupPrompt* upsell = BuildUpsellPrompt(root);
    GameObjects::NoMoreLevelsPrompt* noMoreLevels = BuildNoMoreLevelsPrompt(root);

    // The host sits on the canvas's own object with the prompts beneath it, so keeping or
    // destroying that one object keeps or destroys them together.
    auto* host = root->AddComponent<QorFrameworkController>();
    host->frameworkCanvas = canvas;
    host->regUpsellPrompt = upsell;
    host->noMoreLevelsPrompt = noMoreLevels;
    host->redemptionCenterObj = RedemptionCenterTemplate();
    host->uninavObj = UninavTemplate();
    host->dailyPrizeObj = DailyPrizeTemplate();
    // This template and the chest, level-up and debug ones below leave the root's rectangle to
    // their Build functions, as UninavTemplate does.
    host->hamburgerMenuObj = engine::Template<>::WithTransform<RectTransform>(
        "Hamburger Menu", [](Object& root) { qor::HamburgerMenuScreen::Build(root); });
    host->treasureChestObj = engine::Template<>::WithTransform<RectTransform>(
        "Treasure Chest", [](Object& root) { qor::TreasureChestScreen::Build(root); });
    host->userFlowObj = qor::UserFlowScene::UserFlowTemplate();
    host->accessibleWebViewObj = AccessibleWebViewTemplate();
    host->promoManagerObj = PromoManagerTemplate();
    host->levelUpGameObj = engine::Template<>::WithTransform<RectTransform>(
        "Level Up Game", [](Object& root) { qor::LevelUpGameScreen::Build(root); });
    host->debugObj = engine::Template<>::WithTransform<RectTransform>(
        "Debug Tools", [](Object& root) { qor::DebugTools::Build(root); });
    // A typed template: the component named in the type must be added to the root object itself,
    // as the lambda does, so that an instance can be handed back as that component.
    host->dailyPrizeTutorialObj = engine::Template<GameObjects::DailyPrizeTutorialAnimation>::WithTransform<RectTransform>(
        "Daily Prize Tutorial", [](Object& object) {
            auto* animation = object.AddComponent<GameObjects::DailyPrizeTutorialAnimation>();
            animation->canvasGroup = HiddenGroup(&object);
            animation->headline1 = LabelObject("Headline", &object);
            animation->arrow = &UiObject("Arrow", &object)->TransformAs<RectTransform>();
        });
    host->howItWorks = engine::Template<HowItWorksController>::WithTransform<RectTransform>(
        "How It Works", [](Object& object) {
            auto* screen = object.AddComponent<HowItWorksController>();
            // Hides the screen as a whole. Each page below has a hidden group of its own too, so a
            // page appears only after both its own group and this one have been raised.
            screen->mainCanvasGroup = HiddenGroup(&object);
            // Each screen: its message and the confetti that greets it.
            const auto page = [&object](std::string name, const char* text) {
                // The enclosing lambda holds the root by reference, which is fine because it is
                // called only while this builder runs. It returns the page's group, from which the
                // confetti calls below get the page object again.
                Object* root = Stretched(std::move(name), &object);
                LabelObject("Message", root)->SetText(text);
                return HiddenGroup(root);
            };
            const auto confetti = [](std::string name, Object* parent) {
                Object* root = UiObject(std::move(name), parent);
                // Spreads six pieces in a shallow zigzag: x runs from -250 to 250 in steps of 100
                // and y alternates between 300 and 340. For example, i = 0 gives (-250, 300), i =
                // 1 gives (-150, 340) and i = 5 gives (250, 340).
                for (int i = 0; i < 6; ++i)
                {
                    Object* piece = UiObject("Piece", root);
                    piece->AddComponent<engine::ui::Image>();
                    Place(*piece, {-250.0f + 100.0f * i, 300.0f + 40.0f * (i % 2)}, {40, 40});
                }
                return root->AddComponent<GameObjects::ConfettiController>();
            };
            screen->hiw1 = page("HIW 1", "Spell words on the letter wheel to fill the grid.");
            screen->hiw2 = page("HIW 2", "Finish levels to earn tokens and entries into the daily prize.");
            screen->hiw3 = page("HIW 3", "Spend your tokens on entries into more prizes.");
            // The confetti is parented to its page and so fades with it; the three pages must be
            // assigned before these lines. The second page gets two sets, whose pieces start at
            // the same places.
            screen->hiw1Confetti = confetti("Confetti", &screen->hiw1->GetObject());
            screen->hiw2StarConfetti = confetti("Star Confetti", &screen->hiw2->GetObject());
            screen->hiw2CoinConfetti = confetti("Coin Confetti", &screen->hiw2->GetObject());
            screen->hiw3Confetti = confetti("Confetti", &screen->hiw3->GetObject());
            // One dot per page, pushed from left to right so that the index in progressCircles
            // matches the page order. The x values are -60, 0 and 60. Adding a page means changing
            // this count and the spacing along with it.
            for (int i = 0; i < 3; ++i)
            {
                Object* dot = UiObject("Progress Circle", &object);
                Place(*dot, {-60.0f + 60.0f * i, -700}, {40, 40});
                auto* circle = dot->AddComponent<GameObjects::BorderedCircle>();
                circle->border = dot->AddComponent<engine::ui::Image>();
                Object* fill = UiObject("Fill", dot);
                // The fill is 30 wide, centred in a dot of 40, which leaves a ring of 5 units of
                // the border image showing around it.
                Place(*fill, {0, 0}, {30, 30});
                circle->bg = fill->AddComponent<engine::ui::Image>();
                // Called after both images have been assigned, so that the circle has its border
                // and its fill when the colours are set.
                circle->SetDefaultColors();
                screen->progressCircles.push_back(circle);
            }
            screen->backToLobbyBtn = ButtonObject("Back Button", &object);
            screen->nextScreenBtn = ButtonObject("Next Button", &object);
            // The label hangs under the next button, so the button has to be assigned first.
            screen->nextScreenBtnLabel = LayeredTextObject("Label", &screen->nextScreenBtn->GetObject());
            screen->audioClips = SceneParts::NamedClips<AudioController::HowItWorksSounds>();
        });
    host->registrationFtux = engine::Template<Ftux::RegistrationFtux>::WithTransform<RectTransform>(
        "Registration Ftux",
        [](Object& object)
        {
            auto& rect = object.TransformAs<RectTransform>();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetOffsets({0, 0}, {0, 0});
            auto* ftux = object.AddComponent<Ftux::RegistrationFtux>();
            ftux->accessibleUIGroupRoot = object.AddComponent<engine::access::AccessibleGroupRoot>();
            ftux->ftuxDialogue = SceneParts::DialogueBubble(&object, 300);
            // The glow behind the buttons: a ring and its centre, each with its own material whose
            // strength rises when the upsell shows.
            const auto glow = [&object](const char* name, engine::Vector2 size)
            {
                // Each call makes its own object and its own material, so the strength of the ring
                // and that of its centre can be changed independently. The glow starts unseen in
                // two ways: scale zero here and strength zero on the material.
                Object* glowObject = UiObject(name, &object);
                Place(*glowObject, {0, -350}, size);
                glowObject->TransformAs<RectTransform>().SetLocalScale({0, 0, 0});
                auto* image = glowObject->AddComponent<engine::ui::Image>();
                // The ring is 560 high around -350, so with a centred pivot it spans -70 to -630,
                // and the three buttons below, from -190 down to -610, lie inside it. As a tap
                // target it would share that whole area with them.
                image->SetRaycastTarget(false);
                auto material = std::make_shared<engine::ui::Material>(name);
                material->SetFloat(Ftux::RegistrationFtux::NoiseAlpha, 0);
                image->SetMaterial(material);
                // Returns the transform for scaling together with the material for the strength;
                // std::tie below stores the two in the tutorial's fields in this order.
                return std::make_pair(&glowObject->TransformAs<RectTransform>(), material);
            };
            std::tie(ftux->registrationGlowTransform, ftux->registrationGlowMaterial) =
                glow("Registration Glow", {900, 560});
            std::tie(ftux->registrationGlowCenterTransform, ftux->registrationGlowCenterMaterial) =
                glow("Registration Glow Center", {600, 360});
            // Undoes the zero scale that the lambda gave the centre. From here on only the
            // material's zero strength keeps the centre unseen, while the ring has to be both
            // scaled up and strengthened.
            ftux->registrationGlowCenterTransform->SetLocalScale({1, 1, 1});
            Object* sparkles = UiObject("Registration Sparkles", &object);
            Place(*sparkles, {0, -350}, {10, 10});
            ftux->registrationParticleSystem = sparkles->AddComponent<GameObjects::ParticleEffect>();
            ftux->registerBtn = ButtonObject("Register Button", &object);
            // The three buttons are 120 high and 150 apart, which leaves gaps of 30: this one
            // covers -190 to -310, the next -340 to -460 and the last -490 to -610.
            Place(ftux->registerBtn->GetObject(), {0, -250}, {500, 120});
            ftux->signInBtn = ButtonObject("Sign In Button", &object);
            Place(ftux->signInBtn->GetObject(), {0, -400}, {500, 120});
            ftux->skipBtn = ButtonObject("Skip Button", &object);
            Place(ftux->skipBtn->GetObject(), {0, -550}, {500, 120});
        });
    // The host gets the clips of LobbySounds because its PlayBgMusic takes a value of that type.
    // The lobby's controller is given its own list of the same set.
    host->audioClips = SceneParts::NamedClips<AudioController::LobbySounds>();
    // Loaded each time the scene is built. The two values are stored in the host's fields here,
    // before its boot starts the attribution.
    const AttributionSettings attribution = AttributionSettings::Load();
    host->attributionDevKey = attribution.devKey;
    host->attributionAppId = attribution.appId;
}

// Builds the lobby as one vertical scroll view with the banner, level tile, speed-round strip and
// hero inside its content. The no-more-levels prompt hangs on the canvas root instead, so it
// doesn't scroll away. The popup and the tutorials are templates, created by the lobby when it
// needs them.
void Scenes::BuildLobby(engine::Scene& /*scene*/)
{
    Object* root = Stretched("Lobby Canvas", nullptr);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();

    // The vertical scroll view; its content is anchored to the top so that it rests at offset 0.
    Object* scrollView = Stretched("Scroll View", root);
    Object* viewport = Stretched("Viewport", scrollView);
    Object* content = UiObject("Content", viewport);
    auto& contentRect = content->TransformAs<RectTransform>();
    // Anchored to the top edge across the full width. The size delta of 0 means exactly the
    // viewport's width and 1920 is the height itself, since the vertical anchors coincide. With
    // the pivot at the top, a taller content grows downwards and the first item stays in place.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 1920});
    contentRect.SetAnchoredPosition({0, 0});
    auto* scroll = scrollView->AddComponent<engine::ui::ScrollRect>();
    scroll->SetViewport(&viewport->TransformAs<RectTransform>());
    scroll->SetContent(&contentRect);
    scroll->SetHorizontal(false);

    // Top-prize banner and its info button.
    Object* banner = UiObject("Sweeps Banner", content);
    auto* bannerGroup = HiddenGroup(banner);
    auto* bannerImage = banner->AddComponent<engine::ui::RawImage>();
    auto* bannerRoot = banner->AddComponent<engine::access::AccessibleGroupRoot>();
    // The spoken button is a separate child without an image, next to the visible info button, so
    // a screen reader and a touch player each have their own element.
    auto* bannerSpoken = UiObject("Sweeps Accessible Button", banner)->AddComponent<engine::access::AccessibleButton>();
    engine::ui::Button* infoButton = ButtonObject("Sweeps Info Button", banner);
    // Measured from the content's centre, 960 below its top. The banner covers 800 to 500, so it
    // starts 160 below the top edge.
    Place(*banner, {0, 650}, {900, 300});

    // The level tile.
    Object* tile = UiObject("Level Feature", content);
    // Covers 450 to -250, which leaves 50 units below the banner's lower edge at 500. A change to
    // either height or position has to keep the two apart.
    Place(*tile, {0, 100}, {900, 700});
    auto* feature = tile->AddComponent<LobbyComponents::LobbyLevelFeature>();
    feature->levelFeatureCanvas = HiddenGroup(tile);
    feature->levelFeatureRect = &tile->TransformAs<RectTransform>();
    feature->frameCanvas = tile->AddComponent<engine::ui::Canvas>();
    auto* tileRoot = tile->AddComponent<engine::access::AccessibleGroupRoot>();
    Object* logo = UiObject("Level Logo", tile);
    // The logo has a hidden group inside the tile's hidden group, so it can fade in separately,
    // but it shows only once the tile does.
    feature->levelFeatureLogoCanvas = HiddenGroup(logo);
    feature->levelFeatureLogoRect = &logo->TransformAs<RectTransform>();
    feature->levelImage = UiObject("Level Image", tile)->AddComponent<engine::ui::RawImage>();
    feature->levelFeaturePlayBtn = ButtonObject("Play Button", tile);
    // Relative to the tile, whose half height is 350: the button covers -190 to -310 and ends 40
    // above the tile's lower edge.
    Place(feature->levelFeaturePlayBtn->GetObject(), {0, -250}, {400, 120});
    feature->levelFeatureNumber = LabelObject("Level Number", tile);

    // The speed-round strip.
    LobbyComponents::SpeedRoundFeature* speedRounds = LobbyComponents::SpeedRoundFeatureBuilder::Build(content);
    // The strip's builder returns the feature component; the screen-reader root is added to its
    // object here, because the lobby and not the strip holds it.
    auto* speedRoundsRoot = speedRounds->GetObject().AddComponent<engine::access::AccessibleGroupRoot>();
    // The speed-round hero plays whenever the lobby comes on show.
    LobbyComponents::LobbyHeroBuilder::Build(content);

    // Separate from the prompt on the framework canvas: the lobby shows this one and the host the
    // other, and the two share no state.
    GameObjects::NoMoreLevelsPrompt* noMoreLevels = BuildNoMoreLevelsPrompt(root);

    auto* lobby = root->AddComponent<LobbyController>();
    lobby->sceneType = VorbalinaScenes::Lobby;
    lobby->visualsCanvas = canvas;
    lobby->scrollContent = &contentRect;
    lobby->scrollRect = scroll;
    lobby->noMoreLevelsPrompt = noMoreLevels;
    lobby->sweepsBannerCanvas = bannerGroup;
    lobby->sweepsBannerImage = bannerImage;
    lobby->sweepsInfoBtn = infoButton;
    lobby->sweepsGroupRoot = bannerRoot;
    lobby->sweepsAccessibleButton = bannerSpoken;
    lobby->levelFeature = feature;
    // This is the group root of the level tile, whatever the field's name suggests; the hero built
    // above is not handed to the lobby at all.
    lobby->levelHeroAdaGroupRoot = tileRoot;
    lobby->speedRoundFeature = speedRounds;
    lobby->speedRoundsFeatureGroupRoot = speedRoundsRoot;
    lobby->sweepsInfoPopup = engine::Template<GameObjects::ZentoriaInfoPopup>::WithTransform<RectTransform>(
        "Sweeps Info Popup", [](Object& object) {
            auto* popup = object.AddComponent<GameObjects::ZentoriaInfoPopup>();
            popup->screenCanvasGroup = HiddenGroup(&object);
            Object* frame = UiObject("Frame", &object);
            popup->frame = &frame->TransformAs<RectTransform>();
            popup->message = LayeredTextObject("Message", frame);
            popup->groupRoot = object.AddComponent<engine::access::AccessibleGroupRoot>();
            // As in the upsell prompt, the spoken label sits on the object that holds both stacked
            // labels.
            popup->messageLabelAda =
                popup->message->GetObject().AddComponent<engine::access::AccessibleLabel>();
            popup->closeBtn = ButtonObject("Close Button", frame);
            popup->playBtn = ButtonObject("Play Button", frame);
        });
    lobby->homeFtux = engine::Template<Ftux::HomeFtux>::WithTransform<RectTransform>("Home Ftux", [](Object& object) {
        auto* ftux = object.AddComponent<Ftux::HomeFtux>();
        // The tutorial starts hidden like the popup above and has to raise its own group when it
        // begins.
        ftux->canvasGroup = HiddenGroup(&object);
        ftux->accessibleUIGroupRoot = object.AddComponent<engine::access::AccessibleGroupRoot>();
        ftux->skipFtuxBtn = ButtonObject("Skip Button", &object);
    });
    lobby->speedRoundFtux = engine::Template<Ftux::SpeedRoundFtux>::WithTransform<RectTransform>(
        "Speed Round Ftux",
        [](Object& object)
        {
            auto& rect = object.TransformAs<RectTransform>(); // over the whole lobby
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetOffsets({0, 0}, {0, 0});
            auto* ftux = object.AddComponent<Ftux::SpeedRoundFtux>();
            ftux->groupRoot = object.AddComponent<engine::access::AccessibleGroupRoot>();
            ftux->ftuxDialogue = SceneParts::DialogueBubble(&object, 0);
            ftux->playBtn = ButtonObject("Play Button", &object);
            // A bare object: no label is added here, so code that expects a text component on it
            // would find none.
            ftux->wordLengthTextObj = UiObject("Word Length Text", &object);
            ftux->accessiblePlayBtn =
                UiObject("Play Ada", &object)->AddComponent<engine::access::AccessibleButton>();
        });
    lobby->rewardsFtux = engine::Template<Ftux::RewardsFtux>::WithTransform<RectTransform>(
        "Rewards Ftux",
        [](Object& object)
        {
            auto& rect = object.TransformAs<RectTransform>();
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetOffsets({0, 0}, {0, 0});
            auto* ftux = object.AddComponent<Ftux::RewardsFtux>();
            ftux->canvasGroup = HiddenGroup(&object);
            ftux->accessibleUIGroupRoot = object.AddComponent<engine::access::AccessibleGroupRoot>();
            ftux->startingDialogue = SceneParts::DialogueBubble(&object, 200);
            // The glow and sparkles that the tutorial moves onto the bar's rewards button.
            Object* effects = UiObject("Effects", &object);
            // Glow and sparkles are both children of this container, so the tutorial can move the
            // pair by moving the one transform. That is why the glow is placed at (0, 0): any
            // offset would shift it away from the target.
            ftux->effectsContainer = &effects->TransformAs<RectTransform>();
            Object* glow = UiObject("Rewards Glow", effects);
            Place(*glow, {0, 0}, {260, 260});
            // As with the registration glow, scale and strength both start at zero, and both must
            // be raised before anything shows.
            glow->TransformAs<RectTransform>().SetLocalScale({0, 0, 0});
            auto* glowImage = glow->AddComponent<engine::ui::Image>();
            // The glow ends up over the bar's button; as a tap target it could take the very press
            // that the tutorial asks for.
            glowImage->SetRaycastTarget(false);
            ftux->rewardsGlowMaterial = std::make_shared<engine::ui::Material>("Rewards Glow");
            ftux->rewardsGlowMaterial->SetFloat(Ftux::RewardsFtux::NoiseAlpha, 0);
            glowImage->SetMaterial(ftux->rewardsGlowMaterial);
            ftux->rewardsGlowTransform = &glow->TransformAs<RectTransform>();
            ftux->rewardsParticleSystem =
                UiObject("Rewards Sparkles", effects)->AddComponent<GameObjects::ParticleEffect>();
            // Screen-reader users press this instead of the bar's button.
            engine::ui::Button* readerButton = ButtonObject("Rewards Button Ada", &object);
            Place(readerButton->GetObject(), {0, 0}, {300, 120});
            auto* reader = readerButton->GetObject().AddComponent<engine::access::AccessibleButton>();
            reader->SetText("Rewards");
            // Passes the screen reader's click on to the ordinary button on the same object, so
            // handlers attached to that button serve both ways of pressing. The handle makes a
            // click after the button's destruction do nothing.
            reader->onClick += [pressed = engine::Handle<engine::ui::Button>(readerButton)]
            {
                if (pressed)
                    pressed->Press();
            };
            // Switched off last, once its text and click handler are in place. It has to be made
            // active before it can be pressed; raising the tutorial's canvas group is not enough.
            readerButton->GetObject().SetActive(false);
            ftux->accessibleRewardsBtn = readerButton;
        });
    lobby->audioClips = SceneParts::NamedClips<AudioController::LobbySounds>();
}

// This and the next two builders pass the scene on to a builder of the level, speed-round or
// coaching code. The builders above ignore that argument, as they create their roots with a null
// parent.
void Scenes::BuildLoadLevel(engine::Scene& scene)
{
    LevelSceneBuilder::Build(scene);
}

void Scenes::BuildDailyChallenge(engine::Scene& scene)
{
    DailyChallengeSceneBuilder::Build(scene);
}

void Scenes::BuildCoaching(engine::Scene& scene)
{
    CoachingSceneBuilder::Build(scene);
}

} // namespace Controller
